// play_session_test.cpp -- the session's start, its finish with the map written back, and the switch of rules
#include <gtest/gtest.h>

#include <cstring>

#include "game/game_fixture.h"
#include "game/game_snapshot.h"
#include "game/play_session.h"
#include "game/screen_text.h"
#include "game/step_pass.h"
#include "game/replay_playback.h"
#include "game/tile_codes.h"
#include "host/dummy_window.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "picture/screen_notes.h"
#include "picture/text.h"
#include "settings/player_files.h"
#include "settings/settings.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const game_hooks no_hooks;

TEST(PlaySession, StartSetsUpANewGameOnTheGivenLevel) {
    const int physics[] = {physics_classic, physics_modern};
    for (int p : physics) {
        SCOPED_TRACE(p);
        game_fixture fixture;
        fixture.load();
        settings saved = active_settings;
        active_settings.physics = p;
        game.progress.score = 4321;
        game.progress.level_start_score = 4000;
        game.progress.volume_done = true;
        game.modern = true;
        dos_keys.jump_held = dos_keys.fire_held = dos_keys.left_held = dos_keys.right_held = 1;
        game.keys.jump = game.keys.right = 1;
        game.keys.scan_code = dos_space;
        game.steps = 99;
        session.scripted = true;
        std::memset(cga_screen, 0xFF, sizeof cga_screen);

        start_session(fixture.volume, 3, 20, no_hooks);
        active_settings = saved;

        EXPECT_EQ(game.volume, &fixture.volume);
        EXPECT_EQ(game.progress.level, 3);
        EXPECT_EQ(game.progress.shots, 20);
        EXPECT_EQ(game.progress.level_start_shots, 20);
        EXPECT_EQ(game.progress.score, 0);
        EXPECT_EQ(game.progress.level_start_score, 0);
        EXPECT_FALSE(game.progress.volume_done);
        EXPECT_EQ(game.modern, p == physics_modern) << "the session plays the rules the physics setting names";
        EXPECT_EQ(dos_keys.jump_held + dos_keys.fire_held + dos_keys.left_held + dos_keys.right_held, 0);
        EXPECT_EQ(game.keys.jump + game.keys.right + game.keys.scan_code, 0) << "no key of the last game is held";
        EXPECT_EQ(game.steps, 0u);
        EXPECT_FALSE(session.scripted);
        // A cleared screen with the note field blank and the score in the status line.
        EXPECT_EQ(text_at(0, 20, 20), std::string(19, ' ') + "0");
        EXPECT_EQ(colour_at(0, 39, 1), 1);
        EXPECT_EQ(text_at(1, 0, 40), std::string(40, ' '));
        input_mode = {};
    }
}

TEST(PlaySession, FinishPutsBackTheMapOfTheLevelItWasBegunFor) {
    struct row {
        const char* why;
        int moved_to;     // the level index when the session ends
        bool put_back;    // the map of level 2 is as it was at its start
    } rows[] = {
        {"ended on the level: its map is put back", 2, true},
        {"ended after an exit moved on, before the next level began: no level gets the old copy", 3, false},
        {"ended after the last level: there is no level 20", 20, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        game_fixture fixture;
        fixture.load(2);
        start_session(fixture.volume, 2, 5, no_hooks);
        begin_session_level();
        std::uint8_t level_two[level_cells], level_three[level_cells];
        std::memcpy(level_two, fixture.volume.levels[2], level_cells);
        std::memcpy(level_three, fixture.volume.levels[3], level_cells);
        fixture.volume.levels[2][30] = tile_treasure;  // something changed during play
        game.progress.level = r.moved_to;

        finish_session();

        EXPECT_FALSE(input_mode.play_input);
        EXPECT_EQ(fixture.volume.levels[2][30], r.put_back ? level_two[30] : tile_treasure);
        EXPECT_EQ(std::memcmp(fixture.volume.levels[3], level_three, level_cells), 0);
    }
}

// The pause menu's Options switch the physics: the pass that opened the menu returns the switch instead of a
// step, and the level goes on under the new rules with nothing in flight.
pause_result switch_physics_in_pause() {
    active_settings.physics = active_settings.physics == physics_modern ? physics_classic : physics_modern;
    return {false, true};
}

TEST(PlaySession, APhysicsSwitchInThePauseMenuComesBackToThePassAsAValue) {
    const int physics[] = {physics_modern, physics_classic};
    const game_hooks switching = {switch_physics_in_pause};
    for (int p : physics) {
        SCOPED_TRACE(p);
        game_fixture fixture;
        fixture.load();
        settings saved = active_settings;
        active_settings.physics = p == physics_modern ? physics_classic : physics_modern;
        start_session(fixture.volume, 0, 5, switching);
        begin_session_level();
        rules_in_play().begin();
        game.shot.active = game.missile.active = game.drop.active = true;
        game.shot.dir = 2;
        game.player.fall_speed = 6;
        game.player.rise_sub = 2;
        game.player.rise_count = 9;
        game.player.x = 30;
        game.keys.scan_code = dos_esc;
        const std::uint64_t steps = game.steps;

        const pass_result pass = step_pass(rules_in_play(), pass_keys::held, pass_pace::unpaced);
        const int physics_after = active_settings.physics;
        finish_session();
        active_settings = saved;

        EXPECT_EQ(physics_after, p);
        EXPECT_TRUE(pass.rules_switched);
        EXPECT_FALSE(pass.stepped) << "the switch takes the pass: the step follows under the new rules";
        EXPECT_EQ(game.steps, steps);
        EXPECT_EQ(pass.end, pass_end::next_pass);
        EXPECT_EQ(game.modern, p == physics_modern) << "the rules the physics now names";
        EXPECT_EQ(&rules_in_play(), p == physics_modern ? &modern_rules : &classic_rules);
        EXPECT_FALSE(game.shot.active || game.missile.active || game.drop.active);
        EXPECT_EQ(game.shot.dir, 0);
        EXPECT_EQ(game.player.fall_speed, 1);
        EXPECT_EQ(game.player.rise_sub, 0);
        EXPECT_EQ(game.player.rise_count, 0);
        EXPECT_EQ(game.player.x, 30) << "the level goes on where it was";
    }
}

// A game in a window, played by the window's pumps: walking right, the pause menu switching the rules in the
// middle of the level, walking on, a quit answered no, then the window closes. Each key is held until the game
// has seen it.
int game_pumps = 0;
int pauses = 0;
pause_result count_and_switch() {
    ++pauses;
    forget_last_scan_code();  // as the pause menu leaves no key behind
    return switch_physics_in_pause();
}
void play_by_pumps() {
    ++game_pumps;
    if (game_pumps == 20) feed_scan_code(dos_right);
    if (game_pumps == 100) feed_scan_code(dos_esc);
    if (pauses == 1 && game_pumps > 300 && game_pumps < 1000 && dos_keys.last_scan_code == 0) feed_scan_code(dos_q);
    if (input_mode.yes_no_input && dos_keys.last_scan_code == dos_q) {
        feed_scan_code(dos_n);
        game_pumps = 1000;
    }
    if (game_pumps == 1200) request_quit();
}
present_outcome present_nothing() { return present_outcome::still; }
const window_pump pumped_window = {play_by_pumps, present_nothing};

TEST(PlaySession, AGameInTheWindowIsKeptAsAReplayThatEndsAsItDid) {
    const game_hooks switching = {count_and_switch};
    const settings saved = active_settings;
    for (int physics : {physics_classic, physics_modern}) {
        SCOPED_TRACE(physics == physics_modern ? "modern" : "classic");
        game_fixture fixture;
        fixture.load();
        active_settings.physics = physics;
        active_settings.record_replays = 1;
        game_pumps = 0;
        pauses = 0;
        plug_window(&pumped_window);
        play_session(fixture.volume, 1, 5, switching);
        plug_window(nullptr);
        reset_pump();
        EXPECT_EQ(pauses, 1);
        EXPECT_GE(game_pumps, 1200) << "the quit question was answered no";
        EXPECT_NE(active_settings.physics, physics) << "the pause menu switched the rules";

        char data[player_path_capacity];
        ASSERT_TRUE(player_data_folder(fixture.volume.folder, data, sizeof data));
        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(std::string(data) + "replays"))
            kept.push_back(entry.path().string());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(std::filesystem::path(kept[0]).filename().string().rfind("QUIL1-", 0), 0u) << kept[0];

        // Played again in a program that has played nothing, under the other rules: it begins under the recorded
        // ones, switches where the game did, answers the quit no, and ends on the same line and picture.
        game = {};
        active_settings.physics = physics;
        char error[300] = "";
        testing::internal::CaptureStdout();
        const int replayed = replay_session(fixture.volume, kept[0].c_str(), error, sizeof error);
        const std::string line = testing::internal::GetCapturedStdout();
        EXPECT_EQ(replayed, 0) << error << "\n" << line;
        EXPECT_EQ(line.rfind("frames ", 0), 0u) << line;
        EXPECT_EQ(active_settings.physics, physics_classic + physics_modern - physics);
        std::filesystem::remove_all(std::string(data) + "replays");
    }
    active_settings = saved;
}

}  // namespace

namespace {

// The window's focus as a script of pumps: lost for the first `away` pumps, back after them, and the window
// closed `then` pumps later. What each pump saw is kept.
struct focus_script {
    int away = 0;
    int then = 0;
    int pumps = 0;
    std::uint64_t steps_when_back = 0;
    bool paused_note_seen = false;
} focus;

void drain_focus_script() {
    ++focus.pumps;
    // A note over the picture while the focus is away: the centre's, as nothing else here sets one.
    static std::uint8_t shown[cga_bytes];
    if (focus.pumps < focus.away && with_screen_notes(cga_screen, shown, 0) == shown) focus.paused_note_seen = true;
    if (focus.pumps == focus.away) {
        host.unfocused = false;
        focus.steps_when_back = game.steps;
    }
    if (focus.pumps == focus.away + focus.then) request_quit();
}
const window_pump focus_window = {drain_focus_script, present_nothing};

// A window that has lost the focus holds the game, saying PAUSED, and lets it go on when the focus comes
// back; with game.pause_unfocused off the game plays on regardless.
TEST_F(WindowOnDummyDriver, AGameWaitsWhileItsWindowHasLostTheFocus) {
    for (int pause : {1, 0}) {
        SCOPED_TRACE(pause);
        game_fixture fixture;
        fixture.load();
        select_volume_font(fixture.volume);
        active_settings.physics = physics_classic;
        active_settings.pause_unfocused = pause;
        active_settings.record_replays = 0;
        reset_pump();
        focus = {300, 300};
        host.unfocused = true;
        plug_window(&focus_window);
        play_session(fixture.volume, 0, 5, no_hooks);
        plug_window(nullptr);
        ASSERT_GE(focus.pumps, focus.away + focus.then);
        if (pause) {
            EXPECT_EQ(focus.steps_when_back, 0u) << "a step was played while the window had lost the focus";
            EXPECT_TRUE(focus.paused_note_seen);
        } else {
            EXPECT_GT(focus.steps_when_back, 0u);
            EXPECT_FALSE(focus.paused_note_seen);
        }
        EXPECT_GT(game.steps, focus.steps_when_back) << "the game did not go on once the focus was back";
        forget_volume_font();
    }
}

}  // namespace

namespace {

// LOAD GAME in a session under the classic rules, of a game kept mid-jump under the modern rules: the slot's
// game goes on as it was kept -- its places between pixels, its fall -- not begun again as a level would be.
std::unique_ptr<game_snapshot> kept_mid_jump;
bool loaded = false;
int pumps_after_load = 0;
pause_result load_kept_game() {
    forget_last_scan_code();
    loaded = true;
    pause_result result;
    result.loaded = kept_mid_jump.get();
    return result;
}
void press_esc_then_quit() {
    if (!loaded && input_mode.play_input && dos_keys.last_scan_code == 0) feed_scan_code(dos_esc);
    if (loaded && ++pumps_after_load == 1) request_quit();
}
const window_pump loading_window = {press_esc_then_quit, present_nothing};

TEST(PlaySession, AGameLoadedFromASlotGoesOnUnderItsOwnRulesAsItWasKept) {
    const settings saved = active_settings;
    game_fixture fixture;
    fixture.load();
    active_settings.physics = physics_modern;
    active_settings.record_replays = 0;
    start_session(fixture.volume, 0, 5, no_hooks);
    session.scripted = true;
    begin_session_level();
    rules_in_play().begin();
    for (int n = 0; n < 30; ++n) {
        game.keys = {};
        game.keys.right = 1;
        game.keys.jump = n == 20;
        step_pass(rules_in_play(), pass_keys::held, pass_pace::unpaced);
    }
    kept_mid_jump = std::make_unique<game_snapshot>();
    take_snapshot(*kept_mid_jump);
    finish_session();
    ASSERT_NE(kept_mid_jump->state.modern_rules.jump_time, 0.0f) << "the game was not kept mid-jump";

    active_settings.physics = physics_classic;
    loaded = false;
    pumps_after_load = 0;
    reset_pump();
    plug_window(&loading_window);
    const game_hooks loading = {load_kept_game};
    play_session(fixture.volume, 0, 5, loading);
    plug_window(nullptr);
    reset_pump();
    active_settings = saved;
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(game.modern);
    EXPECT_EQ(game.modern_rules.player, kept_mid_jump->state.modern_rules.player);
    EXPECT_EQ(game.modern_rules.jump_time, kept_mid_jump->state.modern_rules.jump_time);
    EXPECT_EQ(game.modern_rules.fall_vel, kept_mid_jump->state.modern_rules.fall_vel);
}

}  // namespace

// save_slots_test.cpp -- the save-slot file, read back in a later run or refused, and the slot screen by pad
#include "frontend/save_slots.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "frontend/pause_menu.h"
#include "game/in_game_keys.h"
#include "game/quick_keys.h"
#include "game/replay_file.h"
#include "game/room_session.h"
#include "game/snapshot_difference.h"
#include "host/pump.h"
#include "input/controllers.h"
#include "input/input_state.h"
#include "input/key_queue.h"
#include "picture/text.h"
#include "support/test_files.h"
#include "support/virtual_pad.h"

namespace {

// A room with a creature walking the floor and the player standing left of it.
std::string creature_room() {
    std::string map = "####################\n";
    for (int row = 1; row < 10; ++row) map += "#..................#\n";
    return map + "#.@.......c........#\n####################\n";
}

// A game on the room under the rules of `physics`, with its own data folder for the slots.
struct slot_game : room_session {
    temp_folder data;
    scoped_environment data_home{"XDG_DATA_HOME", data.path.c_str()};
    explicit slot_game(int physics) : room_session(creature_room(), physics, false) { active_settings.save_slots = 1; }
    void play(int passes) {
        for (int n = 0; n < passes; ++n) {
            game.keys = {};
            game.keys.right = n % 50 < 30;
            step_pass(rules_in_play(), pass_keys::held, pass_pace::unpaced);
        }
    }
};

// A slot kept mid-level is the same game when a later run reads it with the volume loaded afresh: its state,
// its map, its pictures; and the summary tells its level, score, shots, rules, date and picture.
TEST(SaveSlots, ASlotSavedInOneRunIsTheSameGameInTheNext) {
    for (int physics : {physics_classic, physics_modern}) {
        SCOPED_TRACE(physics);
        slot_game run(physics);
        run.play(40);
        game.progress.score = 4321;
        game.progress.shots = 7;
        auto saved = std::make_unique<game_snapshot>();
        take_snapshot(*saved);
        const std::time_t before = std::time(nullptr);
        char error[slot_error_capacity] = "";
        ASSERT_EQ(write_save_slot(run.fixture.volume, 3, *saved, true, error, sizeof error), 0) << error;
        run.play(40);

        volume_image next_run;
        char load_error[load_error_capacity];
        const std::string exe = run.fixture.folder / "QUIL1.EXE";
        ASSERT_EQ(load_volume_image(next_run, exe.c_str(), load_error, sizeof load_error), 0) << load_error;
        slot_summary summary;
        auto read = std::make_unique<game_snapshot>();
        EXPECT_EQ(read_save_slot(next_run, 3, summary, read.get(), error, sizeof error), 0) << error;
        EXPECT_EQ(summary.status, slot_status::ready);
        EXPECT_EQ(summary.level, 0);
        EXPECT_EQ(summary.score, 4321);
        EXPECT_EQ(summary.shots, 7);
        EXPECT_EQ(summary.modern, physics == physics_modern);
        EXPECT_TRUE(summary.taken_back);
        EXPECT_GE(summary.date, before);
        EXPECT_LE(summary.date, std::time(nullptr));
        std::uint8_t thumbnail[thumbnail_bytes];
        make_thumbnail(saved->screen, thumbnail);
        EXPECT_EQ(std::memcmp(summary.thumbnail, thumbnail, thumbnail_bytes), 0);
        EXPECT_EQ(read->state.volume, &next_run);
        read->state.volume = saved->state.volume;
        EXPECT_EQ(difference(*read, *saved), "");
        free_volume_image(next_run);
    }
}

// The slot's bytes changed in the ways a disk, a copy or a hand can change them: each is refused with its
// message and its status, and no game comes out of it.
TEST(SaveSlots, ADamagedTruncatedForeignOrNewerSlotIsRefused) {
    slot_game run(physics_modern);
    run.play(10);
    auto snapshot = std::make_unique<game_snapshot>();
    take_snapshot(*snapshot);
    slot_summary summary;
    summary.level = 0;
    const std::uint64_t hash = replay_volume_hash(run.fixture.volume);
    const std::vector<std::uint8_t> good = encode_save_slot(summary, *snapshot, hash);
    // A value no game reaches, in a file whose hash is right: only the check of each value finds it.
    auto hostile = std::make_unique<game_snapshot>(*snapshot);
    hostile->state.things.crawlers.count = max_level_entries + 1;
    auto far_place = std::make_unique<game_snapshot>(*snapshot);
    far_place->state.modern_rules.player.x = 1e30f;

    auto changed = [&](std::size_t at) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] ^= 0x10;
        return bytes;
    };
    const char* const damaged = "the saved game in SLOT is damaged";
    struct row {
        const char* why;
        std::vector<std::uint8_t> bytes;
        slot_status status;
        const char* message;
    } rows[] = {
        {"a byte of the game changed", changed(good.size() / 2), slot_status::damaged, damaged},
        {"a byte of the hash changed", changed(good.size() - 1), slot_status::damaged, damaged},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 100), slot_status::damaged, damaged},
        {"empty", {}, slot_status::damaged, damaged},
        {"not a slot", std::vector<std::uint8_t>{'Q', 'U', 'I', 'L', 'R', 'P', 'L', 'Y', 1}, slot_status::damaged,
         damaged},
        {"a list longer than a map", encode_save_slot(summary, *hostile, hash), slot_status::damaged, damaged},
        {"a place out of reach", encode_save_slot(summary, *far_place, hash), slot_status::damaged, damaged},
        {"another volume's", encode_save_slot(summary, *snapshot, hash + 1), slot_status::foreign,
         "the saved game in SLOT belongs to another volume"},
        {"a newer version's", changed(8) /* version 1 ^ 0x10 */, slot_status::newer,
         "the saved game in SLOT was written by a newer version of quil"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        slot_summary read;
        auto into = std::make_unique<game_snapshot>();
        char error[slot_error_capacity] = "";
        EXPECT_EQ(decode_save_slot("SLOT", r.bytes.data(), r.bytes.size(), run.fixture.volume, hash, read, into.get(),
                                   error, sizeof error),
                  -1);
        EXPECT_EQ(read.status, r.status);
        EXPECT_STREQ(error, r.message);
    }
    slot_summary read;
    char error[slot_error_capacity] = "";
    EXPECT_EQ(read_save_slot(run.fixture.volume, 4, read, nullptr, error, sizeof error), -1);
    EXPECT_EQ(read.status, slot_status::empty);
    EXPECT_STREQ(error, "slot 4 is empty");
}

// The pause menu and its slot screens worked with a game controller: SAVE GAME into the slot below the first,
// then LOAD GAME, which opens on the game just kept. The game played on after the save is put back.
class SlotScreenPad : public testing::Test {
protected:
    temp_folder controller_folder;  // no mappings file
    const game_hooks hooks = {pause_menu};

    void SetUp() override {
        attach_virtual_pad("Slot pad");
        if (IsSkipped() || HasFatalFailure()) return;
        testing::internal::CaptureStdout();
        open_controllers(controller_folder.path.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "controller: Slot pad\n");
    }
    void TearDown() override {
        close_controllers();
        detach_virtual_pad();
        plug_window(nullptr);
        input_mode = {};
        reset_pump();
    }

    // Opens the pause menu as the menu key of a step does, and works it with the pad's steps.
    keys_outcome pause_with_pad(const std::vector<pad_step>& steps) {
        reset_pump();
        clear_key_queue();
        pad_player_now = {};
        pad_player_now.steps = steps;
        pad_player_now.waiting = &input_mode.menu_input;
        pad_player_now.pumps_to_take_the_last = 3;
        plug_window(&pad_window);
        input_mode.play_input = true;  // a game is being played: the pad's buttons reach the emulated keyboard
        game.keys = {};
        game.keys.scan_code = dos_esc;
        const keys_outcome outcome = in_game_keys();
        plug_window(nullptr);
        let_go_of_pad(steps);
        EXPECT_EQ(pad_player_now.applied, steps.size());
        EXPECT_FALSE(pad_player_now.waited_after_last) << "the last button should have closed the menu";
        return outcome;
    }
};

TEST_F(SlotScreenPad, SavesIntoASlotAndLoadsItBack) {
    const SDL_GameControllerButton up = SDL_CONTROLLER_BUTTON_DPAD_UP, down = SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                   a = SDL_CONTROLLER_BUTTON_A;
    slot_game run(physics_modern);
    session.hooks = &hooks;
    select_volume_font(run.fixture.volume);
    run.play(30);
    auto saved = std::make_unique<game_snapshot>();
    take_snapshot(*saved);
    saved->state.keys = {};  // the game as a pass finds it: no key held yet

    // Up from CONTINUE wraps to LOAD GAME, up again is SAVE GAME; the save screen opens on slot 1.
    EXPECT_EQ(pause_with_pad({hold(up), let_go(up), hold(up), let_go(up), hold(a), let_go(a), hold(down),
                              let_go(down), hold(a)}),
              keys_outcome::go_on);
    slot_summary summary;
    char error[slot_error_capacity] = "";
    ASSERT_EQ(read_save_slot(run.fixture.volume, 2, summary, nullptr, error, sizeof error), 0) << error;
    EXPECT_FALSE(summary.taken_back);

    run.play(60);
    auto moved_on = std::make_unique<game_snapshot>();
    take_snapshot(*moved_on);
    ASSERT_NE(difference(*moved_on, *saved), "");
    EXPECT_EQ(pause_with_pad({hold(up), let_go(up), hold(a), let_go(a), hold(a)}),
              keys_outcome::game_loaded);
    auto loaded = std::make_unique<game_snapshot>();
    take_snapshot(*loaded);
    EXPECT_EQ(difference(*loaded, *saved), "") << "LOAD GAME did not put the saved game back";
    EXPECT_TRUE(game_was_taken_back()) << "a game loaded from the player's slot is taken back";
    forget_volume_font();
}

}  // namespace

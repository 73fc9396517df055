// menu_box_test.cpp -- the pause menu's box and keys, the Options screen's live switches and saved keys
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/menu_box.h"
#include "frontend/options_screen.h"
#include "frontend/pause_menu.h"
#include "game/game_fixture.h"
#include "game/in_game_keys.h"
#include "game/play_session.h"
#include "game/screen_text.h"
#include "host/pump.h"
#include "host/window.h"
#include "input/dos_keyboard.h"
#include "settings/ini_rewrite.h"
#include "settings/settings.h"
#include "support/test_files.h"

namespace {

constexpr int key_x = 45;  // a key that means nothing to the menus

// The key presses the player makes while a menu waits: at one wait step the key held before is let go, at
// the next the press comes. After the last press the window is closed when `close_after` is set.
std::vector<int> presses;
std::size_t fed_steps = 0;
bool close_after = false;
// What the screen and the game looked like at each wait step, before the step's code was fed.
std::vector<int> highlighted;  // the pause-menu item drawn bright, -1 when none
bool menu_input_seen = false;
bool box_seen = false;

// The pause-menu item (rows 11-14, text from column 15) drawn in colour 3, the bright colour.
int pause_item_drawn_bright() {
    static const int lengths[] = {8, 7, 12, 9};
    for (int i = 0; i < 4; ++i)
        if (colour_at(11 + i, 15, lengths[i]) == 3) return i;
    return -1;
}

void press_while_waiting() {
    highlighted.push_back(pause_item_drawn_bright());
    menu_input_seen = menu_input_seen || input_mode.menu_input;
    box_seen = box_seen || text_at(9, 17, 6) == "PAUSED";
    const std::size_t press = fed_steps / 2;
    if (fed_steps < 2 * presses.size()) {
        if (fed_steps % 2 == 0)
            dos_keys.last_scan_code |= dos_break;  // the key held before is let go ...
        else
            dos_keys.last_scan_code = presses[press];  // ... and the next one pressed
    } else if (close_after) {
        request_quit();
    }
    ++fed_steps;
}

present_outcome present_nothing() { return present_outcome::still; }

// The player's window: each pump brings the next step's key.
const window_pump pressing_window = {press_while_waiting, present_nothing};

void press(const std::vector<int>& codes, bool then_close = false) {
    presses = codes;
    fed_steps = 0;
    close_after = then_close;
    highlighted.clear();
    menu_input_seen = false;
    box_seen = false;
    plug_window(&pressing_window);
}

// The game's outward calls as the front end fills them.
const game_hooks front_end_hooks = {pause_menu};

// A kit volume loaded for its font, a game on level 3 whose picture is a pattern.
class MenuBox : public testing::Test {
protected:
    game_fixture fixture;
    settings saved_settings = active_settings;

    void SetUp() override {
        fixture.load(2);
        select_volume_font(fixture.volume);
        active_settings.save_slots = 0;  // the DOS game's four items
        session = {};
        session.hooks = &front_end_hooks;
        input_mode = {};
        reset_pump();
        game.progress.score = 1234;
        game.progress.shots = 3;
        game.player.x = 20;
        game.player.y = 60;
        for (int i = 0; i < cga_bytes; ++i) cga_screen[i] = static_cast<std::uint8_t>(i * 7 + i / 80);
    }
    void TearDown() override {
        close_host();
        set_ini_path("");
        active_settings = saved_settings;
        input_mode = {};
        session = {};
        reset_pump();
        forget_volume_font();
    }
};

TEST_F(MenuBox, PauseMenuBoxIsFramedAndCentred) {
    const char* items[] = {"CONTINUE", "OPTIONS", "QUIT TO MENU", "QUIT GAME"};
    std::memset(cga_screen, 0, sizeof cga_screen);
    draw_menu_box("PAUSED", items, 4, 1, 18);
    EXPECT_EQ(text_at(8, 11, 18), "******************");
    EXPECT_EQ(text_at(9, 11, 18), "*     PAUSED     *");
    EXPECT_EQ(text_at(10, 11, 18), "*                *");
    EXPECT_EQ(text_at(12, 15, 7), "OPTIONS");
    EXPECT_EQ(text_at(14, 15, 9), "QUIT GAME");
    EXPECT_EQ(text_at(16, 11, 18), "******************");
    EXPECT_EQ(text_at(17, 11, 18), std::string(18, ' '));
    EXPECT_EQ(colour_at(8, 11, 18), 1);
    EXPECT_EQ(colour_at(9, 17, 6), 3);
    EXPECT_EQ(colour_at(11, 15, 8), 2);
    EXPECT_EQ(colour_at(12, 15, 7), 3);
    // The marker stands before the selected item only.
    EXPECT_EQ(colour_at(12, 13, 1), 3);
    EXPECT_EQ(colour_at(11, 13, 1), -1);
}

TEST_F(MenuBox, PauseMenuKeysWrapAndItemsAct) {
    struct row {
        const char* why;
        std::vector<int> keys;
        int bright_at_last_key;  // the item selected when the last key was pressed
        keys_outcome result;
        bool quit;
    } rows[] = {
        {"Up on CONTINUE selects QUIT GAME, which quits", {dos_up, dos_enter}, 3, keys_outcome::end_session, true},
        {"Down on QUIT GAME selects CONTINUE", {dos_down, dos_down, dos_down, dos_down, dos_enter}, 0,
         keys_outcome::go_on, false},
        {"QUIT TO MENU ends the game only", {dos_up, dos_up, dos_enter}, 2, keys_outcome::end_session, false},
        {"the menu key goes on playing", {dos_down, dos_menu_request}, 1, keys_outcome::go_on, false},
        {"other keys change nothing", {key_x, dos_left, dos_enter}, 0, keys_outcome::go_on, false},
        {"Esc in Options comes back with OPTIONS selected",
         {dos_down, dos_enter, dos_esc, dos_down, dos_enter}, 2, keys_outcome::end_session, false},
        {"the menu key in Options goes straight back to the game", {dos_down, dos_enter, dos_menu_request}, -1,
         keys_outcome::go_on, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        std::vector<std::uint8_t> picture(cga_screen, cga_screen + cga_bytes);
        reset_pump();
        game.keys.scan_code = dos_keys.last_scan_code = dos_esc;
        press(r.keys);

        EXPECT_EQ(in_game_keys(), r.result);
        EXPECT_EQ(quit_requested(), r.quit);
        ASSERT_EQ(fed_steps, 2 * r.keys.size()) << "the last key decides";
        EXPECT_EQ(highlighted.front(), 0) << "CONTINUE is selected when the menu opens";
        EXPECT_EQ(highlighted.back(), r.bright_at_last_key);
        EXPECT_TRUE(menu_input_seen);
        EXPECT_FALSE(input_mode.menu_input);
        EXPECT_EQ(dos_keys.last_scan_code, 0);
        EXPECT_TRUE(std::equal(picture.begin(), picture.end(), cga_screen)) << "the game's picture is back";
    }
}

TEST_F(MenuBox, EscTwiceLeavesThePictureAndTheGameAsTheyWere) {
    std::vector<std::uint8_t> picture(cga_screen, cga_screen + cga_bytes);
    std::vector<std::uint8_t> map(live_map(), live_map() + level_cells);
    const settings before = active_settings;
    game.keys.scan_code = dos_keys.last_scan_code = dos_esc;
    dos_keys.left_held = 1;
    press({dos_esc});

    EXPECT_EQ(in_game_keys(), keys_outcome::go_on);
    EXPECT_TRUE(box_seen);
    EXPECT_EQ(fed_steps, 2u) << "the Esc still held when the menu opened is let go, then pressed again";
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), cga_screen));
    EXPECT_TRUE(std::equal(map.begin(), map.end(), live_map()));
    EXPECT_EQ(game.progress.level, 2);
    EXPECT_EQ(game.progress.score, 1234);
    EXPECT_EQ(game.progress.shots, 3);
    EXPECT_EQ(game.player.x, 20);
    EXPECT_EQ(game.player.y, 60);
    EXPECT_FALSE(game.player.hit || game.progress.restart_level);
    EXPECT_EQ(std::memcmp(&before, &active_settings, sizeof before), 0);
    EXPECT_FALSE(quit_requested());
    EXPECT_EQ(dos_keys.last_scan_code, 0) << "no key is left behind for the next step";
}

TEST_F(MenuBox, ClosingTheWindowInThePauseMenuGoesOnPlaying) {
    std::vector<std::uint8_t> picture(cga_screen, cga_screen + cga_bytes);
    game.keys.scan_code = dos_keys.last_scan_code = dos_menu_request;
    press({dos_down}, true);
    EXPECT_EQ(in_game_keys(), keys_outcome::go_on);
    EXPECT_TRUE(quit_requested());
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), cga_screen));
    EXPECT_FALSE(input_mode.menu_input);
}

// The Options screen's key reader in these tests: the next code of a list, and a look at the screen, the
// settings file and the window (when one is open) each time it is asked.
const int* option_keys = nullptr;
int option_key_count = 0;
int option_reads = 0;
settings settings_at_last_read;
std::string physics_row_at_last_read, quick_taps_row_at_last_read, file_at_last_read;
std::string ini_file;
int reads_with_window_behind = 0;  // reads at which the window's title or full screen did not match the settings

// The window's title names the rules that play: the physics first, else smooth movement.
std::string title_of(const settings& s) {
    if (s.physics == physics_modern) return "Quil test (modern)";
    return s.smooth ? "Quil test (smooth)" : "Quil test";
}

bool window_follows(const settings& s) {
    const bool full_screen = (SDL_GetWindowFlags(host.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                             SDL_WINDOW_FULLSCREEN_DESKTOP;
    return SDL_GetWindowTitle(host.window) == title_of(s) && full_screen == (s.fullscreen != 0);
}

int next_option_key() {
    settings_at_last_read = active_settings;
    physics_row_at_last_read = text_at(7, 9, 23);
    quick_taps_row_at_last_read = text_at(11, 9, 23);
    file_at_last_read = read_text_file(ini_file);
    if (host.window && !window_follows(active_settings)) ++reads_with_window_behind;
    return option_reads < option_key_count ? option_keys[option_reads++] : dos_esc;
}

TEST_F(MenuBox, OptionsSwitchAtOnceAndRewriteOnlyTheSwitchedKeys) {
    static const char* const original =
        "; mine\n"
        "[game]\n"
        "preset = classic\n"
        "physics = classic ; the old way\n"
        "\n"
        "[display]\n"
        "smooth = off # glide\n"
        "crt = off\n"
        "fullscreen = 1 ; start full\n"
        "\n"
        "[input]\n"
        "quick_taps = off\n";
    static const int physics_then_esc[] = {dos_enter, dos_esc};
    static const int three_then_menu[] = {dos_down, dos_right, dos_down, dos_left, dos_down, dos_down, dos_enter,
                                          dos_menu_request};
    static const int twice[] = {dos_down, dos_down, dos_down, dos_enter, dos_right, dos_esc};
    static const int nothing[] = {dos_up, dos_left, dos_right, dos_enter};
    static const int around[] = {dos_up, dos_down, dos_right, dos_up, dos_enter};
    struct row {
        const char* why;
        const int* keys;
        int count;
        bool result, physics_changed;
        settings after;  // preset, physics, smooth, crt, fullscreen, quick taps
        const char* file;  // null: as it was
    } rows[] = {
        {"Enter switches the physics; Esc leaves", physics_then_esc, 2, false, true, {0, 1, 0, 0, 1, 0},
         "; mine\n[game]\npreset = classic\nphysics = modern ; the old way\n\n[display]\nsmooth = off # glide\n"
         "crt = off\nfullscreen = 1 ; start full\n\n[input]\nquick_taps = off\n"},
        {"Right and Left switch like Enter; the menu key leaves", three_then_menu, 8, true, false,
         {0, 0, 1, 1, 1, 1},
         "; mine\n[game]\npreset = classic\nphysics = classic ; the old way\n\n[display]\nsmooth = on # glide\n"
         "crt = on\nfullscreen = 1 ; start full\n\n[input]\nquick_taps = on\n"},
        {"switched there and back: as it was, but written", twice, 6, false, false, {0, 0, 0, 0, 1, 0},
         "; mine\n[game]\npreset = classic\nphysics = classic ; the old way\n\n[display]\nsmooth = off # glide\n"
         "crt = off\nfullscreen = on ; start full\n\n[input]\nquick_taps = off\n"},
        {"Up on PHYSICS selects BACK, where Left and Right do nothing", nothing, 4, false, false,
         {0, 0, 0, 0, 1, 0}, nullptr},
        {"Down on BACK selects PHYSICS", around, 5, false, true, {0, 1, 0, 0, 1, 0},
         "; mine\n[game]\npreset = classic\nphysics = modern ; the old way\n\n[display]\nsmooth = off # glide\n"
         "crt = off\nfullscreen = 1 ; start full\n\n[input]\nquick_taps = off\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        temp_folder folder;
        ini_file = folder / "quil.ini";
        write_text_file(ini_file, original);
        set_ini_path(ini_file.c_str());
        active_settings = {preset_classic, physics_classic, 0, 0, 1, 0};
        // A window on SDL's dummy driver, opened full screen from these settings: each switch must reach it.
        char error[300];
        ASSERT_EQ(open_host("Quil test", error, sizeof error), 0) << error;
        reads_with_window_behind = 0;
        option_keys = r.keys;
        option_key_count = r.count;
        option_reads = 0;
        bool physics_changed = false;

        EXPECT_EQ(options_screen(next_option_key, physics_changed), r.result);
        EXPECT_EQ(option_reads, r.count);
        EXPECT_EQ(physics_changed, r.physics_changed);
        EXPECT_EQ(std::memcmp(&active_settings, &r.after, sizeof r.after), 0);
        // Before the last key the settings had already changed and the screen showed them; the file had not.
        EXPECT_EQ(std::memcmp(&settings_at_last_read, &r.after, sizeof r.after), 0);
        EXPECT_EQ(physics_row_at_last_read, r.after.physics ? "PHYSICS          MODERN"
                                                            : "PHYSICS         CLASSIC");
        EXPECT_EQ(quick_taps_row_at_last_read, r.after.quick_taps ? "QUICK TAPS FIX       ON"
                                                                  : "QUICK TAPS FIX      OFF");
        EXPECT_EQ(file_at_last_read, original);
        EXPECT_EQ(read_text_file(ini_file), r.file ? r.file : original);
        EXPECT_EQ(reads_with_window_behind, 0) << "the window's title and full screen followed every switch at once";
        EXPECT_TRUE(window_follows(r.after));
        close_host();
    }
}

// The rows after the DOS-era five: the picture's scale and shape, the monitor look (Left goes back round from
// COLOUR to WHITE), the volume (Left takes a tenth off) and the speaker filter; each acts at once and the file
// takes the keys switched, in sections of their own where it had none.
TEST_F(MenuBox, TheOptionsScreensDisplayAndSoundRowsSwitchAndAreKept) {
    temp_folder folder;
    ini_file = folder / "quil.ini";
    write_text_file(ini_file, "[display]\ncrt = off\n");
    set_ini_path(ini_file.c_str());
    active_settings = {};
    static const int keys[] = {dos_down, dos_down, dos_down, dos_down, dos_down, dos_enter, dos_down, dos_enter,
                               dos_down, dos_left, dos_down, dos_left, dos_down, dos_enter, dos_esc};
    option_keys = keys;
    option_key_count = sizeof keys / sizeof keys[0];
    option_reads = 0;
    bool physics_changed = false;
    EXPECT_FALSE(options_screen(next_option_key, physics_changed));
    EXPECT_EQ(active_settings.scale, scale_fit);
    EXPECT_EQ(active_settings.aspect, aspect_square);
    EXPECT_EQ(active_settings.monitor, monitor_white);
    EXPECT_EQ(active_settings.volume, 90);
    EXPECT_EQ(active_settings.sound_filter, 0);
    EXPECT_EQ(text_at(12, 9, 23), "SCALE               FIT");
    EXPECT_EQ(text_at(14, 9, 23), "MONITOR           WHITE");
    EXPECT_EQ(text_at(15, 9, 23), "VOLUME               90");
    EXPECT_EQ(read_text_file(ini_file),
              "[display]\ncrt = off\nscale = fit\naspect = square\nmonitor = white\n\n[sound]\nvolume = 90\n"
              "filter = off\n");
}

TEST_F(MenuBox, OptionsScreenShowsItsFrameAndRows) {
    std::memset(cga_screen, 0, sizeof cga_screen);
    active_settings = {preset_modern, physics_modern, 1, 0, 1, 1};
    static const int leave[] = {dos_down, dos_down, dos_esc};
    option_keys = leave;
    option_key_count = 3;
    option_reads = 0;
    ini_file = "";
    bool physics_changed = false;
    options_screen(next_option_key, physics_changed);

    EXPECT_EQ(text_at(4, 5, 29), std::string(29, '*'));
    EXPECT_EQ(text_at(5, 5, 29), "*          OPTIONS          *");
    EXPECT_EQ(text_at(8, 9, 23), "SMOOTH MOVEMENT      ON");
    EXPECT_EQ(text_at(9, 9, 23), "CRT FILTER          OFF");
    EXPECT_EQ(text_at(10, 9, 23), "FULL SCREEN          ON");
    EXPECT_EQ(text_at(12, 9, 23), "SCALE           INTEGER");
    EXPECT_EQ(text_at(13, 9, 23), "ASPECT              4:3");
    EXPECT_EQ(text_at(14, 9, 23), "MONITOR          COLOUR");
    EXPECT_EQ(text_at(15, 9, 23), "VOLUME              100");
    EXPECT_EQ(text_at(16, 9, 23), "SPEAKER FILTER       ON");
    EXPECT_EQ(text_at(17, 9, 4), "BACK");
    EXPECT_EQ(text_at(19, 5, 29), std::string(29, '*'));
    EXPECT_EQ(colour_at(4, 5, 29), 1);
    EXPECT_EQ(colour_at(5, 16, 7), 3);
    // CRT FILTER was selected when Esc came: it is bright and marked, the others are not.
    EXPECT_EQ(colour_at(9, 7, 1), 3);
    EXPECT_EQ(colour_at(9, 9, 23), 3);
    EXPECT_EQ(colour_at(8, 7, 1), -1);
    EXPECT_EQ(colour_at(8, 9, 23), 2);
}

TEST_F(MenuBox, PhysicsSwitchedInAPauseResetsTheSessionsStepState) {
    active_settings.physics = physics_classic;
    active_settings.quick_taps = 0;
    game.keys.scan_code = dos_keys.last_scan_code = dos_esc;
    // Esc let go and pressed again would close the menu: here OPTIONS, then PHYSICS switched, then the window
    // closes (read as Esc by both screens), which ends the session after the step.
    press({dos_down, dos_enter, dos_enter}, true);

    const session_result result = play_session(fixture.volume, 2, 5, front_end_hooks);

    EXPECT_TRUE(result.window_closed) << "a quit skips the high-score entry";
    EXPECT_EQ(fed_steps, 7u);
    EXPECT_EQ(active_settings.physics, physics_modern);
    EXPECT_TRUE(game.modern) << "the modern rules take over at once";
    EXPECT_FALSE(input_mode.play_input);
}

// After the presses of the pause, the game plays on until the rules chosen have run a step, then the window
// closes.
bool (*other_rules_stepped)() = nullptr;
int play_pumps = 0;

void press_in_the_pause_then_play() {
    if (input_mode.menu_input) {
        if (fed_steps == 0) {
            // What the pause froze: a shot in flight, and the card taken on this level.
            game.shot.active = true;
            game.shot.dir = 2;
            game.events.has_card = true;
        }
        press_while_waiting();
        return;
    }
    if (fed_steps < 2 * presses.size()) return;  // playing before the pause
    if (other_rules_stepped() || ++play_pumps > 20000) request_quit();
}

const window_pump pause_then_play_window = {press_in_the_pause_then_play, present_nothing};

TEST_F(MenuBox, PhysicsSwitchedInAPausePlaysTheOtherRulesAtOnceBothWays) {
    struct row {
        int from, to;
        bool (*stepped)();
        const char* why;
    } rows[] = {
        {physics_classic, physics_modern, [] { return game.modern_rules.kind_timer[0] > 0; }, "classic to modern"},
        {physics_modern, physics_classic, [] { return game.clocks.creatures[0].step_clock != 0; },
         "modern to classic"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        game = {};
        dos_keys = {};
        active_settings.physics = r.from;
        active_settings.quick_taps = 0;
        game.keys.scan_code = dos_keys.last_scan_code = dos_esc;
        // OPTIONS, PHYSICS switched, Esc out of the Options and Esc out of the pause.
        press({dos_down, dos_enter, dos_enter, dos_esc, dos_esc});
        other_rules_stepped = r.stepped;
        play_pumps = 0;
        plug_window(&pause_then_play_window);

        play_session(fixture.volume, 2, 5, front_end_hooks);

        EXPECT_EQ(fed_steps, 10u) << "every press was taken in the pause";
        EXPECT_EQ(active_settings.physics, r.to);
        EXPECT_EQ(game.modern, r.to == physics_modern);
        EXPECT_TRUE(r.stepped()) << "the rules chosen played";
        if (r.to == physics_modern) {
            EXPECT_EQ(game.clocks.creatures[0].step_clock, 0) << "and no classic step ran";
        } else {
            EXPECT_EQ(game.modern_rules.kind_timer[0], 0) << "and no modern step ran";
        }
        EXPECT_FALSE(game.shot.active) << "the shot in flight is gone";
        EXPECT_EQ(game.progress.level, 2);
        EXPECT_TRUE(game.events.has_card) << "the level went on; it did not begin again";
        reset_pump();
    }
}

}  // namespace

// main_menu_test.cpp -- the main menu: item 3 rebuilt, the highlight, the keys and hot keys, Options, the transitions
#include "frontend/main_menu.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/menu_picture.h"
#include "frontend/transitions.h"
#include "game/game_state.h"
#include "game/screen_text.h"
#include "host/pump.h"
#include "input/capture_queue.h"
#include "input/dos_keyboard.h"
#include "input/input_state.h"
#include "input/key_queue.h"
#include "input/scancodes.h"
#include "picture/cga_screen.h"
#include "picture/text.h"
#include "sound/speaker.h"
#include "support/test_files.h"
#include "volume/volume_image.h"
#include "volume_kit/volume_kit.h"

namespace {

constexpr int enter = 13, space = 32, esc = 27;  // typed codes; an extended key is 0 and its scan code
constexpr int up = dos_up, down = dos_down;
constexpr int max_idle_pumps = 50;  // pumps with nothing to answer before the player gives up and closes

colour_image screen_colours() {
    colour_image colours(menu_picture_width * menu_picture_height);
    for (int y = 0; y < menu_picture_height; ++y)
        for (int x = 0; x < menu_picture_width; ++x) colours[colour_index(x, y)] = screen_pixel(x, y);
    return colours;
}

std::string first_difference(const colour_image& got, const colour_image& want) {
    for (int y = 0; y < menu_picture_height; ++y)
        for (int x = 0; x < menu_picture_width; ++x)
            if (got[colour_index(x, y)] != want[colour_index(x, y)])
                return "x " + std::to_string(x) + ", y " + std::to_string(y) + ": colour " +
                       std::to_string(got[colour_index(x, y)]) + " instead of " + std::to_string(want[colour_index(x, y)]);
    return "";
}

// The game's random numbers, worked out here: x := x * 22695477 + 1, the number is bits 16-30.
int random_after(std::uint32_t& x) {
    x = x * 22695477u + 1u;
    return static_cast<int>((x >> 16) & 0x7FFF);
}
std::uint32_t seed_after_draws(std::uint32_t x, int draws) {
    for (int i = 0; i < draws; ++i) random_after(x);
    return x;
}

// ---- The player at the window ------------------------------------------------------------------------------
//
// Whenever the program waits for a key with nothing queued, the player looks at the screen, notes what it
// shows and answers with its next press; when it has none left it closes the window. It knows three waits:
// the menu (menu_input set; noted with the item whose highlight the screen shows exactly, -1 for none), the
// Options screen (menu_input set and its title drawn; noted with the row its marker is on) and the high-score
// table (its last line drawn). The screens the menu opens are answered without using up a press: the Controls
// screen (capture on) with Esc, the volume's text screens with a space at each of their key waits; each is
// noted once ("controls", "text"). Anything else that keeps pumping is given up on.
struct menu_player {
    const colour_image* menu = nullptr;  // the menu picture as expected, before any highlight
    std::vector<std::vector<int>> presses;
    std::size_t pressed = 0;
    std::vector<std::string> seen;
    std::vector<colour_image> menu_screens;  // the screen at each menu wait
    int idle_pumps = 0;
};
menu_player player;

int highlighted_item() {
    const colour_image screen = screen_colours();
    for (int item = 0; item < menu_item_count; ++item)
        if (screen == menu_highlighting(*player.menu, item)) return item;
    return -1;
}

// The Options screen's marker is drawn in column 7 of rows 7 (PHYSICS) to 17 (BACK).
int options_marker_row() {
    int found = -1;
    for (int row = 0; row < 11; ++row)
        if (colour_at(7 + row, 7, 1) != -1) found = found == -1 ? row : -2;
    return found;
}

void note_once(const std::string& what) {
    if (player.seen.empty() || player.seen.back() != what) player.seen.push_back(what);
}

void drain_player() {
    if (quit_requested() || !key_queue_empty()) return;
    std::string now;
    if (input_mode.capture_input) {
        note_once("controls");
        push_capture(captured_keyboard, scancode_escape);
        return;
    }
    if (input_mode.menu_input) {
        if (text_at(5, 16, 7) == "OPTIONS") {
            now = "options " + std::to_string(options_marker_row());
        } else {
            now = "menu " + std::to_string(highlighted_item());
            player.menu_screens.push_back(screen_colours());
        }
    } else if (text_at(24, 7, 26) == "PRESS ANY KEY TO CONTINUE.") {
        now = "high scores";
    } else if (text_at(24, 9, 4) == "PRES") {
        // The kit's text screens ask for a key on the bottom row.
        note_once("text");
        push_key(' ');
        return;
    } else {
        if (++player.idle_pumps > max_idle_pumps) {
            player.seen.push_back("nothing to answer");
            request_quit();
        }
        return;
    }
    player.idle_pumps = 0;
    player.seen.push_back(now);
    if (player.pressed < player.presses.size()) {
        for (int code : player.presses[player.pressed]) push_key(code);
        ++player.pressed;
    } else {
        request_quit();
    }
}
present_outcome present_nothing() { return present_outcome::still; }
const window_pump player_window = {drain_player, present_nothing};

void start_clean() {
    plug_window(nullptr);
    reset_input_state();
    clear_key_queue();
    reset_speaker();
    reset_transitions();
    game = {};
    cga_palette_state = {};
    clear_screen();
}

// Kit volume 1 with a scrambled menu picture, written to a fresh folder and loaded.
class MainMenu : public ::testing::Test {
protected:
    temp_folder folder;
    kit_volume kit = make_kit_volume(1);
    volume_image volume;
    colour_image menu;  // the picture with item 3 rebuilt, no item highlighted

    void SetUp() override {
        kit.cf2 = scrambled_picture(0x3A5E1u);
        std::string error;
        ASSERT_EQ(write_kit_volume(kit, folder.path, error), 0) << error;
        char text[load_error_capacity];
        ASSERT_EQ(load_volume_image(volume, (folder / "QUIL1.EXE").c_str(), text, sizeof text), 0) << text;
        menu = menu_with_item_three_rebuilt(linear_colours(kit.cf2));
        start_clean();
    }
    void TearDown() override {
        start_clean();
        forget_volume_font();
        free_volume_image(volume);
    }

    // Runs the menu with the player's presses; the waits take no time (they are laid on a sound recording's
    // timeline), so the transitions present nothing and the player sees only the key waits.
    int play(const std::vector<std::vector<int>>& presses, char* error_text = nullptr, std::size_t capacity = 0) {
        player = {};
        player.menu = &menu;
        player.presses = presses;
        if (!speaker_recording()) begin_sound_recording();
        plug_window(&player_window);
        char error[load_error_capacity] = "";
        const int result = error_text ? main_menu(volume, error_text, capacity) : main_menu(volume, error, sizeof error);
        plug_window(nullptr);
        return result;
    }
};

TEST_F(MainMenu, ShowsItemThreeRebuiltAndOnlyTheCurrentItemsColourTwoTurnedToThree) {
    // The picture has every colour in every item's band, so a highlight that touches another colour or
    // another row shows.
    const colour_image loaded = linear_colours(kit.cf2);
    for (int item = 0; item < menu_item_count; ++item)
        for (int colour = 0; colour < 4; ++colour) {
            bool found = false;
            for (int x = 0; x < menu_picture_width && !found; ++x) found = loaded[colour_index(x, 77 + 14 * item)] == colour;
            ASSERT_TRUE(found) << "item " << item << " colour " << colour;
        }

    const std::vector<std::vector<int>> presses(menu_item_count + 1, {0, down});
    EXPECT_EQ(play(presses), 0);
    ASSERT_EQ(player.menu_screens.size(), presses.size() + 1);
    for (std::size_t wait = 0; wait < player.menu_screens.size(); ++wait) {
        const int item = static_cast<int>(wait % menu_item_count);
        SCOPED_TRACE("item " + std::to_string(item) + " highlighted");
        EXPECT_EQ(first_difference(player.menu_screens[wait], menu_highlighting(menu, item)), "");
    }
}

TEST_F(MainMenu, KeysMoveTheHighlightOpenItemsAndLeave) {
    const std::string none;
    struct row {
        const char* why;
        std::vector<std::vector<int>> presses;
        bool caps_lock;
        std::vector<std::string> seen;  // at each wait; the player closes the window at a wait after its last press
        int result;
        std::string errors;             // standard error
        int menu_shows;                 // each through a transition, which draws two random numbers
        bool silenced;                  // the speaker turned off on the way out
    } rows[] = {
        {"Up from the first item wraps to the last", {{0, up}}, false, {"menu 0", "menu 6"}, 0, none, 1, false},
        {"Down from the last item wraps to the first", {{0, up}, {0, down}}, false, {"menu 0", "menu 6", "menu 0"}, 0,
         none, 1, false},
        {"Down and Up move by one", {{0, down}, {0, down}, {0, up}}, false, {"menu 0", "menu 1", "menu 2", "menu 1"},
         0, none, 1, false},
        {"Enter opens the current item: the first starts a game with 5 shots", {{enter}}, false, {"menu 0"}, 5, none,
         1, false},
        {"Space opens the current item: the story, then the menu again with it highlighted",
         {{0, down}, {0, down}, {space}}, false, {"menu 0", "menu 1", "menu 2", "text", "menu 2"}, 0, none, 2, false},
        {"Enter on the last item leaves through the ordering information", {{0, up}, {enter}}, false,
         {"menu 0", "menu 6", "text"}, 0, none, 1, true},
        {"j starts a game wherever the highlight is", {{0, down}, {'j'}}, false, {"menu 0", "menu 1"}, 5, none, 1,
         false},
        {"J starts a game", {{'J'}}, false, {"menu 0"}, 5, none, 1, false},
        {"q leaves", {{'q'}}, false, {"menu 0", "text"}, 0, none, 1, true},
        {"Q leaves", {{'Q'}}, false, {"menu 0", "text"}, 0, none, 1, true},
        {"Esc leaves", {{esc}}, false, {"menu 0", "text"}, 0, none, 1, true},
        {"h shows the high scores, then the menu with item 5", {{'h'}, {space}}, false,
         {"menu 0", "high scores", "menu 5"}, 0, none, 2, false},
        {"H shows the high scores", {{'H'}, {'x'}}, false, {"menu 0", "high scores", "menu 5"}, 0, none, 2, false},
        {"keys left over from a screen are dropped as the menu comes back", {{'h'}, {space, 'j', 0, down}}, false,
         {"menu 0", "high scores", "menu 5"}, 0, none, 2, false},
        {"i opens the instructions, then the menu with item 1", {{'i'}}, false, {"menu 0", "text", "menu 1"}, 0,
         none, 2, false},
        {"I opens the instructions", {{'I'}}, false, {"menu 0", "text", "menu 1"}, 0, none, 2, false},
        {"s opens the story, then the menu with item 2", {{'s'}}, false, {"menu 0", "text", "menu 2"}, 0, none, 2, false},
        {"S opens the story", {{'S'}}, false, {"menu 0", "text", "menu 2"}, 0, none, 2, false},
        {"c opens the Controls screen, then the menu with item 4", {{'c'}}, false, {"menu 0", "controls", "menu 4"}, 0,
         none, 2, false},
        {"C opens the Controls screen", {{'C'}}, false, {"menu 0", "controls", "menu 4"}, 0, none, 2, false},
        {"each screen opened leaves its item current for the next", {{'c'}, {0, down}, {'s'}, {0, up}}, false,
         {"menu 0", "controls", "menu 4", "menu 5", "text", "menu 2", "menu 1"}, 0, none, 3, false},
        {"> with Caps Lock on starts a game with 20 shots", {{'>'}}, true, {"menu 0"}, 20, none, 1, false},
        {"> with Caps Lock off does nothing", {{'>'}, {0, down}}, false, {"menu 0", "menu 0", "menu 1"}, 0, none, 1,
         false},
        {"other keys do nothing, with Caps Lock on too", {{'x'}, {'1'}, {'<'}, {'.'}, {8}, {28}, {'P'}}, true,
         {"menu 0", "menu 0", "menu 0", "menu 0", "menu 0", "menu 0", "menu 0", "menu 0"}, 0, none, 1, false},
        {"extended keys other than Up and Down do nothing, whatever their scan code spells",
         {{0, dos_left}, {0, dos_right}, {0, dos_f1}, {0, 'J'}, {0, 'Q'}, {0, dos_esc}, {0, enter}}, false,
         {"menu 0", "menu 0", "menu 0", "menu 0", "menu 0", "menu 0", "menu 0", "menu 0"}, 0, none, 1, false},
        {"closing the window returns 0 without the ordering information", {}, false, {"menu 0"}, 0, none, 1, false},
        {"closing the window after a screen", {{'i'}, {0, down}}, false,
         {"menu 0", "text", "menu 1", "menu 2"}, 0, none, 2, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        start_clean();
        note_caps_lock(r.caps_lock);
        game.random_seed = 77;
        testing::internal::CaptureStderr();
        // A tone that sounds as the menu opens: only the way out through the ordering information stops it.
        begin_sound_recording();
        speaker_tone(440);
        const int result = play(r.presses);
        const std::string errors = testing::internal::GetCapturedStderr();

        EXPECT_EQ(result, r.result);
        EXPECT_EQ(player.seen, r.seen);
        EXPECT_EQ(player.pressed, r.presses.size());
        EXPECT_EQ(errors, r.errors);
        EXPECT_EQ(game.random_seed, seed_after_draws(77, 2 * r.menu_shows)) << "transitions shown";
        EXPECT_FALSE(input_mode.menu_input);
        ASSERT_GT(recorded_event_count(), 0);
        EXPECT_EQ(recorded_event(recorded_event_count() - 1).hz, r.silenced ? 0 : 440);
    }
    note_caps_lock(false);
}

TEST_F(MainMenu, KeysTypedBeforeItShowsAreDropped) {
    push_key('j');
    push_key(0);
    push_key(down);
    EXPECT_EQ(play({{enter}}), 5);
    EXPECT_EQ(player.seen, (std::vector<std::string>{"menu 0"}));
    EXPECT_TRUE(key_queue_empty());
}

// Through the menu's key reader the Options screen gets scan codes: its marker follows the arrows, Enter or
// Space on BACK and Esc leave it. The menu comes back at once, without a transition, with item 3 highlighted.
TEST_F(MainMenu, OptionsAreReadThroughTheMenusKeyReaderAndComeBackWithoutATransition) {
    struct row {
        const char* why;
        std::vector<std::vector<int>> presses;
        std::vector<std::string> seen;
        int result;
    } rows[] = {
        {"o, Esc", {{'o'}, {esc}}, {"menu 0", "options 0", "menu 3"}, 0},
        {"O, then the arrows move the Options marker", {{'O'}, {0, down}, {0, down}, {0, up}, {esc}},
         {"menu 0", "options 0", "options 1", "options 2", "options 1", "menu 3"}, 0},
        {"Enter on item 3, Up to BACK and Enter", {{0, down}, {0, down}, {0, down}, {enter}, {0, up}, {enter}},
         {"menu 0", "menu 1", "menu 2", "menu 3", "options 0", "options 10", "menu 3"}, 0},
        {"Space on BACK leaves too, and the menu goes on with item 3 current", {{'o'}, {0, up}, {space}, {0, down}},
         {"menu 0", "options 0", "options 10", "menu 3", "menu 4"}, 0},
        {"other keys do nothing on the Options screen", {{'o'}, {'x'}, {'j'}, {esc}, {'j'}},
         {"menu 0", "options 0", "options 0", "options 0", "menu 3"}, 5},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        start_clean();
        game.random_seed = 5;
        const int result = play(r.presses);
        EXPECT_EQ(result, r.result);
        EXPECT_EQ(player.seen, r.seen);
        EXPECT_EQ(player.pressed, r.presses.size());
        EXPECT_EQ(game.random_seed, seed_after_draws(5, 2)) << "one transition only, as the menu first showed";
        EXPECT_FALSE(input_mode.menu_input);
    }
}

TEST(OptionsKeyReader, AnswersInDosScanCodes) {
    struct row {
        std::vector<int> typed;
        int answer;
    } rows[] = {
        {{0, dos_up}, 72},   {{0, dos_down}, 80}, {{0, dos_left}, 75}, {{0, dos_right}, 77},
        {{0, dos_f1}, 59},   {{0, 'a'}, 'a'},     {{enter}, 28},       {{space}, 28},
        {{esc}, 1},          {{'a'}, 0},          {{'1'}, 0},          {{8}, 0},
        {{28}, 0},           {{1}, 0},            {{'>'}, 0},
    };
    // The codes are queued before the reader asks, so it never needs to pump; if it does, the window closes
    // and every wait answers Esc.
    const window_pump closing = {[] { request_quit(); }, [] { return present_outcome::still; }};
    for (const row& r : rows) {
        SCOPED_TRACE("typed " + std::to_string(r.typed[0]) + (r.typed.size() > 1 ? " " + std::to_string(r.typed[1]) : ""));
        reset_pump();
        clear_key_queue();
        plug_window(&closing);
        for (int code : r.typed) push_key(code);
        push_key('!');  // the next key, which stays queued
        EXPECT_EQ(options_key_reader(), r.answer);
        EXPECT_EQ(pop_key(), '!');
        EXPECT_TRUE(key_queue_empty());
        EXPECT_FALSE(quit_requested());
        plug_window(nullptr);
    }
    reset_pump();
    clear_key_queue();
}

// ---- The transition the menu shows with ------------------------------------------------------------------

using screen_image = std::array<std::uint8_t, cga_bytes>;
std::vector<screen_image> presented;

// Records each presentation; the window closes at the first, so that every wait after it returns at once
// while every frame is still presented.
present_outcome record_and_close() {
    screen_image image;
    std::memcpy(image.data(), cga_screen, sizeof cga_screen);
    presented.push_back(image);
    request_quit();
    return present_outcome::still;
}
const window_pump recording_window = {[] {}, record_and_close};

linear_bitmap as_bitmap(const colour_image& colours) {
    linear_bitmap bitmap{};
    for (int y = 0; y < menu_picture_height; ++y)
        for (int x = 0; x < menu_picture_width; ++x)
            bitmap.bytes[y * linear_line_bytes + x / 4] |=
                static_cast<std::uint8_t>(colours[colour_index(x, y)] << (6 - 2 * (x % 4)));
    return bitmap;
}

// The frames of one transition as the transitions module draws them from a cleared screen, at the menu's
// step and pace.
std::vector<screen_image> frames_of(const linear_bitmap& picture, int kind, int variant) {
    reset_pump();
    reset_transitions();
    presented.clear();
    clear_screen();
    set_transition_step(8);
    set_transition_delay(1);
    set_transition_kind(kind);
    plug_window(&recording_window);
    run_transition(picture, variant);
    plug_window(nullptr);
    reset_pump();
    return presented;
}

TEST_F(MainMenu, ShowsThroughTheTransitionTheGamesRandomNumbersPick) {
    // The first random number mod 5 picks the row, the second the variant: mod 2 in the splits' row, mod 4
    // in the others. Every row is tried with the second number at each remainder mod 4.
    const int kinds[5] = {6, 1, 3, 7, 0};
    const int variants[5][4] = {{4, 8, 1, 2}, {1, 2}, {4, 8, 1, 2}, {6, 10, 5, 9}, {4, 8, 1, 2}};
    std::uint32_t seed_for[5][4] = {};
    int wanted = 20;
    for (std::uint32_t seed = 1; wanted > 0; ++seed) {
        std::uint32_t x = seed;
        const int row = random_after(x) % 5;
        const int remainder = random_after(x) % 4;
        if (seed_for[row][remainder] == 0) {
            seed_for[row][remainder] = seed;
            --wanted;
        }
    }
    const linear_bitmap picture = as_bitmap(menu);
    for (int row = 0; row < 5; ++row)
        for (int remainder = 0; remainder < 4; ++remainder) {
            const int kind = kinds[row], variant = variants[row][row == 1 ? remainder % 2 : remainder];
            SCOPED_TRACE("kind " + std::to_string(kind) + " variant " + std::to_string(variant) + ", second number " +
                         std::to_string(remainder) + " mod 4");
            const std::vector<screen_image> expected = frames_of(picture, kind, variant);
            ASSERT_GT(expected.size(), 2u);

            start_clean();
            game.random_seed = seed_for[row][remainder];
            presented.clear();
            plug_window(&recording_window);
            char error[load_error_capacity] = "";
            EXPECT_EQ(main_menu(volume, error, sizeof error), 0) << error;
            plug_window(nullptr);
            EXPECT_EQ(game.random_seed, seed_after_draws(seed_for[row][remainder], 2));
            ASSERT_GE(presented.size(), expected.size());
            for (std::size_t f = 0; f < expected.size(); ++f)
                ASSERT_TRUE(presented[f] == expected[f]) << "frame " << f << " of " << expected.size();
        }
}

TEST_F(MainMenu, AMissingPictureFailsWithTheReadersMessage) {
    std::filesystem::remove(folder / "QUIL1.CF2");
    char error[load_error_capacity] = "";
    EXPECT_EQ(play({}, error, sizeof error), -1);
    EXPECT_EQ(std::string(error), "can't open " + folder / "QUIL1.CF2");
    EXPECT_TRUE(player.seen.empty()) << "nothing waits";
}

}  // namespace

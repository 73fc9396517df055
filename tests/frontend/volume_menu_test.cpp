// volume_menu_test.cpp -- the volume menu's labels, keys and controller buttons, played through the pump
#include "frontend/volume_menu.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/screen_text.h"
#include "host/pump.h"
#include "input/controllers.h"
#include "input/dos_keyboard.h"
#include "input/input_state.h"
#include "input/key_queue.h"
#include "picture/text.h"
#include "support/test_files.h"
#include "support/virtual_pad.h"
#include "volume/volume_image.h"
#include "volume_kit/volume_kit.h"

namespace {

constexpr int item_column = 11;     // where the box of width 25 puts its items' text ...
constexpr int marker_column = 9;    // ... and the marker before the selected one
constexpr std::size_t inside_columns = 20;  // the box's inside right of the item column
constexpr int bright = 3;           // the selected item and the marker
constexpr int plain = 2;            // every other item
constexpr int max_idle_pumps = 50;  // pumps without a menu waiting before the player gives up and closes

// A kit volume 1, its texts changed first when the test asks, written to a fresh folder and loaded.
struct menu_volume {
    temp_folder folder;
    kit_volume kit = make_kit_volume(1);
    volume_image volume;

    // Puts `list` in the place of the kit's four strings "1)  ..." to "4)  ...".
    void replace_volume_list(const std::vector<std::string>& list) {
        auto first = std::find_if(kit.texts.begin(), kit.texts.end(),
                                  [](const std::string& text) { return text.rfind("1)  ", 0) == 0; });
        ASSERT_LE(first + 4, kit.texts.end());
        first = kit.texts.erase(first, first + 4);
        kit.texts.insert(first, list.begin(), list.end());
    }
    void load() {
        std::string error;
        ASSERT_EQ(write_kit_volume(kit, folder.path, error), 0) << error;
        char text[load_error_capacity];
        ASSERT_EQ(load_volume_image(volume, (folder / "QUIL1.EXE").c_str(), text, sizeof text), 0) << text;
    }
    ~menu_volume() {
        forget_volume_font();
        free_volume_image(volume);
    }
};

// The row of the box's title on the screen, -1 when it is not drawn.
int title_row() {
    for (int row = 0; row < text_rows; ++row)
        if (text_at(row, item_column, 17) == "CATACOMBS OF QUIL") return row;
    return -1;
}

// The items drawn, read with the lengths of the expected ones (each followed by blanks to the box's edge),
// then the row below them, which must hold no item.
std::vector<std::string> drawn_items(const std::vector<std::string>& expected) {
    std::vector<std::string> items;
    const int first = title_row() + 2;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        std::string text = text_at(first + static_cast<int>(i), item_column,
                                   static_cast<int>(std::max(expected[i].size(), inside_columns)));
        text.erase(text.find_last_not_of(' ') + 1);
        items.push_back(text);
    }
    items.push_back(text_at(first + static_cast<int>(expected.size()), item_column, 4));
    return items;
}

// The one item drawn bright with the marker before it while the others are plain and unmarked; -1 when the
// screen shows no such single item. Each item is told by its first four characters.
int highlighted_item(int count) {
    const int first = title_row() + 2;
    int found = -1;
    for (int i = 0; i < count; ++i) {
        const int colour = colour_at(first + i, item_column, 4);
        const int marker = colour_at(first + i, marker_column, 1);
        if (colour == bright && marker == bright) {
            if (found != -1) return -1;
            found = i;
        } else if (colour != plain || marker != -1) {
            return -1;
        }
    }
    return found;
}

// The player at the window. While a menu waits for a key (menu_input set), each pump brings the next press
// (a typed code, or 0 and a scan code) and notes the item highlighted then; after the last press the window
// is closed, noting whether the row meant it. A menu that never waits with menu_input set is closed too.
struct key_player {
    std::vector<std::vector<int>> presses;
    bool close_after = false;
    int item_count = 0;
    std::size_t pressed = 0;
    std::vector<int> highlighted;
    bool waited_after_last = false;
    int idle_pumps = 0;
};
key_player player;

void drain_player_keys() {
    if (!input_mode.menu_input) {
        if (++player.idle_pumps > max_idle_pumps) request_quit();
        return;
    }
    if (player.pressed < player.presses.size()) {
        player.highlighted.push_back(highlighted_item(player.item_count));
        for (int code : player.presses[player.pressed]) push_key(code);
        ++player.pressed;
    } else {
        if (!player.close_after) player.waited_after_last = true;
        request_quit();
    }
}

present_outcome present_nothing() { return present_outcome::still; }
const window_pump key_window = {drain_player_keys, present_nothing};

void play_keys(const std::vector<std::vector<int>>& presses, bool close_after, int item_count) {
    player = {};
    player.presses = presses;
    player.close_after = close_after;
    player.item_count = item_count;
    plug_window(&key_window);
}

class VolumeMenu : public testing::Test {
protected:
    void SetUp() override {
        reset_input_state();
        clear_key_queue();
        cga_palette_state = {};
    }
    void TearDown() override {
        reset_input_state();
        clear_key_queue();
        cga_palette_state = {};
    }
};

TEST_F(VolumeMenu, LabelsComeFromTheVolumeListOrAreMadeFromTheNumber) {
    const std::string long_title = "4)  A LONG TITLE OF THE LAST GATE";
    struct row {
        const char* why;
        bool replace;
        std::vector<std::string> list;  // what stands in place of the kit's "1)  " to "4)  " strings
        std::vector<std::string> labels;
    } rows[] = {
        {"the kit's own list", false, {},
         {"1)  THE OUTER HALLS", "2)  THE SUNKEN WELLS", "3)  THE GLASS VAULTS", "4)  THE LAST GATE"}},
        {"no string begins 1)  : the others are not looked for", true,
         {"2)  THE SUNKEN WELLS", "3)  THE GLASS VAULTS", "4)  THE LAST GATE"},
         {"1)  VOLUME 1", "2)  VOLUME 2", "3)  VOLUME 3", "4)  VOLUME 4"}},
        {"each string stands for its place in the list; a long one is cut to 23", true,
         {"1)  FIRST", "2)  SECOND", "2)  AGAIN", long_title},
         {"1)  FIRST", "2)  SECOND", "3)  VOLUME 3", long_title.substr(0, 23)}},
    };
    const bool all[volume_menu_volumes] = {true, true, true, true};
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        menu_volume menu;
        if (r.replace) menu.replace_volume_list(r.list);
        menu.load();
        reset_pump();
        cga_palette_state.number = 1;
        cga_palette_state.bright = 1;
        play_keys({}, true, 5);

        EXPECT_EQ(volume_menu(menu.volume, all, 1), 0);
        EXPECT_EQ(cga_palette_state.number, 0);
        EXPECT_EQ(cga_palette_state.bright, 0);
        ASSERT_NE(title_row(), -1);
        EXPECT_EQ(colour_at(title_row(), item_column, 17), bright);
        std::vector<std::string> expected = r.labels;
        expected.push_back("QUIT");
        std::vector<std::string> drawn = expected;
        drawn.push_back("    ");
        EXPECT_EQ(drawn_items(expected), drawn);
        EXPECT_EQ(highlighted_item(5), 0);
    }
}

// Volumes 2 and 4 present; the kit's labels. Each row is one visit to the menu.
TEST_F(VolumeMenu, KeysMoveChooseAndQuit) {
    constexpr int enter = 13, space = 32, esc = 27;  // typed codes; the arrows come as 0 and a scan code
    constexpr int up = dos_up, down = dos_down, left = dos_left, right = dos_right;
    struct row {
        const char* why;
        int preselected;
        std::vector<int> typed_before;  // waiting in the queue as the menu opens
        std::vector<std::vector<int>> presses;
        bool close_after;
        std::vector<int> highlighted;  // at each press
        int result;
    } rows[] = {
        {"3 names a missing volume and does nothing; 4 chooses", 2, {}, {{'3'}, {'4'}}, false, {0, 0}, 4},
        {"Up on the first item selects QUIT, which Enter takes", 2, {}, {{0, up}, {enter}}, false, {0, 2}, 0},
        {"Down on QUIT selects the first item; Space takes it", 2, {}, {{0, up}, {0, down}, {space}}, false,
         {0, 2, 0}, 2},
        {"Down moves to the next volume", 2, {}, {{0, down}, {enter}}, false, {0, 1}, 4},
        {"a preselected volume that is present starts selected", 4, {}, {{enter}}, false, {1}, 4},
        {"a preselected volume that is not present leaves the first selected", 3, {}, {{enter}}, false, {0}, 2},
        {"other arrows, letters and missing volumes do nothing", 2, {},
         {{0, left}, {'x'}, {0, right}, {'1'}, {0, dos_f1}, {enter}}, false, {0, 0, 0, 0, 0, 0}, 2},
        {"Q quits", 4, {}, {{'Q'}}, false, {1}, 0},
        {"q quits", 4, {}, {{'q'}}, false, {1}, 0},
        {"Esc quits", 4, {}, {{esc}}, false, {1}, 0},
        {"keys typed before the menu showed are dropped", 2, {'4', 0, down}, {{enter}}, false, {0}, 2},
        {"closing the window quits", 4, {}, {}, true, {}, 0},
        {"closing the window after a move quits", 2, {}, {{0, down}}, true, {0}, 0},
    };
    menu_volume menu;
    menu.load();
    const bool present[volume_menu_volumes] = {false, true, false, true};
    const std::vector<std::string> items = {"2)  THE SUNKEN WELLS", "4)  THE LAST GATE", "QUIT"};
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        reset_pump();
        clear_key_queue();
        for (int code : r.typed_before) push_key(code);
        play_keys(r.presses, r.close_after, 3);

        EXPECT_EQ(volume_menu(menu.volume, present, r.preselected), r.result);
        EXPECT_EQ(player.pressed, r.presses.size());
        EXPECT_FALSE(player.waited_after_last) << "the last key decides";
        EXPECT_EQ(player.highlighted, r.highlighted);
        EXPECT_FALSE(input_mode.menu_input) << "cleared as the menu returns";
        std::vector<std::string> drawn = items;
        drawn.push_back("    ");
        EXPECT_EQ(drawn_items(items), drawn);
        EXPECT_EQ(quit_requested(), r.close_after);
    }
}

class VolumeMenuPad : public VolumeMenu {
protected:
    menu_volume menu;
    temp_folder controller_folder;  // no mappings file

    void SetUp() override {
        VolumeMenu::SetUp();
        attach_virtual_pad("Menu pad");
        if (IsSkipped() || HasFatalFailure()) return;
        testing::internal::CaptureStdout();
        open_controllers(controller_folder.path.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "controller: Menu pad\n");
        menu.load();
    }
    void TearDown() override {
        close_controllers();
        detach_virtual_pad();
        VolumeMenu::TearDown();
    }
};

// All four volumes present. In the menu the D-pad and the stick type the arrows, A and START Enter, B and
// BACK Esc.
TEST_F(VolumeMenuPad, DPadAndStickMoveAAndStartChooseBAndBackLeave) {
    const SDL_GameControllerButton up = SDL_CONTROLLER_BUTTON_DPAD_UP, down = SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                   a = SDL_CONTROLLER_BUTTON_A, b = SDL_CONTROLLER_BUTTON_B,
                                   start = SDL_CONTROLLER_BUTTON_START, back = SDL_CONTROLLER_BUTTON_BACK;
    struct row {
        const char* why;
        int preselected;
        std::vector<pad_step> steps;
        int result;
    } rows[] = {
        {"D-pad down, then A", 1, {hold(down), let_go(down), hold(a)}, 2},
        {"D-pad up past QUIT to the last volume, then START", 1,
         {hold(up), let_go(up), hold(up), let_go(up), hold(start)}, 4},
        {"the stick pushed down twice, then A", 1,
         {stick_y(32767), stick_y(0), stick_y(32767), stick_y(0), hold(a)}, 3},
        {"the stick pushed up, then A", 3, {stick_y(-32768), stick_y(0), hold(a)}, 2},
        {"B leaves wherever the selection is", 2, {hold(down), let_go(down), hold(b)}, 0},
        {"BACK leaves", 2, {hold(back)}, 0},
    };
    const bool all[volume_menu_volumes] = {true, true, true, true};
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        reset_pump();
        clear_key_queue();
        pad_player_now = {};
        pad_player_now.steps = r.steps;
        pad_player_now.waiting = &input_mode.menu_input;
        plug_window(&pad_window);

        EXPECT_EQ(volume_menu(menu.volume, all, r.preselected), r.result);
        EXPECT_EQ(pad_player_now.applied, r.steps.size());
        EXPECT_FALSE(pad_player_now.waited_after_last) << "the last change decides";
        EXPECT_FALSE(quit_requested());
        EXPECT_FALSE(input_mode.menu_input);

        // Everything let go, and seen so, before the next row.
        let_go_of_pad(r.steps);
        pump_and_present();
        plug_window(nullptr);
    }
}

}  // namespace

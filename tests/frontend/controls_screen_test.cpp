// controls_screen_test.cpp -- the Controls screen played with raw keys and controller inputs through the pump
#include "frontend/controls_screen.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/screen_text.h"
#include "host/pump.h"
#include "host/screenshots.h"
#include "input/bindings.h"
#include "input/capture_queue.h"
#include "input/controllers.h"
#include "input/input_state.h"
#include "input/key_events.h"
#include "input/key_queue.h"
#include "input/pad_input.h"
#include "input/scancodes.h"
#include "picture/builtin_font.h"
#include "picture/cga_screen.h"
#include "picture/text.h"
#include "settings/ini_rewrite.h"
#include "support/test_files.h"
#include "support/virtual_pad.h"
#include "volume/volume_image.h"
#include "volume_kit/volume_kit.h"

namespace {

// Plays controls_screen() with a scripted player plugged in as its window: while the screen
// captures input, each pump copies the CGA screen and then delivers one press. After the run, the
// tests put a kept copy back with show() and read its text, colours and marker, and they check the
// binding tables and the settings file. The bindings, input state, palette and settings path are
// globals, so the fixture resets them around each test and play() starts the player afresh. A
// second fixture sends its input through an SDL virtual pad instead.
constexpr int max_idle_pumps = 50;  // pumps without the screen waiting before the player closes the window
// Colour numbers of the screen's two-bit pixels. The colour strings in the table of actions use
// the same numbers as digits, so "3221" reads bright, plain, plain, dim.
constexpr int dim = 1, plain = 2, bright = 3;

constexpr int first_action_row = 3;
// Text columns of the two key slots and the two button slots. A slot is 7 cells wide with its
// marker in the cell before it: the first fills columns 9 to 15, and column 16 is the marker cell
// of the second.
constexpr int slot_columns[4] = {9, 17, 25, 33};
// These count selections, not text rows. Actions 0 to 14 are drawn on text rows 3 to 17, row 18
// stays free, and selections 15 and 16 are drawn on text rows 19 and 20.
constexpr int reset_row = 15, done_row = 16;  // the selection's rows below the fifteen actions
// The screen's text rows of RESET TO DEFAULTS and DONE, and of the two help lines and the note on the stick.
constexpr int reset_text_row = 19, done_text_row = 20, help_row = 22;

// Keys with no name, which a slot never takes.
constexpr int scancode_f4 = scancode_f1 + 3;
constexpr int scancode_f11 = scancode_f1 + 10;
constexpr int scancode_kp_equals = 103;
// Letter scancodes follow one another in the alphabet's order, so J lies nine after scancode_a.
constexpr int scancode_j = scancode_a + 'J' - 'A';
constexpr int scancode_k = scancode_a + 'K' - 'A';
constexpr int scancode_s = scancode_a + 'S' - 'A';
constexpr int scancode_f2 = scancode_f1 + 1;

// One raw press as the window or a controller delivers it.
struct press {
    // Either captured_keyboard, and code is a scancode, or captured_controller, and code is an
    // input number for pad_bit().
    int kind;
    int code;
};
constexpr press key(int scancode) { return {captured_keyboard, scancode}; }
constexpr press pad(int input) { return {captured_controller, input}; }
const press up = key(scancode_up), down = key(scancode_down), left = key(scancode_left),
            right = key(scancode_right), enter = key(scancode_return), esc = key(scancode_escape);

using screen_copy = std::array<std::uint8_t, cga_bytes>;

// The player at the window. While capture is on, each pump brings the next press through the input layer's
// own handlers (a key press and release, or a controller word with the input down and then up) and keeps the
// screen as it stood then; after the last press the window is closed, noting that the screen still waited.
struct capture_player {
    std::vector<press> presses;
    // Index of the next press to deliver; it equals presses.size() once all have been taken.
    std::size_t pressed = 0;
    std::vector<screen_copy> seen;  // the screen at each press
    // Set when the screen still captures input with no press left. A test that expects the last
    // press to leave the screen wants it false; one that closes the window wants it true.
    bool waited_after_last = false;
    int idle_pumps = 0;
};
// A global because drain_player() takes no arguments. Its fields keep their values after play()
// returns, and the tests read them then.
capture_player player;

void drain_player() {
    // A screen that has stopped capturing but does not return would hang the test, so the 51st
    // such pump asks to quit. The count runs over the whole play and does not start again when
    // capture comes back.
    if (!input_mode.capture_input) {
        if (++player.idle_pumps > max_idle_pumps) request_quit();
        return;
    }
    // Reached only if the screen asks for input once more after the last press; a screen that the
    // last press left does not get here.
    if (player.pressed == player.presses.size()) {
        player.waited_after_last = true;
        request_quit();
        return;
    }
    // The copy is made before the press is delivered, so seen[i] shows the effect of the presses
    // before i. With {down, esc}, seen[0] is the screen as first drawn and seen[1] has the
    // selection moved. To see what the last interesting press did, a test must add one more press,
    // usually Esc, and look at seen.back().
    screen_copy now;
    std::memcpy(now.data(), cga_screen, cga_bytes);
    player.seen.push_back(now);
    const press& p = player.presses[player.pressed++];
    if (p.kind == captured_keyboard) {
        // Press and release come in the same pump, so no key is still held when the next press
        // arrives.
        handle_key_event(true, p.code, false);
        handle_key_event(false, p.code, false);
    } else {
        handle_pad_state(pad_bit(p.code));
        handle_pad_state(0);
    }
}

// Nothing has to reach a display, because the tests read cga_screen directly.
present_outcome present_nothing() { return present_outcome::still; }
const window_pump capture_window = {drain_player, present_nothing};

// Puts a kept screen back, for the screen-reading helpers.
void show(const screen_copy& screen) { std::memcpy(cga_screen, screen.data(), cga_bytes); }

// The marker ">" of the built-in font in colour 3 fills the cell.
bool marker_at(int row, int column) {
    const std::uint8_t* glyph = builtin_glyph('>');
    for (int line = 0; line < glyph_rows; ++line)
        for (int x = 0; x < 8; ++x) {
            // The top bit of a glyph row is its leftmost pixel.
            const bool set = (glyph[line] & (0x80 >> x)) != 0;
            const int pixel = screen_pixel(column * 8 + x, row * 8 + line);
            // Clear bits must be colour 0 too, so a marker drawn over the remains of another
            // character, or in another colour, does not count.
            if (pixel != (set ? bright : 0)) return false;
        }
    return true;
}

bool blank_at(int row, int column) { return colour_at(row, column, 1) == -1; }

// Where the one marker shows: an action row and its column, or a bottom row with column -1. {-2, -2} when
// no marker or more than one shows, or a marker cell holds something else.
struct place {
    int row;
    int column;
    bool operator==(const place&) const = default;
};
// Lets gtest print both places in readable form when a comparison fails.
std::ostream& operator<<(std::ostream& out, const place& p) { return out << "(" << p.row << ", " << p.column << ")"; }

// Looks at each cell where a marker may stand and turns its text position into a selection. A
// marker at text row 5, column 16 gives {2, 1}: row 5 - 3 = 2, and column 16 lies just before the
// second slot's 17. The scan goes on after a find, so that a marker left behind at the old
// selection is counted as well.
place marked_place() {
    place found = {-2, -2};
    int count = 0;
    for (int row = 0; row < action_count; ++row)
        for (int column = 0; column < 4; ++column) {
            const int r = first_action_row + row, c = slot_columns[column] - 1;
            if (marker_at(r, c)) {
                found = {row, column};
                ++count;
            } else if (!blank_at(r, c)) {
                return {-2, -2};
            }
        }
    // The bottom rows have one marker cell each, in column 0, because their text starts in column
    // 1.
    for (int row : {reset_row, done_row}) {
        const int r = row == reset_row ? reset_text_row : done_text_row;
        if (marker_at(r, 0)) {
            found = {row, -1};
            ++count;
        } else if (!blank_at(r, 0)) {
            return {-2, -2};
        }
    }
    return count == 1 ? found : place{-2, -2};
}

// The text must not be longer than width: the subtraction is unsigned and would wrap to a huge
// count. padded("J", 7) is J and six blanks, which also checks that a longer old name has been
// overwritten.
std::string padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

// The body of the [keys] section as the screen stores it for the default bindings: one line for
// each action in table order, with "-" for an empty slot. The file's names differ from the drawn
// ones, such as quick_save for Q.SAVE.
const char* const default_keys_text =
    "left = LEFT, LALT\nright = RIGHT, LCTRL\njump = SPACE, -\nfire = LSHIFT, -\nuse = ENTER, KPENTER\n"
    "menu = ESC, -\nsave = S, -\nrestore = R, -\nquit = Q, -\npause = F5, -\nsound = F1, -\ngive_up = F6, -\n"
    "quick_save = F7, -\nquick_load = F9, -\nrewind = BKSP, -\n";
// The same for the [pad] section. Some tests replace single lines in a copy of it, so the strings
// they search for must match this text to the letter.
const char* const default_pad_text =
    "left = D-LEFT, -\nright = D-RIGHT, -\njump = A, -\nfire = X, -\nuse = B, Y\nmenu = START, -\n"
    "save = LB, -\nrestore = RB, -\nquit = BACK, -\npause = -, -\nsound = -, -\ngive_up = -, -\n"
    "quick_save = R3, -\nquick_load = L3, -\nrewind = LT, -\n";

class ControlsScreen : public testing::Test {
protected:
    temp_folder folder;
    volume_image volume = {};
    std::string settings_file;
    // Copies of the global binding tables taken in SetUp, against which a test sees what the
    // screen changed.
    int default_keys[action_count][binding_slots] = {};
    int default_pads[action_count][binding_slots] = {};

    void SetUp() override {
        reset_input_state();
        clear_key_queue();
        cga_palette_state = {};
        plug_binding_settings();
        std::string error;
        ASSERT_EQ(write_kit_volume(make_kit_volume(1), folder.path, error), 0) << error;
        char text[load_error_capacity];
        ASSERT_EQ(load_volume_image(volume, (folder / "QUIL1.EXE").c_str(), text, sizeof text), 0) << text;
        settings_file = folder / "quil.ini";
        set_ini_path(settings_file.c_str());
        // The copies stand for the defaults, so they are taken after the resets above and before a
        // press can change a binding.
        std::memcpy(default_keys, key_bindings, sizeof default_keys);
        std::memcpy(default_pads, pad_bindings, sizeof default_pads);
    }
    // The next test in this process shares these globals, so they are put back here. gtest also
    // calls this after a fatal failure in SetUp, when volume may still be as empty as it was
    // initialised.
    void TearDown() override {
        plug_window(nullptr);
        set_ini_path("");
        reset_input_state();
        clear_key_queue();
        cga_palette_state = {};
        forget_volume_font();
        free_volume_image(volume);
    }

    // Runs the screen with the presses; the result of storing the bindings.
    int play(const std::vector<press>& presses) {
        // Several tests call this in a loop, and a row that closed the window leaves its quit
        // request behind. Pump and player therefore start afresh each time; the bindings do not,
        // so a row that needs the defaults calls reset_bindings() first.
        reset_pump();
        player = {};
        player.presses = presses;
        plug_window(&capture_window);
        const int result = controls_screen(volume);
        plug_window(nullptr);
        return result;
    }

    // Every press was taken, the last one left the screen, and capture is off again.
    void expect_left_by_last_press() {
        // The two checks pin the exit from both sides: a screen that leaves too early has presses
        // left over, and one that leaves too late sets waited_after_last.
        EXPECT_EQ(player.pressed, player.presses.size());
        EXPECT_FALSE(player.waited_after_last) << "the last press should have left the screen";
        EXPECT_FALSE(quit_requested());
        EXPECT_FALSE(input_mode.capture_input);
    }

    bool bindings_are_defaults() {
        // Both tables are compared whole, so a change of keys that also disturbs a button is
        // noticed.
        return std::memcmp(default_keys, key_bindings, sizeof default_keys) == 0 &&
               std::memcmp(default_pads, pad_bindings, sizeof default_pads) == 0;
    }
};

TEST_F(ControlsScreen, DrawsTheTableHeadingsAndHelpInTheSecondPalette) {
    // SetUp leaves the palette at zero, so it is set to something else here; otherwise the test
    // would pass even if the screen never chose its palette.
    cga_palette_state.number = 1;
    cga_palette_state.bright = 1;
    ASSERT_EQ(play({esc}), 0);
    expect_left_by_last_press();
    EXPECT_EQ(cga_palette_state.number, 0);
    EXPECT_EQ(cga_palette_state.bright, 0);
    // The single copy was taken before Esc was delivered, so it is the screen as first drawn.
    ASSERT_EQ(player.seen.size(), 1u);
    show(player.seen[0]);

    struct text_row {
        int row, column;
        const char* text;
        int colour;
    } texts[] = {
        {0, 16, "CONTROLS", plain},
        {2, 1, "ACTION", dim},
        {2, 9, "KEYBOARD", dim},
        {2, 25, "CONTROLLER", dim},
        {reset_text_row, 1, "RESET TO DEFAULTS", plain},
        {done_text_row, 1, "DONE", plain},
        {help_row, 1, "ENTER OR A: CHANGE   DEL OR X: CLEAR  ", dim},
        {help_row + 1, 1, "ESC OR B: DONE                        ", dim},
        {help_row + 2, 1, "THE LEFT STICK ALWAYS WALKS.", dim},
    };
    // The length of the text sets the width of both checks, so the trailing blanks in the help
    // lines are compared too. They fill the line to 38 cells, the width that the longer or shorter
    // help of a waiting slot also has to cover.
    for (const text_row& t : texts) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(text_at(t.row, t.column, static_cast<int>(std::strlen(t.text))), t.text);
        EXPECT_EQ(colour_at(t.row, t.column, static_cast<int>(std::strlen(t.text))), t.colour);
    }

    // Each action: its name, then key 1, key 2, button 1, button 2 padded to 7, and their colours (the first
    // slot is selected; empty slots and menu's fixed ones are dim).
    struct action_row {
        const char* name;
        const char* slots[4];
        const char* colours;
    } actions[] = {
        {"LEFT", {"LEFT", "LALT", "D-LEFT", "-"}, "3221"},
        {"RIGHT", {"RIGHT", "LCTRL", "D-RIGHT", "-"}, "2221"},
        {"JUMP", {"SPACE", "-", "A", "-"}, "2121"},
        {"FIRE", {"LSHIFT", "-", "X", "-"}, "2121"},
        {"USE", {"ENTER", "KPENTER", "B", "Y"}, "2222"},
        {"MENU", {"ESC", "-", "START", "-"}, "1111"},
        {"SAVE", {"S", "-", "LB", "-"}, "2121"},
        {"RESTORE", {"R", "-", "RB", "-"}, "2121"},
        {"QUIT", {"Q", "-", "BACK", "-"}, "2121"},
        {"PAUSE", {"F5", "-", "-", "-"}, "2111"},
        {"SOUND", {"F1", "-", "-", "-"}, "2111"},
        {"GIVE UP", {"F6", "-", "-", "-"}, "2111"},
        {"Q.SAVE", {"F7", "-", "R3", "-"}, "2121"},
        {"Q.LOAD", {"F9", "-", "L3", "-"}, "2121"},
        {"REWIND", {"BKSP", "-", "LT", "-"}, "2121"},
    };
    for (int a = 0; a < action_count; ++a) {
        const action_row& r = actions[a];
        SCOPED_TRACE(r.name);
        const int row = first_action_row + a;
        EXPECT_EQ(text_at(row, 1, static_cast<int>(std::strlen(r.name))), r.name);
        EXPECT_EQ(colour_at(row, 1, static_cast<int>(std::strlen(r.name))), a == 0 ? bright : plain);
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(text_at(row, slot_columns[column], 7), padded(r.slots[column], 7)) << column;
            // The digit character becomes a colour number: '3' - '0' is 3, bright.
            EXPECT_EQ(colour_at(row, slot_columns[column], 7), r.colours[column] - '0') << column;
        }
    }
    EXPECT_EQ(marked_place(), (place{0, 0}));
    // marked_place() works from slot_columns; this checks the marker against a plain column
    // number, one before the 9 where the first slot's text starts.
    EXPECT_TRUE(marker_at(first_action_row, 8));
}

TEST_F(ControlsScreen, ArrowsDPadAndStickMoveTheSelectionAndWrap) {
    // Each row starts at the first action's first key, as play() opens the screen anew. There are
    // 17 selections, 0 to 16, so sixteen times Down ends on DONE and one Up from 0 wraps there. In
    // the row that keeps the column, Right selects column 1, Up goes to DONE, the sideways presses
    // there and on RESET change nothing, and the last Down wraps to {0, 1}.
    struct row {
        const char* why;
        std::vector<press> moves;
        place marked;
    } rows[] = {
        {"Down moves to the next action", {down}, {1, 0}},
        {"Up from the first action goes to DONE", {up}, {done_row, -1}},
        {"Up twice reaches RESET TO DEFAULTS", {up, up}, {reset_row, -1}},
        {"Down from DONE goes to the first action", {up, down}, {0, 0}},
        {"Down sixteen times reaches DONE", std::vector<press>(16, down), {done_row, -1}},
        {"Right moves to the second key, then to the buttons", {right, right}, {0, 2}},
        {"Right from the last button wraps to the first key", {right, right, right, right}, {0, 0}},
        {"Left from the first key wraps to the last button", {left}, {0, 3}},
        {"Left and Right on the bottom rows keep the column", {right, up, left, left, up, right, down, down},
         {0, 1}},
        {"the D-pad moves", {pad(pad_d_down), pad(pad_d_right), pad(pad_d_up), pad(pad_d_left), pad(pad_d_left)},
         {0, 3}},
        {"the stick moves", {pad(pad_stick_down), pad(pad_stick_down), pad(pad_stick_right), pad(pad_stick_up)},
         {1, 1}},
        {"other keys and buttons do nothing", {key(scancode_j), key(scancode_f11), pad(pad_y), pad(pad_lb)},
         {0, 0}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        std::vector<press> presses = r.moves;
        presses.push_back(esc);
        EXPECT_EQ(play(presses), 0);
        expect_left_by_last_press();
        ASSERT_EQ(player.seen.size(), presses.size());
        show(player.seen.back());
        EXPECT_EQ(marked_place(), r.marked);
        // The name of the selected action is bright, the bottom rows likewise.
        for (int a = 0; a < action_count; ++a)
            EXPECT_EQ(colour_at(first_action_row + a, 1, 4), a == r.marked.row ? bright : plain) << a;
        // When a bottom row is selected, marked.row is 15 or 16, which matches no action, so the
        // loop above wants all action names plain.
        EXPECT_EQ(colour_at(reset_text_row, 1, 5), r.marked.row == reset_row ? bright : plain);
        EXPECT_EQ(colour_at(done_text_row, 1, 4), r.marked.row == done_row ? bright : plain);
        // Moving about, and pressing what the browsing screen ignores, must leave the bindings
        // alone.
        EXPECT_TRUE(bindings_are_defaults());
    }
}

// A slot takes the next key with a name (in a key column) or the next button 0-15 (in a button column); a key
// or button is kept in one slot only.
TEST_F(ControlsScreen, AChosenSlotTakesTheNextNamedKeyOrButton) {
    struct row {
        const char* why;
        // Presses that a waiting slot passes over stand in the list too. In the keypad Enter row,
        // F11, F4, keypad =, A and LB come before K, and only K may end up in the slot.
        std::vector<press> presses;  // Esc leaves after them
        int action;
        bool button;
        int slot;
        int value;
        int emptied_action;          // the action that lost the key or button, -1 none
        int emptied_slot;
    } rows[] = {
        {"Enter on jump's first key, then J", {down, down, enter, key(scancode_j)}, action_jump, false, 0,
         scancode_j, -1, 0},
        {"Space chooses too; S moves from save", {down, down, right, key(scancode_space), key(scancode_s)},
         action_jump, false, 1, scancode_s, action_save, 0},
        {"keypad Enter chooses; keys without a name and buttons are passed over",
         {down, down, key(scancode_kp_enter), key(scancode_f11), key(scancode_f4), key(scancode_kp_equals),
          pad(pad_a), pad(pad_lb), key(scancode_k)},
         action_jump, false, 0, scancode_k, -1, 0},
        {"A chooses a button slot; keys and the stick are passed over, Y moves from use",
         {down, down, right, right, pad(pad_a), key(scancode_j), pad(pad_stick_left), pad(pad_y)}, action_jump,
         true, 0, pad_y, action_use, 1},
        {"the second button of fire takes LT", {down, down, down, left, pad(pad_a), pad(pad_lt)}, action_fire,
         true, 1, pad_lt, -1, 0},
        {"Enter is a key like any other once the slot waits", {down, enter, enter}, action_right, false, 0,
         scancode_return, action_use, 0},
        {"menu's second key can be changed", {down, down, down, down, down, right, enter, key(scancode_f2)},
         action_menu, false, 1, scancode_f2, -1, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        // The bindings outlive a play, and each row names the action that loses its key by the
        // defaults, such as save losing S, so each row has to start from them.
        reset_bindings();
        std::vector<press> presses = r.presses;
        presses.push_back(esc);
        EXPECT_EQ(play(presses), 0);
        expect_left_by_last_press();
        // Both tables have the same type, so one reference serves key rows and button rows alike.
        int(&table)[action_count][binding_slots] = r.button ? pad_bindings : key_bindings;
        EXPECT_EQ(table[r.action][r.slot], r.value);
        if (r.emptied_action >= 0) {
            // An empty key slot holds 0, but an empty button slot holds -1, because buttons are
            // numbered from 0.
            EXPECT_EQ(table[r.emptied_action][r.emptied_slot], r.button ? -1 : 0);
        }
        // The browse screen is back, showing the new name in the slot, still selected.
        show(player.seen.back());
        // The button slots are columns 2 and 3 of the selection: fire's second button is 2 + 1 =
        // 3.
        EXPECT_EQ(marked_place(), (place{r.action, (r.button ? 2 : 0) + r.slot}));
        EXPECT_EQ(text_at(help_row, 1, 38), "ENTER OR A: CHANGE   DEL OR X: CLEAR  ");
        EXPECT_EQ(text_at(help_row + 1, 1, 38), padded("ESC OR B: DONE", 38));
    }
    // What the slot shows after J went into jump's first key.
    reset_bindings();
    EXPECT_EQ(play({down, down, enter, key(scancode_j), esc}), 0);
    show(player.seen.back());
    EXPECT_EQ(text_at(first_action_row + action_jump, 9, 7), padded("J", 7));
    EXPECT_EQ(colour_at(first_action_row + action_jump, 9, 7), bright);
}

TEST_F(ControlsScreen, AWaitingSlotShowsTheQuestionAndItsHelp) {
    struct row {
        const char* why;
        std::vector<press> presses;  // the last one is answered while the slot waits
        int column;
        const char* prompt;
        // The prompt starts in column 1 and the action's name follows it. "PRESS A KEY FOR " has
        // 16 characters, so the name starts in column 17; the button prompt has 19, so it starts
        // in column 20.
        int name_column;
    } rows[] = {
        {"a key", {down, down, enter, key(scancode_j)}, 0, "PRESS A KEY FOR ", 17},
        {"a button", {down, down, right, right, right, pad(pad_a), pad(pad_y)}, 3, "PRESS A BUTTON FOR ", 20},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        std::vector<press> presses = r.presses;
        presses.push_back(esc);
        EXPECT_EQ(play(presses), 0);
        expect_left_by_last_press();
        ASSERT_GE(player.seen.size(), 2u);
        // The last copy belongs to Esc, when the slot is already filled. The one before it was
        // taken just before the answer was delivered, so it still shows the question.
        show(player.seen[player.seen.size() - 2]);
        const int row = first_action_row + action_jump;
        EXPECT_EQ(text_at(row, slot_columns[r.column], 7), padded("?", 7));
        EXPECT_EQ(colour_at(row, slot_columns[r.column], 7), bright);
        EXPECT_EQ(marked_place(), (place{action_jump, r.column}));
        EXPECT_EQ(colour_at(row, 1, 4), bright);
        EXPECT_EQ(colour_at(reset_text_row, 1, 17), plain);
        EXPECT_EQ(colour_at(done_text_row, 1, 4), plain);
        const int prompt_length = static_cast<int>(std::strlen(r.prompt));
        EXPECT_EQ(text_at(help_row, 1, prompt_length), r.prompt);
        EXPECT_EQ(colour_at(help_row, 1, prompt_length), dim);
        EXPECT_EQ(text_at(help_row, r.name_column, 4), "JUMP");
        EXPECT_EQ(colour_at(help_row, r.name_column, 4), bright);
        // The rest of the 38 cells must be blank, or the end of the browsing help would show
        // through. For the key prompt that is 38 - 16 - 4 = 18 cells, columns 21 to 38.
        EXPECT_EQ(text_at(help_row, r.name_column + 4, 38 - prompt_length - 4),
                  std::string(38 - prompt_length - 4, ' '));
        EXPECT_EQ(text_at(help_row + 1, 1, 38), padded("ESC OR START: CANCEL", 38));
        EXPECT_EQ(colour_at(help_row + 1, 1, 38), dim);
    }
}

TEST_F(ControlsScreen, EscAndStartCancelTheWaitAndTheScreenGoesOn) {
    struct row {
        const char* why;
        std::vector<press> presses;
    } rows[] = {
        {"Esc in a key column", {enter, esc}},
        {"START in a key column", {enter, pad(pad_start)}},
        {"Esc in a button column", {right, right, pad(pad_a), esc}},
        {"START in a button column", {right, right, enter, pad(pad_start)}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        std::vector<press> presses = r.presses;
        // If the slot were still waiting, Down would go to it and the selection would not move; if
        // the cancel had left the whole screen, presses would be left over.
        presses.push_back(down);  // the screen browses again ...
        presses.push_back(esc);   // ... and leaves
        EXPECT_EQ(play(presses), 0);
        expect_left_by_last_press();
        EXPECT_TRUE(bindings_are_defaults());
        show(player.seen.back());
        // Only the row is compared, because the rows of the table wait in different columns.
        EXPECT_EQ(marked_place().row, 1);
    }
}

TEST_F(ControlsScreen, ClearingEmptiesASlotButNeverMenusFixedOnes) {
    struct row {
        const char* why;
        std::vector<press> presses;  // Esc leaves after them
        int action;
        bool button;
        int slot;
        // What the slot must hold afterwards: no_key or no_button once cleared, or the old value
        // where menu's fixed slot refuses.
        int value;
    } rows[] = {
        {"Delete clears a key", {key(scancode_delete)}, action_left, false, 0, no_key},
        {"Backspace clears a key", {right, key(scancode_backspace)}, action_left, false, 1, no_key},
        {"X clears a button", {down, down, down, down, right, right, right, pad(pad_x)}, action_use, true, 1,
         no_button},
        {"Delete clears a button", {right, right, key(scancode_delete)}, action_left, true, 0, no_button},
        {"menu's first key cannot be cleared", {down, down, down, down, down, key(scancode_delete)}, action_menu,
         false, 0, scancode_escape},
        {"menu's first button cannot be cleared", {down, down, down, down, down, right, right, pad(pad_x)},
         action_menu, true, 0, pad_start},
        {"menu's first key cannot be changed: Enter waits for nothing",
         {down, down, down, down, down, enter, key(scancode_j)}, action_menu, false, 0, scancode_escape},
        {"menu's first button cannot be changed", {down, down, down, down, down, left, left, pad(pad_a), pad(pad_y)},
         action_menu, true, 0, pad_start},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        // The comparison at the end of the row is with the defaults, so what an earlier row
        // cleared has to be back first.
        reset_bindings();
        std::vector<press> presses = r.presses;
        presses.push_back(esc);
        EXPECT_EQ(play(presses), 0);
        expect_left_by_last_press();
        int(&table)[action_count][binding_slots] = r.button ? pad_bindings : key_bindings;
        EXPECT_EQ(table[r.action][r.slot], r.value);
        // Menu's fixed slots never wait for a key or button.
        for (const screen_copy& seen : player.seen) {
            // The kept copies are searched one by one because a question mark could come and go
            // between two presses and be missing from the last screen. It would stand in the first
            // cell of the slot.
            show(seen);
            EXPECT_NE(char_at(first_action_row + action_menu, slot_columns[0]), '?');
            EXPECT_NE(char_at(first_action_row + action_menu, slot_columns[2]), '?');
        }
        // Nothing else changed: the refused change took nobody's key or button.
        table[r.action][r.slot] = (r.button ? default_pads : default_keys)[r.action][r.slot];
        // The one slot the row is about was just set back by hand, so any difference that remains
        // is a change to some other slot.
        EXPECT_TRUE(bindings_are_defaults());
    }
    // A cleared slot shows "-" dim, its longer name overwritten.
    reset_bindings();
    // Four times Down reaches use and Right its second key. The Down after Delete moves the
    // selection away, since a selected slot would be drawn bright and not dim.
    EXPECT_EQ(play({down, down, down, down, right, key(scancode_delete), down, esc}), 0);
    show(player.seen.back());
    EXPECT_EQ(text_at(first_action_row + action_use, 17, 7), padded("-", 7));
    EXPECT_EQ(colour_at(first_action_row + action_use, 17, 7), dim);
}

TEST_F(ControlsScreen, LeavesByEscBStartBackOrDoneAndAlwaysStoresTheBindings) {
    struct row {
        const char* why;
        std::vector<press> presses;
        // If set, the list of presses runs out while the screen still captures input, and the
        // player closes the window.
        bool close_after;  // the window is closed while the screen waits
    } rows[] = {
        {"Esc", {esc}, false},
        {"B", {pad(pad_b)}, false},
        {"START", {pad(pad_start)}, false},
        {"BACK", {pad(pad_back)}, false},
        {"Enter on DONE", {up, enter}, false},
        {"A on DONE", {up, pad(pad_a)}, false},
        {"Space on DONE", {up, key(scancode_space)}, false},
        {"closing the window while it browses", {}, true},
        {"closing the window while a slot waits", {enter}, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        // Without the old file, what is read below can only have been written by this row's run.
        std::filesystem::remove(settings_file);
        // Closing the window counts as leaving too: the bindings are stored and the result is 0,
        // even while a slot waits.
        EXPECT_EQ(play(r.presses), 0);
        EXPECT_EQ(player.pressed, r.presses.size());
        EXPECT_EQ(player.waited_after_last, r.close_after);
        EXPECT_FALSE(input_mode.capture_input);
        EXPECT_EQ(read_text_file(settings_file),
                  std::string("[keys]\n") + default_keys_text + "\n[pad]\n" + default_pad_text);
        // The rows change no binding, yet each action is marked in keys_set once the screen has
        // stored them.
        for (int a = 0; a < action_count; ++a) EXPECT_TRUE(keys_set[a]) << a;
    }
}

TEST_F(ControlsScreen, ResetToDefaultsActsAtOnce) {
    // L3 belongs to quick_load by default, so the reset has to mend a button changed before the
    // screen opened as well as the key changed on it.
    assign_button(action_pause, 0, pad_l3);
    // Down twice selects jump, which takes J. Up four times then goes from row 2 over 1, 0 and
    // DONE to RESET TO DEFAULTS, where Enter acts; the last Down gives a selection change before
    // Esc.
    const std::vector<press> presses = {down, down, enter, key(scancode_j), up, up, up, up, enter, down, esc};
    EXPECT_EQ(play(presses), 0);
    expect_left_by_last_press();
    EXPECT_TRUE(bindings_are_defaults());
    // This copy is from while the screen was still open, so the default names must have been
    // redrawn before it was left.
    show(player.seen.back());
    EXPECT_EQ(text_at(first_action_row + action_jump, 9, 7), padded("SPACE", 7));
    EXPECT_EQ(text_at(first_action_row + action_pause, 25, 7), padded("-", 7));
    EXPECT_EQ(read_text_file(settings_file),
              std::string("[keys]\n") + default_keys_text + "\n[pad]\n" + default_pad_text);
}

// Only the binding lines change; every other line and comment stays where it was, and the missing ones join
// their sections.
TEST_F(ControlsScreen, RewritesOnlyTheBindingLinesOfTheSettingsFile) {
    // The file has two of the fifteen key lines, a comment behind one of them, and no [pad]
    // section at all.
    write_text_file(settings_file,
                    "; my settings\n"
                    "[game]\n"
                    "physics = classic ; I like it\n"
                    "\n"
                    "[keys]\n"
                    "; my keys\n"
                    "jump = SPACE ; my jump key\n"
                    "fire = LSHIFT\n"
                    "\n"
                    "[display]\n"
                    "crt = off # no filter\n");
    EXPECT_EQ(play({down, down, enter, key(scancode_j), esc}), 0);
    expect_left_by_last_press();
    // jump and fire are rewritten in place, and jump keeps its comment. The other thirteen keys
    // follow the last line of [keys], before the blank line that ends it, and the whole [pad]
    // section goes to the end of the file.
    EXPECT_EQ(read_text_file(settings_file),
              "; my settings\n"
              "[game]\n"
              "physics = classic ; I like it\n"
              "\n"
              "[keys]\n"
              "; my keys\n"
              "jump = J, - ; my jump key\n"
              "fire = LSHIFT, -\n"
              "left = LEFT, LALT\nright = RIGHT, LCTRL\nuse = ENTER, KPENTER\nmenu = ESC, -\nsave = S, -\n"
              "restore = R, -\nquit = Q, -\npause = F5, -\nsound = F1, -\ngive_up = F6, -\n"
              "quick_save = F7, -\nquick_load = F9, -\nrewind = BKSP, -\n"
              "\n"
              "[display]\n"
              "crt = off # no filter\n"
              "\n"
              "[pad]\n" +
                  std::string(default_pad_text));
}

TEST_F(ControlsScreen, AMissingSettingsFileIsCreatedWithBothSections) {
    // Down three times selects fire and Right twice its first button. A opens the slot and RT
    // fills it; no file exists yet when Esc stores the bindings.
    EXPECT_EQ(play({down, down, down, right, right, pad(pad_a), pad(pad_rt), esc}), 0);
    expect_left_by_last_press();
    std::string pads = default_pad_text;
    // 11 is the length of the line being replaced, "fire = X, -". Only this line may differ from
    // the defaults.
    pads.replace(pads.find("fire = X, -"), 11, "fire = RT, -");
    EXPECT_EQ(read_text_file(settings_file), std::string("[keys]\n") + default_keys_text + "\n[pad]\n" + pads);
}

// A folder stands where the settings file should be: it cannot be read, so it is left alone, and the new
// bindings stay for the run.
TEST_F(ControlsScreen, AnUnreadableSettingsFileIsLeftAloneAndTheBindingsStay) {
    ASSERT_TRUE(std::filesystem::create_directory(settings_file));
    testing::internal::CaptureStderr();
    const int result = play({down, down, enter, key(scancode_j), esc});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "quil: can't read " + settings_file + "\n");
    // The failure to store shows only in the result and the message; the screen itself takes its
    // presses and is left as usual.
    EXPECT_EQ(result, -1);
    expect_left_by_last_press();
    EXPECT_TRUE(std::filesystem::is_directory(settings_file));
    EXPECT_TRUE(std::filesystem::is_empty(settings_file));
    // No temporary file may stay behind next to the folder either.
    EXPECT_FALSE(std::filesystem::exists(settings_file + ".tmp"));
    EXPECT_EQ(key_bindings[action_jump][0], scancode_j);
}

// The screen with no window: it is drawn once, answered with Esc, and stores the bindings.
TEST_F(ControlsScreen, WithoutAWindowItIsDrawnOnceAndLeft) {
    // play() would plug in the scripted window, so the screen is called directly here with only
    // the pump reset.
    reset_pump();
    const std::string base = folder / "keys";
    // With a base set, a wait leaves a numbered picture and a line on stdout, so the captured
    // output also tells how often the screen waited: a second wait would add a second line.
    set_wait_shot_base(base.c_str());
    testing::internal::CaptureStdout();
    const int result = controls_screen(volume);
    const std::string out = testing::internal::GetCapturedStdout();
    // Put back before the checks, so that later tests write no pictures.
    set_wait_shot_base(nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(out, "wrote " + base + "-1.png\n") << "one wait, its picture left behind";
    EXPECT_FALSE(input_mode.capture_input);
    EXPECT_EQ(read_text_file(settings_file),
              std::string("[keys]\n") + default_keys_text + "\n[pad]\n" + default_pad_text);
    EXPECT_EQ(text_at(0, 16, 8), "CONTROLS");
}

// Adds a virtual SDL controller to the fixture, so that input takes the way through SDL instead of
// calls to the handlers.
class ControlsScreenPad : public ControlsScreen {
protected:
    temp_folder controller_folder;  // no mappings file

    void SetUp() override {
        ControlsScreen::SetUp();
        attach_virtual_pad("Controls pad");
        // A skip or a fatal failure inside a called function ends only that function, so SetUp has
        // to ask before it goes on to open a pad that may not exist.
        if (IsSkipped() || HasFatalFailure()) return;
        testing::internal::CaptureStdout();
        open_controllers(controller_folder.path.c_str());
        // The printed name shows that the virtual pad was opened, and that it was the only one.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "controller: Controls pad\n");
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the controller is closed while the virtual device
        // still exists, and the shared state is reset last.
        close_controllers();
        detach_virtual_pad();
        ControlsScreen::TearDown();
    }
};

// Browsing with the D-pad and the stick, fire's first button bound to Y (taken from use), and B to leave.
TEST_F(ControlsScreenPad, BindsAButtonBrowsedToWithTheDPadAndTheStick) {
    const SDL_GameControllerButton d_down = SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                   d_right = SDL_CONTROLLER_BUTTON_DPAD_RIGHT, a = SDL_CONTROLLER_BUTTON_A,
                                   y = SDL_CONTROLLER_BUTTON_Y, b = SDL_CONTROLLER_BUTTON_B;
    pad_player_now = {};
    // The pad player is tied to the same flag that drain_player() looks at, set while the screen
    // captures input.
    pad_player_now.waiting = &input_mode.capture_input;
    // A change made in one pump may be captured in the pump between two looks at the queue; the screen has
    // taken it by the next.
    pad_player_now.pumps_to_take_the_last = 3;
    // Each hold is followed by its release, so that the next hold is a new press. Down three times
    // reaches fire; the stick moves to column 1 and the D-pad to column 2, its first button. A
    // opens the slot, Y fills it, and B leaves while it is still held, so it needs no release.
    pad_player_now.steps = {
        hold(d_down), let_go(d_down), hold(d_down), let_go(d_down), hold(d_down), let_go(d_down),  // to fire
        stick_x(32767), stick_x(0), hold(d_right), let_go(d_right),  // to its first button
        hold(a), let_go(a), hold(y), let_go(y), hold(b),
    };
    reset_pump();
    plug_window(&pad_window);
    EXPECT_EQ(controls_screen(volume), 0);
    plug_window(nullptr);
    EXPECT_EQ(pad_player_now.applied, pad_player_now.steps.size());
    EXPECT_FALSE(pad_player_now.waited_after_last) << "B should have left the screen";
    EXPECT_FALSE(quit_requested());
    EXPECT_FALSE(input_mode.capture_input);
    EXPECT_EQ(pad_bindings[action_fire][0], pad_y);
    EXPECT_EQ(pad_bindings[action_use][1], no_button);
    // No copies are kept in this test; cga_screen still holds what the screen drew last before it
    // returned.
    EXPECT_EQ(text_at(first_action_row + action_fire, 25, 7), padded("Y", 7));
    std::string pads = default_pad_text;
    // Y moves from use to fire, so two lines differ from the defaults: fire gains it, and use
    // keeps only B.
    pads.replace(pads.find("fire = X, -"), 11, "fire = Y, -");
    pads.replace(pads.find("use = B, Y"), 10, "use = B, -");
    EXPECT_EQ(read_text_file(settings_file), std::string("[keys]\n") + default_keys_text + "\n[pad]\n" + pads);
}

}  // namespace

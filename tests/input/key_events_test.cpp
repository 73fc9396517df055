// key_events_test.cpp -- host keys and controller words routed to actions, raw scan codes, typed keys or capture
#include "input/key_events.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/pump.h"
#include "host/screenshots.h"
#include "input/bindings.h"
#include "input/dos_keyboard.h"
#include "input/input_state.h"
#include "input/key_queue.h"
#include "input/key_waits.h"
#include "input/pad_input.h"
#include "input/scancodes.h"
#include "settings/settings.h"
#include "support/test_files.h"

namespace {

// Drives the input layer with scripted key events and controller words and checks where they end
// up: the emulated keyboard's last scan code and held flags, the typed-key queue, or the capture
// ring. The state under test is global, so the fixture resets it before and after a test, while
// the steps of one script share it and depend on their order. A typical step sets the modes, puts
// nothing_fed in last_scan_code, sends its event and compares what was fed. The capture tests read
// the ring back through next_capture, with a counting window plugged in or, in the last one,
// headless.
constexpr int key_of_letter(char letter) { return scancode_a + (letter - 'A'); }
// The codes these scripts expect run from 1 to 240, so -1 cannot be mistaken for a fed one.
// Finding it still there after a step shows that the step wrote no code.
constexpr int nothing_fed = -1;  // last_scan_code is set to this before each step

// The window's half of the pump, standing in for a window: it counts its pumps.
int drains = 0;
void count_drain() { ++drains; }
present_outcome present_nothing() { return present_outcome::still; }
// Kept at namespace scope so that the address given to plug_window stays valid after the test body
// that plugged it has returned, until TearDown resets the pump.
const window_pump counting_window = {count_drain, present_nothing};

void reset_all() {
    reset_input_state();
    drains = 0;
}

class KeyEvents : public ::testing::Test {
protected:
    // Resetting on both sides matters: SetUp clears what earlier tests in the same process left in
    // the globals, and TearDown keeps a plugged window, a quit or a changed layout from reaching
    // the tests that follow.
    void SetUp() override { reset_all(); }
    void TearDown() override { reset_all(); }
};

// Sets the input modes from letters: P play, M menu, Y yes/no, C capture.
void set_modes(const char* modes) {
    // Clearing first makes the string the whole mode: "PM" sets play and menu and drops what the
    // step before had set, and "" leaves no mode on at all.
    input_mode = {};
    for (const char* m = modes; *m; ++m) {
        if (*m == 'P') input_mode.play_input = true;
        if (*m == 'M') input_mode.menu_input = true;
        if (*m == 'Y') input_mode.yes_no_input = true;
        if (*m == 'C') input_mode.capture_input = true;
    }
}

// Everything in the typed-key queue, emptied.
std::vector<int> typed_keys() {
    // Popping until the queue is empty means that a script calling this after a step sees that
    // step's codes alone. An arrow comes back as two entries, 0 and then its scan code, such as 0,
    // 75 for Left.
    std::vector<int> codes;
    while (!key_queue_empty()) codes.push_back(pop_key());
    return codes;
}

// Every captured input, taken through a stand-in window so that next_capture pumps.
std::vector<std::pair<int, int>> captured() {
    // Without a window next_capture answers Esc instead of reading the ring, so one must be
    // plugged in for the loop to collect real inputs and end on an empty ring. The same holds
    // after request_quit, so this helper suits only tests that have not quit.
    plug_window(&counting_window);
    std::vector<std::pair<int, int>> out;
    captured_input input;
    while (next_capture(input)) out.push_back({input.kind, input.code});
    plug_window(nullptr);
    return out;
}

TEST_F(KeyEvents, HostKeyTableGivesThePcScanCodes) {
    struct row {
        int scancode;
        int dos_code;
    } rows[] = {
        {scancode_escape, 1}, {scancode_1, 2}, {scancode_1 + 8, 10}, {scancode_0, 11},
        {key_of_letter('Q'), 16}, {key_of_letter('P'), 25}, {key_of_letter('A'), 30}, {key_of_letter('M'), 50},
        {scancode_return, 28}, {scancode_kp_enter, 28}, {scancode_lctrl, 29}, {scancode_rctrl, 29},
        {scancode_lalt, 56}, {scancode_ralt, 56}, {scancode_lshift, 42}, {scancode_rshift, 54},
        {scancode_grave, 41}, {scancode_backslash, 43}, {scancode_capslock, 58},
        {scancode_f1, 59}, {scancode_f1 + 9, 68}, {scancode_home, 71}, {scancode_up, 72},
        {scancode_pageup, 73}, {scancode_left, 75}, {scancode_right, 77}, {scancode_end, 79},
        {scancode_down, 80}, {scancode_pagedown, 81}, {scancode_insert, 82}, {scancode_delete, 83},
        // The keypad's digits, operators and point, F11 and F12, and numbers outside the keyboard have none.
        {scancode_kp_1, 0}, {scancode_kp_1 + 4, 0}, {scancode_kp_0, 0}, {scancode_kp_period, 0},
        {scancode_kp_plus, 0}, {scancode_kp_divide, 0}, {scancode_f1 + 10, 0}, {scancode_f1 + 11, 0},
        {0, 0}, {-1, 0}, {scancode_limit, 0}, {scancode_limit - 1, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.scancode);
        EXPECT_EQ(dos_code_of_key(r.scancode), r.dos_code);
    }
    // The rows above are samples; this sweep pins the size of the whole table. A key that gained a
    // code by mistake would make the count 81 even if no row names it.
    int keys_with_codes = 0;
    for (int scancode = 0; scancode < scancode_limit; ++scancode) keys_with_codes += dos_code_of_key(scancode) != 0;
    EXPECT_EQ(keys_with_codes, 80);
}

// One key event and what came of it: the code fed to the emulated keyboard (or none) and whether the window
// is to type the key.
struct key_step {
    const char* modes;
    bool press;
    int scancode;
    bool repeat;
    // The value last_scan_code must hold after the step: a make code, a break code, which is the
    // make code plus 128 (57 gives 185), or nothing_fed.
    int fed;
    // Compared with what handle_key_event returns. The function does not queue the key itself
    // here; its true result leaves the typing to the window.
    bool typed;
    const char* why;
};

TEST_F(KeyEvents, KeysGoToActionsRawCodesOrTheTypedQueueByMode) {
    // Space and the other default bindings stay as they are. S loses its action but its raw code
    // still stands for saving, so the script expects it to be swallowed, while P, which stands for
    // no action, goes in raw.
    assign_key(action_save, 0, no_key);  // the player took S away from saving
    const int s = key_of_letter('S'), p = key_of_letter('P'), kp5 = scancode_kp_1 + 4;
    // The steps form one running script, so a row can depend on an earlier one. Enter goes down
    // raw in the menu (28) and comes up in play, and its break must still be 156; then it goes
    // down through its action and comes up in the menu, with 156 again. Moving or removing a press
    // changes what its release should feed.
    const key_step steps[] = {
        {"P", true, scancode_space, false, 57, false, "a bound key sends its action's code"},
        {"P", true, scancode_space, true, nothing_fed, false, "the host's repeats do not press it again"},
        {"P", false, scancode_space, false, 185, false, "its release sends the break"},
        {"P", true, s, false, nothing_fed, false, "S without its action is swallowed"},
        {"P", false, s, false, nothing_fed, false, "and so is its release"},
        {"P", true, p, false, 25, false, "an unbound key that stands for no action goes in raw"},
        {"P", true, p, true, 25, false, "its repeats feed the make code again"},
        {"P", false, p, false, 153, false, "then its break"},
        {"P", true, kp5, false, nothing_fed, false, "a key the PC lacks means nothing to the game"},
        {"PM", true, scancode_return, false, 28, false, "a menu in the game reads the keyboard raw"},
        {"P", false, scancode_return, false, 156, false, "the raw make's break follows after the menu"},
        {"P", true, scancode_return, false, 28, false, "Enter pressed through the use action"},
        {"PM", false, scancode_return, false, 156, false, "let go through its action in the menu"},
        {"P", false, scancode_escape, false, nothing_fed, false, "a reserved key's break without its make"},
        {"PY", true, key_of_letter('Y'), false, 21, false, "a question reads the keyboard raw"},
        {"PY", false, key_of_letter('Y'), false, 149, false, "and its release"},
        {"M", true, key_of_letter('A'), false, nothing_fed, true, "a menu outside the game types the key"},
        {"M", false, key_of_letter('A'), false, nothing_fed, false, "releases are never typed"},
        {"", true, scancode_f1 + 4, false, nothing_fed, true, "outside play every key with a code is typed"},
        {"M", true, kp5, false, nothing_fed, false, "a key without a DOS code is never typed"},
        {"C", true, scancode_left, false, nothing_fed, false, "the Controls screen captures the key"},
        {"C", true, scancode_left, true, nothing_fed, false, "but not its repeats"},
        {"C", true, kp5, false, nothing_fed, false, "any key, even one the PC lacks"},
        {"C", false, scancode_left, false, nothing_fed, false, "releases are not captured"},
        {"PC", true, scancode_space, false, nothing_fed, false, "capture wins over play"},
        {"P", true, 0, false, nothing_fed, false, "key number 0 is no key"},
        {"P", true, scancode_limit, false, nothing_fed, false, "nor is one past the last"},
        {"P", false, scancode_limit, false, nothing_fed, false, "nor its release"},
    };
    for (const key_step& step : steps) {
        SCOPED_TRACE(step.why);
        set_modes(step.modes);
        // Put back before each event, or a code left by the step before would pass for one fed by
        // this step.
        dos_keys.last_scan_code = nothing_fed;
        EXPECT_EQ(handle_key_event(step.press, step.scancode, step.repeat), step.typed);
        EXPECT_EQ(dos_keys.last_scan_code, step.fed);
    }
    // The "C" steps set the mode flag directly and do not call capture_on, which would empty the
    // ring, so their inputs are still there with the mode off. Of the five capture steps that send
    // an event, the repeat and the release must have added nothing, which leaves three.
    set_modes("");
    std::vector<std::pair<int, int>> expected = {
        {captured_keyboard, scancode_left}, {captured_keyboard, kp5}, {captured_keyboard, scancode_space}};
    EXPECT_EQ(captured(), expected);
}

// The layout file can make another key the jump key: the key that stands for it is then reserved instead.
TEST_F(KeyEvents, ReservedCodesFollowTheLayoutsJumpAndFireKeys) {
    dos_keys.jump_key = 54;  // right Shift
    dos_keys.fire_key = 57;  // Space
    // Jump and fire move to J and F so that right Shift and Space are bound to nothing. What is
    // then tested is the reservation alone: both keys are swallowed because their codes are the
    // layout's jump and fire codes.
    assign_key(action_jump, 0, key_of_letter('J'));
    assign_key(action_fire, 0, key_of_letter('F'));
    set_modes("P");
    dos_keys.last_scan_code = nothing_fed;
    handle_key_event(true, scancode_rshift, false);
    EXPECT_EQ(dos_keys.last_scan_code, nothing_fed) << "right Shift stands for jump now";
    handle_key_event(true, scancode_space, false);
    EXPECT_EQ(dos_keys.last_scan_code, nothing_fed) << "Space stands for fire now";
    // J feeds the layout's jump code, 54, and not its own raw code, and sets the held flag that
    // goes with it.
    handle_key_event(true, key_of_letter('J'), false);
    EXPECT_EQ(dos_keys.last_scan_code, 54);
    EXPECT_EQ(dos_keys.jump_held, 1);
    handle_key_event(true, scancode_lshift, false);
    EXPECT_EQ(dos_keys.last_scan_code, 42) << "left Shift is an ordinary key under this layout";
    EXPECT_EQ(dos_keys.fire_held, 0);
}

// A step of the two-sources script: a key event, or a controller word when key is 0.
struct hold_step {
    bool press;
    int key;
    // The complete set of buttons held at that moment, not a change, so 0 means that the
    // controller holds nothing. The press field is ignored in such a step.
    unsigned word;
    int fed;
    int left_held;
    const char* why;
};

TEST_F(KeyEvents, AnActionHeldByTwoSourcesStaysDownUntilBothLetGo) {
    set_modes("P");
    // With three holders the count goes 1, 2, 3 and back 2, 1, 0. Only the step from 0 to 1 feeds
    // the make code 75 and only the step from 1 to 0 feeds the break 203; the held flag stays 1 in
    // between.
    const hold_step steps[] = {
        {true, scancode_left, 0, 75, 1, "the Left arrow walks"},
        {true, scancode_lalt, 0, nothing_fed, 1, "left Alt holds the same action"},
        {true, 0, pad_bit(pad_d_left), nothing_fed, 1, "and so does the D-pad"},
        {false, scancode_left, 0, nothing_fed, 1, "two still hold it"},
        {false, 0, 0, nothing_fed, 1, "one still holds it"},
        {false, scancode_lalt, 0, 203, 0, "the last lets go"},
        {true, 0, pad_bit(pad_stick_left), 75, 1, "the stick walks too"},
        {true, scancode_left, 0, nothing_fed, 1, "with the arrow"},
        {false, 0, 0, nothing_fed, 1, "the arrow still holds it"},
        {false, scancode_left, 0, 203, 0, "let go"},
    };
    for (const hold_step& step : steps) {
        SCOPED_TRACE(step.why);
        dos_keys.last_scan_code = nothing_fed;
        if (step.key) handle_key_event(step.press, step.key, false);
        else handle_pad_state(step.word);
        EXPECT_EQ(dos_keys.last_scan_code, step.fed);
        EXPECT_EQ(dos_keys.left_held, step.left_held);
    }
    // Nothing holds action_right, so this release must not feed a break for a code that was not
    // sent.
    dos_keys.last_scan_code = nothing_fed;
    action_release(action_right);
    EXPECT_EQ(dos_keys.last_scan_code, nothing_fed) << "a release without a press";
}

// An action pressed outside play has no code to let go of once play begins.
TEST_F(KeyEvents, AnActionPressedOutsidePlaySendsNothingWhenReleasedInPlay) {
    // The press outside play still counts as a hold though it feeds no code, and the release in
    // play must take that hold away silently. If the count stayed at 1, the next press would look
    // like a second holder and feed nothing instead of 57.
    action_press(action_jump);
    set_modes("P");
    dos_keys.last_scan_code = nothing_fed;
    action_release(action_jump);
    EXPECT_EQ(dos_keys.last_scan_code, nothing_fed);
    action_press(action_jump);
    EXPECT_EQ(dos_keys.last_scan_code, 57) << "the hold count went back to 0";
}

// A key tapped between two steps, then four steps: which of them saw it held.
struct tap_row {
    int key;
    int quick_taps;
    char flag;         // J, F or L: the held flag watched; E: Enter's make code in last_scan_code
    // One character per step, so "1100" means that the first two steps saw the key and the last
    // two did not. Jump is expected to last two steps, the other keys one.
    const char* seen;  // per step, 1 when the step saw it
};

TEST_F(KeyEvents, QuickTapsCountKeysTappedBetweenSteps) {
    // Slot 1 leaves Space in slot 0, so both keys reach the same action and the first two rows
    // must agree.
    assign_key(action_jump, 1, key_of_letter('J'));
    const tap_row rows[] = {
        {scancode_space, 1, 'J', "1100"},
        {key_of_letter('J'), 1, 'J', "1100"},   // a second jump key, through the same action
        {scancode_lshift, 1, 'F', "1000"},
        {scancode_left, 1, 'L', "1000"},
        {scancode_return, 1, 'E', "1000"},
        {scancode_space, 0, 'J', "0000"},
        {scancode_return, 0, 'E', "0000"},
    };
    for (const tap_row& r : rows) {
        SCOPED_TRACE(std::string(1, r.flag) + (r.quick_taps ? " with quick taps" : " without"));
        // Rows must not inherit a latched tap from the row before, so the key state is cleared
        // before the setting under test is applied.
        reset_key_events();
        dos_keys = {};
        active_settings.quick_taps = r.quick_taps;
        set_modes("P");
        // Runs one empty step first, so that the tap below falls between two steps and not before
        // the first one.
        latch_step_keys();
        release_step_keys();
        // Press and release both arrive before the next latch. By then the key is up, so a step
        // can see it only if the tap was remembered; with quick_taps at 0 the expected result is
        // "0000".
        handle_key_event(true, r.key, false);
        handle_key_event(false, r.key, false);
        // What each step sees is the record latched as it begins.
        std::string seen;
        for (int step = 0; step < 4; ++step) {
            const step_keys keys = latch_step_keys();
            // Enter has no held flag here and is recognised by its make code, 28. After an
            // ordinary release last_scan_code holds the break, 156, so the comparison fails unless
            // the tap was kept.
            bool on = r.flag == 'J'   ? keys.jump
                      : r.flag == 'F' ? keys.fire
                      : r.flag == 'L' ? keys.left
                                      : keys.scan_code == dos_enter;
            seen += on ? '1' : '0';
            release_step_keys();
        }
        EXPECT_EQ(seen, r.seen);
    }
}

TEST_F(KeyEvents, CapsLockComesWithEveryKeyEventIntoTheStepsKeys) {
    set_modes("P");
    // The press and caps columns differ in three of the four rows, so a flag that followed the
    // key's direction instead of the reported lock state would be caught.
    struct row {
        bool press, caps;
        int scancode;
        const char* why;
    } rows[] = {
        {true, true, scancode_pagedown, "Page Down pressed with Caps Lock on"},
        {false, true, scancode_pagedown, "its release says the same"},
        {true, false, key_of_letter('X'), "any key tells that it went off"},
        {false, true, scancode_capslock, "the Caps Lock key's own event turns it on"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        host_key_event key;
        key.press = r.press;
        key.scancode = r.scancode;
        key.caps = r.caps;
        input_key(key);
        EXPECT_EQ(caps_lock_on(), r.caps);
        const step_keys keys = latch_step_keys();
        release_step_keys();
        EXPECT_EQ(keys.caps_lock, r.caps ? 1 : 0);
        EXPECT_EQ(keys.scan_code, dos_keys.last_scan_code);
    }
    // The last row leaves Caps Lock on, so it is turned off here for the tests that follow.
    note_caps_lock(false);
}

// One controller word and what came of it: the code fed (or none) and the typed codes pushed.
struct pad_step {
    const char* modes;
    // The full set of inputs held, as in hold_step. Each word is judged against the one before it,
    // so repeating a word feeds nothing.
    unsigned word;
    int fed;
    std::vector<int> typed;
    const char* why;
};

TEST_F(KeyEvents, ControllerWordsGoToActionsCodesOrTypedKeysByMode) {
    // Breaks belong to the code that was fed at the press, not to the current mode: B feeds 1 in
    // the menu, and after the menu closes its release still feeds 129. In a question A feeds 21,
    // BACK adds 49, and letting go of A alone feeds 149. The rows share held buttons, so they
    // cannot be reordered.
    const pad_step steps[] = {
        {"P", pad_bit(pad_a), 57, {}, "A is bound to jump"},
        {"P", 0, 185, {}, "let go"},
        {"P", pad_bit(pad_stick_up), nothing_fed, {}, "the stick's up means nothing in play"},
        {"P", pad_bit(pad_stick_up) | pad_bit(pad_stick_right), 77, {}, "its right walks"},
        {"P", 0, 205, {}, "let go"},
        {"P", pad_bit(pad_lt), nothing_fed, {}, "LT is bound to nothing"},
        {"P", pad_bit(pad_lt) | pad_bit(pad_y), 28, {}, "Y is use's second button"},
        {"P", pad_bit(pad_lt), 156, {}, "let go"},
        {"P", pad_bit(pad_lt) | pad_bit(pad_start), 112, {}, "START asks for the menu"},
        {"PM", pad_bit(pad_lt) | pad_bit(pad_start), nothing_fed, {}, "nothing changed as the menu opened"},
        {"PM", pad_bit(pad_lt) | pad_bit(pad_start) | pad_bit(pad_d_up), 72, {}, "the menu moves up"},
        {"PM", pad_bit(pad_lt) | pad_bit(pad_start), 200, {}, "let go"},
        {"PM", pad_bit(pad_lt), 240, {}, "START let go through its action"},
        {"PM", pad_bit(pad_stick_down), 80, {}, "the stick moves a menu down"},
        {"PM", 0, 208, {}, "let go"},
        {"PM", pad_bit(pad_b), 1, {}, "B leaves it"},
        {"P", 0, 129, {}, "B's break comes though the menu closed"},
        {"PY", pad_bit(pad_a), 21, {}, "A answers yes"},
        {"PY", pad_bit(pad_a) | pad_bit(pad_back), 49, {}, "BACK answers no"},
        {"PY", pad_bit(pad_back), 149, {}, "A let go"},
        {"PY", pad_bit(pad_back) | pad_bit(pad_x), nothing_fed, {}, "X answers nothing"},
        {"", 0, nothing_fed, {}, "BACK let go after play ended: no break"},
        {"M", pad_bit(pad_a), nothing_fed, {13}, "A types Enter"},
        {"M", pad_bit(pad_a) | pad_bit(pad_d_down), nothing_fed, {0, 80}, "the D-pad types arrows"},
        {"M", pad_bit(pad_stick_left), nothing_fed, {0, 75}, "so does the stick"},
        {"M", 0, nothing_fed, {}, "releases type nothing"},
        {"", pad_bit(pad_b), nothing_fed, {27}, "B types Esc anywhere"},
        {"", pad_bit(pad_b) | pad_bit(pad_start), nothing_fed, {13}, "START types Enter"},
        {"", pad_bit(pad_d_up) | pad_bit(pad_stick_left), nothing_fed, {}, "directions only in menus"},
        {"M", pad_bit(pad_d_up) | pad_bit(pad_stick_left), nothing_fed, {0, 75},
         "a menu sees the stick held while it was masked; D-UP was never masked"},
    };
    for (const pad_step& step : steps) {
        SCOPED_TRACE(step.why);
        set_modes(step.modes);
        dos_keys.last_scan_code = nothing_fed;
        handle_pad_state(step.word);
        // Both outlets are checked after every word, so an input that fed a code and typed a key
        // at once would fail.
        EXPECT_EQ(dos_keys.last_scan_code, step.fed);
        EXPECT_EQ(typed_keys(), step.typed);
    }
}

TEST_F(KeyEvents, CaptureKeepsThirtyOneInputsInOrderAndStartsEmpty) {
    capture_on();
    handle_key_event(true, key_of_letter('Z'), false);
    capture_on();  // a new wait forgets what came before
    // Forty presses run from A to Z and on to N. The first 31 must survive, ending with E at index
    // 30 (30 % 26 is 4), which shows that a full ring drops the newest input and not the oldest.
    for (int i = 0; i < 40; ++i) handle_key_event(true, key_of_letter('A') + i % 26, false);
    capture_off();
    std::vector<std::pair<int, int>> got = captured();
    // ASSERT and not EXPECT, because the loop below indexes 31 entries and would read past the end
    // of a shorter vector.
    ASSERT_EQ(got.size(), 31u) << "one place of the ring stays free; later pushes are dropped";
    for (int i = 0; i < 31; ++i) EXPECT_EQ(got[i], std::make_pair(captured_keyboard, key_of_letter('A') + i % 26));

    capture_on();
    // The first word brings two inputs down at once, the second adds RT, and the third only lets
    // go of two. That makes three controller entries, with A ahead of the stick within the first
    // word.
    handle_pad_state(pad_bit(pad_a) | pad_bit(pad_stick_up));
    handle_pad_state(pad_bit(pad_a) | pad_bit(pad_stick_up) | pad_bit(pad_rt));
    handle_pad_state(pad_bit(pad_rt));
    handle_key_event(true, scancode_escape, false);
    std::vector<std::pair<int, int>> expected = {{captured_controller, pad_a},
                                                 {captured_controller, pad_stick_up},
                                                 {captured_controller, pad_rt},
                                                 {captured_keyboard, scancode_escape}};
    EXPECT_EQ(captured(), expected) << "only inputs going down count, the stick's included";
}

TEST_F(KeyEvents, NextCapturePumpsOnceAndAnswersEscWhenNobodyCanPress) {
    plug_window(&counting_window);
    capture_on();
    captured_input input;
    // An empty ring gives false after a single pump; the call does not wait, so the caller has to
    // loop.
    EXPECT_FALSE(next_capture(input));
    EXPECT_EQ(drains, 1);
    handle_key_event(true, key_of_letter('K'), false);
    ASSERT_TRUE(next_capture(input));
    EXPECT_EQ(drains, 2);
    EXPECT_EQ(input.kind, captured_keyboard);
    EXPECT_EQ(input.code, key_of_letter('K'));

    // L is waiting in the ring when the quit comes, yet the answer must be Esc: the quit wins over
    // captured input.
    handle_key_event(true, key_of_letter('L'), false);
    request_quit();
    ASSERT_TRUE(next_capture(input));
    EXPECT_EQ(input.kind, captured_keyboard);
    EXPECT_EQ(input.code, scancode_escape) << "after a quit";
}

TEST_F(KeyEvents, NextCaptureHeadlessLeavesItsPictureAndAnswersEsc) {
    temp_folder folder;
    std::string base = folder / "controls";
    set_wait_shot_base(base.c_str());
    capture_on();
    // K is captured, but with no window plugged in the answer must still be Esc, so the ring's
    // content does not matter in a headless run.
    handle_key_event(true, key_of_letter('K'), false);
    captured_input input;
    testing::internal::CaptureStdout();
    bool answered = next_capture(input);
    std::string out = testing::internal::GetCapturedStdout();
    // Cleared before the ASSERT, which leaves the test at once on failure and would otherwise let
    // the base name reach later waits.
    set_wait_shot_base(nullptr);
    ASSERT_TRUE(answered);
    EXPECT_EQ(input.kind, captured_keyboard);
    EXPECT_EQ(input.code, scancode_escape);
    EXPECT_EQ(out, "wrote " + base + "-1.png\n");
    EXPECT_TRUE(std::filesystem::exists(base + "-1.png"));
}

}  // namespace

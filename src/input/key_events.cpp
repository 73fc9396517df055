// key_events.cpp -- host keys into actions, raw scan codes or typed keys; actions held by several sources
#include "input/key_events.h"

#include <array>
#include <cstdint>

#include "input/bindings.h"
#include "input/capture_queue.h"
#include "input/dos_keyboard.h"
#include "input/key_queue.h"
#include "input/pad_input.h"
#include "input/scancodes.h"

namespace {

struct key_row {
    int scancode;
    int dos_code;
};

constexpr int scancode_of_letter(char letter) { return scancode_a + (letter - 'A'); }

// The PC/XT keyboard as the host sees it, in the order of its scan codes. Two host keys share a DOS code where
// the XT had one key (both Enters, both Ctrls, both Alts); the keypad's digits, operators and point, and
// F11 and F12, have no row: the DOS game never saw them.
constexpr key_row host_key_table[] = {
    {scancode_escape, 1},
    {scancode_1 + 0, 2}, {scancode_1 + 1, 3}, {scancode_1 + 2, 4}, {scancode_1 + 3, 5}, {scancode_1 + 4, 6},
    {scancode_1 + 5, 7}, {scancode_1 + 6, 8}, {scancode_1 + 7, 9}, {scancode_1 + 8, 10}, {scancode_0, 11},
    {scancode_minus, 12}, {scancode_equals, 13}, {scancode_backspace, 14}, {scancode_tab, 15},
    {scancode_of_letter('Q'), 16}, {scancode_of_letter('W'), 17}, {scancode_of_letter('E'), 18},
    {scancode_of_letter('R'), 19}, {scancode_of_letter('T'), 20}, {scancode_of_letter('Y'), 21},
    {scancode_of_letter('U'), 22}, {scancode_of_letter('I'), 23}, {scancode_of_letter('O'), 24},
    {scancode_of_letter('P'), 25}, {scancode_leftbracket, 26}, {scancode_rightbracket, 27},
    {scancode_return, 28}, {scancode_kp_enter, 28}, {scancode_lctrl, 29}, {scancode_rctrl, 29},
    {scancode_of_letter('A'), 30}, {scancode_of_letter('S'), 31}, {scancode_of_letter('D'), 32},
    {scancode_of_letter('F'), 33}, {scancode_of_letter('G'), 34}, {scancode_of_letter('H'), 35},
    {scancode_of_letter('J'), 36}, {scancode_of_letter('K'), 37}, {scancode_of_letter('L'), 38},
    {scancode_semicolon, 39}, {scancode_apostrophe, 40}, {scancode_grave, 41}, {scancode_lshift, 42},
    {scancode_backslash, 43}, {scancode_of_letter('Z'), 44}, {scancode_of_letter('X'), 45},
    {scancode_of_letter('C'), 46}, {scancode_of_letter('V'), 47}, {scancode_of_letter('B'), 48},
    {scancode_of_letter('N'), 49}, {scancode_of_letter('M'), 50}, {scancode_comma, 51}, {scancode_period, 52},
    {scancode_slash, 53}, {scancode_rshift, 54}, {scancode_lalt, 56}, {scancode_ralt, 56},
    {scancode_space, 57}, {scancode_capslock, 58},
    {scancode_f1 + 0, 59}, {scancode_f1 + 1, 60}, {scancode_f1 + 2, 61}, {scancode_f1 + 3, 62},
    {scancode_f1 + 4, 63}, {scancode_f1 + 5, 64}, {scancode_f1 + 6, 65}, {scancode_f1 + 7, 66},
    {scancode_f1 + 8, 67}, {scancode_f1 + 9, 68},
    {scancode_home, 71}, {scancode_up, 72}, {scancode_pageup, 73}, {scancode_left, 75}, {scancode_right, 77},
    {scancode_end, 79}, {scancode_down, 80}, {scancode_pagedown, 81}, {scancode_insert, 82},
    {scancode_delete, 83},
};
static_assert(sizeof host_key_table / sizeof host_key_table[0] == 80);

// The table spread over every scancode, so that a key event costs one look-up.
constexpr std::array<std::uint8_t, scancode_limit> dos_code_by_scancode = [] {
    std::array<std::uint8_t, scancode_limit> codes{};
    for (const key_row& row : host_key_table) codes[row.scancode] = static_cast<std::uint8_t>(row.dos_code);
    return codes;
}();

// What each key and each action is doing now.
struct key_event_state {
    std::int32_t key_action[scancode_limit] = {};  // 1 + the action this key's press started; 0 none
    std::uint8_t key_raw_down[scancode_limit] = {}; // this key's own make code went to the emulated keyboard
    std::int32_t hold_count[action_count] = {};     // keys and buttons holding the action now
    std::int32_t sent_code[action_count] = {};      // the scan code its press fed; 0 none
    std::int32_t presses[action_count] = {};        // during play, presses not yet taken by a step
};

key_event_state keys;

// The scan code an action stands for during play. Jump and fire follow the layout file's choice.
int action_code(int action) {
    switch (action) {
    case action_left: return dos_left;
    case action_right: return dos_right;
    case action_jump: return dos_keys.jump_key;
    case action_fire: return dos_keys.fire_key;
    case action_use: return dos_enter;
    case action_menu: return dos_menu_request;
    case action_save: return dos_s;
    case action_restore: return dos_r;
    case action_quit: return dos_q;
    case action_pause: return dos_f5;
    case action_sound: return dos_f1;
    case action_give_up: return dos_f6;
    default: return 0;  // the engine's own actions: the step's keys carry them instead
    }
}

// The codes the actions stand for. While bindings are active a key with one of them reaches the game only
// through a binding: a player who moves `save` away from S also takes S away from saving.
bool reserved_code(int code) {
    switch (code) {
    case dos_esc: case dos_menu_request: case dos_q: case dos_r: case dos_enter: case dos_s:
    case dos_f1: case dos_f5: case dos_f6: case dos_left: case dos_right:
        return true;
    default:
        return code == dos_keys.jump_key || code == dos_keys.fire_key;
    }
}

bool valid_key(int scancode) { return scancode > 0 && scancode < scancode_limit; }

bool key_press(int scancode, bool repeat) {
    int code = dos_code_of_key(scancode);
    if (input_mode.capture_input) {
        if (!repeat) push_capture(captured_keyboard, scancode);
        return false;
    }
    if (bindings_active()) {
        int action = action_of_key(scancode);
        if (action >= 0) {
            // The host's key repeats change nothing while the action is held.
            if (keys.key_action[scancode] == 0) {
                keys.key_action[scancode] = action + 1;
                action_press(action);
            }
            return false;
        }
        if (reserved_code(code)) return false;
    }
    if (code == 0) return false;
    if (input_mode.play_input) {
        // The keyboard's own repeats feed the make code again, as the XT's typematic did.
        feed_scan_code(code);
        keys.key_raw_down[scancode] = 1;
        return false;
    }
    return true;
}

void key_release(int scancode) {
    if (input_mode.capture_input) return;
    if (keys.key_action[scancode] != 0) {
        action_release(keys.key_action[scancode] - 1);
        keys.key_action[scancode] = 0;
        return;
    }
    int code = dos_code_of_key(scancode);
    if (code == 0) return;
    // A reserved key pressed while a menu had the keyboard went in raw, so its break must follow it.
    if (input_mode.play_input && (keys.key_raw_down[scancode] || !reserved_code(code)))
        feed_scan_code(code + dos_break);
    keys.key_raw_down[scancode] = 0;
}

}  // namespace

int dos_code_of_key(int scancode) { return valid_key(scancode) ? dos_code_by_scancode[scancode] : 0; }

bool handle_key_event(bool press, int scancode, bool repeat) {
    if (!valid_key(scancode)) return false;
    if (press) return key_press(scancode, repeat);
    key_release(scancode);
    return false;
}

void input_key(const host_key_event& key) {
    note_caps_lock(key.caps);
    if (handle_key_event(key.press, key.scancode, key.repeat))
        push_typed_key(key.typed, dos_code_of_key(key.scancode));
}

// Two keys, or a key and a button, may hold one action: the game sees one press when the first goes down and
// one release when the last lets go.
void action_press(int action) {
    if (action < 0 || action >= action_count) return;
    if (keys.hold_count[action]++ != 0 || !input_mode.play_input) return;
    ++keys.presses[action];
    int code = action_code(action);
    keys.sent_code[action] = code;
    if (code != 0) feed_scan_code(code);
}

void action_release(int action) {
    if (action < 0 || action >= action_count || keys.hold_count[action] == 0) return;
    if (--keys.hold_count[action] != 0) return;
    if (keys.sent_code[action] != 0 && input_mode.play_input) feed_scan_code(keys.sent_code[action] + dos_break);
    keys.sent_code[action] = 0;
}

bool take_action_press(int action) {
    if (action < 0 || action >= action_count || keys.presses[action] == 0) return false;
    keys.presses[action] = 0;
    return true;
}

bool action_held(int action) { return action >= 0 && action < action_count && keys.hold_count[action] > 0; }

void reset_key_events() {
    keys = {};
    reset_pad_input();
    reset_capture_queue();
}

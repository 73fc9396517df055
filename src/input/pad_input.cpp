// pad_input.cpp -- the merged controller word into actions, scan codes, typed keys or captured inputs
#include "input/pad_input.h"

#include "input/bindings.h"
#include "input/capture_queue.h"
#include "input/dos_keyboard.h"
#include "input/key_events.h"
#include "input/key_queue.h"

namespace {

// What each controller input started when it went down, so that its release undoes exactly that.
struct pad_input_state {
    std::int32_t pad_action[pad_input_count] = {};  // 1 + the action it pressed; 0 none
    std::int32_t pad_code[pad_input_count] = {};    // the scan code it fed; 0 none
    std::uint32_t previous = 0;                      // last pump's word, as masked then
};

pad_input_state pad;

constexpr std::uint32_t all_stick_bits =
    pad_bit(pad_stick_left) | pad_bit(pad_stick_right) | pad_bit(pad_stick_up) | pad_bit(pad_stick_down);

// In play the stick's up and down mean nothing (only menus move up and down); outside play and menus the
// directions mean nothing at all. D-UP and D-DOWN stay: a press of them simply does nothing there.
std::uint32_t masked(std::uint32_t word) {
    if (input_mode.menu_input) return word;
    if (input_mode.play_input) return word & ~(pad_bit(pad_stick_up) | pad_bit(pad_stick_down));
    return word & ~(pad_bit(pad_d_left) | pad_bit(pad_d_right) | all_stick_bits);
}

// The direction keys' DOS codes for the D-pad and the stick; 0 for other inputs.
int direction_code(int input) {
    switch (input) {
    case pad_d_up: case pad_stick_up: return dos_up;
    case pad_d_down: case pad_stick_down: return dos_down;
    case pad_d_left: case pad_stick_left: return dos_left;
    case pad_d_right: case pad_stick_right: return dos_right;
    default: return 0;
    }
}

// A menu inside a game reads the emulated keyboard: the pad works it like the arrows, Enter and Esc.
int play_menu_code(int input) {
    switch (input) {
    case pad_a: return dos_enter;
    case pad_b: case pad_back: return dos_esc;
    case pad_start: return dos_menu_request;
    default: return direction_code(input);
    }
}

// A yes/no question inside a game: A or START answers Y, B or BACK answers N.
int yes_no_code(int input) {
    switch (input) {
    case pad_a: case pad_start: return dos_y;
    case pad_b: case pad_back: return dos_n;
    default: return 0;
    }
}

// In play the left stick always walks, whatever the buttons are bound to.
int play_action(int input) {
    if (input == pad_stick_left) return action_left;
    if (input == pad_stick_right) return action_right;
    if (input < button_count) return action_of_button(input);
    return -1;
}

// Outside a game the pad types Enter and Esc, and in menus the arrows as well.
void push_typed(int input) {
    if (input == pad_a || input == pad_start) {
        push_key(typed_enter);
    } else if (input == pad_b || input == pad_back) {
        push_key(typed_esc);
    } else if (input_mode.menu_input && direction_code(input) != 0) {
        push_key(0);
        push_key(direction_code(input));
    }
}

void input_down(int input) {
    if (!input_mode.play_input) {
        push_typed(input);
        return;
    }
    int code = 0;
    if (input_mode.menu_input) {
        code = play_menu_code(input);
    } else if (input_mode.yes_no_input) {
        code = yes_no_code(input);
    } else {
        int action = play_action(input);
        if (action >= 0) {
            pad.pad_action[input] = action + 1;
            action_press(action);
        }
        return;
    }
    if (code != 0) {
        pad.pad_code[input] = code;
        feed_scan_code(code);
    }
}

void input_up(int input) {
    if (pad.pad_action[input] != 0) {
        action_release(pad.pad_action[input] - 1);
        pad.pad_action[input] = 0;
    }
    if (pad.pad_code[input] != 0) {
        if (input_mode.play_input) feed_scan_code(pad.pad_code[input] + dos_break);
        pad.pad_code[input] = 0;
    }
}

}  // namespace

void handle_pad_state(std::uint32_t word) {
    if (input_mode.capture_input) {
        std::uint32_t pressed = word & ~pad.previous;
        for (int input = 0; input < pad_input_count; ++input) {
            if (pressed & pad_bit(input)) push_capture(captured_controller, input);
        }
        pad.previous = word;
        return;
    }
    std::uint32_t now = masked(word);
    std::uint32_t changed = now ^ pad.previous;
    pad.previous = now;
    for (int input = 0; input < pad_input_count; ++input) {
        if (!(changed & pad_bit(input))) continue;
        if (now & pad_bit(input)) input_down(input);
        else input_up(input);
    }
}

void reset_pad_input() { pad = {}; }

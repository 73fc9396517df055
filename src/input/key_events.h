// key_events.h -- host keys and controller inputs on their way to the game, the menus or the Controls screen
#pragma once

#include <cstdint>

// The DOS scan code of a host key (SDL scancode) by the keyboard table of the PC; 0 for a key it lacks.
int dos_code_of_key(int scancode);

// One press or release of a host key that is not one of the window's own keys. True when the press is for the
// typed-key queue (no game is played and the key has a DOS code): the window then turns it into characters.
bool handle_key_event(bool press, int scancode, bool repeat);

// The merged controller word of one pump (buttons 0-15, the left stick 16-19).
void handle_pad_state(std::uint32_t word);

// An action goes down or up; it stays down while any source (key or button) still holds it.
void action_press(int action);
void action_release(int action);

// The Controls screen waits for one raw key or button: capture_on empties the queue of captured inputs.
struct captured_input {
    int kind = 0;  // 0 a keyboard key (SDL scancode), 1 a controller input 0-19
    int code = 0;
};
constexpr int captured_keyboard = 0;
constexpr int captured_controller = 1;
void capture_on();
void capture_off();
// Pumps once and takes the oldest captured input; a keyboard Esc at once in a headless run or after a quit.
// False when nothing was captured yet.
bool next_capture(captured_input& input);

// Back to the state at program start: nothing held, no capture. For tests.
void reset_key_events();

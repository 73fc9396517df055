// key_events.h -- host keys and controller inputs on their way to the game, the menus or the Controls screen
#pragma once

#include <cstdint>

// The DOS scan code of a host key (SDL scancode) by the keyboard table of the PC; 0 for a key it lacks.
int dos_code_of_key(int scancode);

// One press or release of a host key that is not one of the window's own keys. True when the press is for the
// typed-key queue (no game is played and the key has a DOS code): the window then turns it into characters.
bool handle_key_event(bool press, int scancode, bool repeat);

// The controller word: bits 0-15 are the buttons as the bindings number them, 16-19 the left stick.
constexpr int pad_a = 0;
constexpr int pad_b = 1;
constexpr int pad_x = 2;
constexpr int pad_y = 3;
constexpr int pad_start = 4;
constexpr int pad_back = 5;
constexpr int pad_lb = 6;
constexpr int pad_rb = 7;
constexpr int pad_d_left = 8;
constexpr int pad_d_right = 9;
constexpr int pad_d_up = 10;
constexpr int pad_d_down = 11;
constexpr int pad_lt = 12;
constexpr int pad_rt = 13;
constexpr int pad_l3 = 14;
constexpr int pad_r3 = 15;
constexpr int pad_stick_left = 16;
constexpr int pad_stick_right = 17;
constexpr int pad_stick_up = 18;
constexpr int pad_stick_down = 19;
constexpr int pad_input_count = 20;
constexpr std::uint32_t pad_bit(int input) { return std::uint32_t{1} << input; }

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
constexpr int capture_queue_size = 32;  // a ring with one place always free: it holds at most 31 inputs
void capture_on();
void capture_off();
// Pumps once and takes the oldest captured input; a keyboard Esc at once in a headless run or after a quit.
// False when nothing was captured yet.
bool next_capture(captured_input& input);
// The key and controller handlers add each raw press while capture is on; a full queue drops it.
void push_capture(int kind, int code);

// Back to the state at program start: nothing held, no capture. For tests.
void reset_key_events();
// The parts of reset_key_events kept beside the controller word and the capture queue.
void reset_pad_input();
void reset_capture_queue();

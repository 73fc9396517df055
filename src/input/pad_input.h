// pad_input.h -- the merged controller word into actions, scan codes, typed keys or captured inputs
#pragma once

#include <cstdint>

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

// The merged controller word of one pump (buttons 0-15, the left stick 16-19): the controllers' poll.
void handle_pad_state(std::uint32_t word);

// Back to the state at program start: no controller input down. For tests, through reset_key_events.
void reset_pad_input();

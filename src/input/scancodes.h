// scancodes.h -- the host keyboard's key numbers (the same values SDL2 gives its scancodes, USB usage codes),
// so that the bindings and their names live outside the host layer
#pragma once

constexpr int scancode_a = 4;           // A to Z follow in order
constexpr int scancode_1 = 30;          // 1 to 9 follow in order, then 0
constexpr int scancode_0 = 39;
constexpr int scancode_return = 40;
constexpr int scancode_escape = 41;
constexpr int scancode_backspace = 42;
constexpr int scancode_tab = 43;
constexpr int scancode_space = 44;
constexpr int scancode_minus = 45;
constexpr int scancode_equals = 46;
constexpr int scancode_leftbracket = 47;
constexpr int scancode_rightbracket = 48;
constexpr int scancode_backslash = 49;
constexpr int scancode_semicolon = 51;
constexpr int scancode_apostrophe = 52;
constexpr int scancode_grave = 53;
constexpr int scancode_comma = 54;
constexpr int scancode_period = 55;
constexpr int scancode_slash = 56;
constexpr int scancode_capslock = 57;
constexpr int scancode_f1 = 58;         // F1 to F12 follow in order
constexpr int scancode_insert = 73;
constexpr int scancode_home = 74;
constexpr int scancode_pageup = 75;
constexpr int scancode_delete = 76;
constexpr int scancode_end = 77;
constexpr int scancode_pagedown = 78;
constexpr int scancode_right = 79;
constexpr int scancode_left = 80;
constexpr int scancode_down = 81;
constexpr int scancode_up = 82;
constexpr int scancode_kp_divide = 84;
constexpr int scancode_kp_multiply = 85;
constexpr int scancode_kp_minus = 86;
constexpr int scancode_kp_plus = 87;
constexpr int scancode_kp_enter = 88;
constexpr int scancode_kp_1 = 89;       // keypad 1 to 9 follow in order, then keypad 0
constexpr int scancode_kp_0 = 98;
constexpr int scancode_kp_period = 99;
constexpr int scancode_lctrl = 224;
constexpr int scancode_lshift = 225;
constexpr int scancode_lalt = 226;
constexpr int scancode_rctrl = 228;
constexpr int scancode_rshift = 229;
constexpr int scancode_ralt = 230;

constexpr int scancode_limit = 512;     // keys are numbered 1 to 511

// dos_keyboard.h -- the emulated DOS keyboard the rules read: the last scan code and four held-key flags
#pragma once

#include <cstdint>

// PC/XT scan codes (set 1) of the keys the game itself knows; a key's break code is its make code + 128.
constexpr int dos_esc = 1;
constexpr int dos_q = 16;
constexpr int dos_r = 19;
constexpr int dos_y = 21;
constexpr int dos_enter = 28;
constexpr int dos_ctrl = 29;
constexpr int dos_s = 31;
constexpr int dos_grave = 41;          // with Caps Lock, during play: the level before
constexpr int dos_left_shift = 42;
constexpr int dos_n = 49;
constexpr int dos_right_shift = 54;
constexpr int dos_alt = 56;
constexpr int dos_space = 57;
constexpr int dos_f1 = 59;
constexpr int dos_f5 = 63;
constexpr int dos_f6 = 64;
constexpr int dos_f9 = 67;
constexpr int dos_f10 = 68;
constexpr int dos_up = 72;
constexpr int dos_left = 75;
constexpr int dos_right = 77;
constexpr int dos_down = 80;
constexpr int dos_page_down = 81;      // with Caps Lock, during play: the next level
constexpr int dos_insert = 82;
constexpr int dos_delete = 83;
constexpr int dos_menu_request = 112;  // no key of the PC keyboard: the private code of the menu action
constexpr int dos_break = 0x80;

// The four held flags, in this order wherever the tap state keeps something per flag.
constexpr int held_jump = 0;
constexpr int held_fire = 1;
constexpr int held_left = 2;
constexpr int held_right = 3;
constexpr int held_flag_count = 4;

// What quick taps remember between steps, per held flag and for Enter.
struct tap_state {
    std::uint8_t pressed_since[held_flag_count] = {};  // went down since the last step start
    std::uint8_t changed[held_flag_count] = {};        // went up or down since the last step start
    std::uint8_t forced[held_flag_count] = {};         // held down artificially for the current step
    std::int32_t extra_steps[held_flag_count] = {};    // further steps to hold it down artificially
    std::uint8_t enter_restored = 0;  // the current step shows a faked Enter make code
    std::uint8_t fed_this_step = 0;   // some scan code was fed since the last step start
    std::uint8_t enter_fed = 0;       // an Enter make code was fed since the last step start
};

struct dos_keyboard {
    std::int32_t last_scan_code = 0;
    std::uint8_t jump_held = 0;
    std::uint8_t fire_held = 0;
    std::uint8_t left_held = 0;
    std::uint8_t right_held = 0;
    std::int32_t jump_key = dos_space;
    std::int32_t fire_key = dos_left_shift;
    std::int32_t left_key = dos_left;
    std::int32_t right_key = dos_right;
    tap_state taps;  // inside the keyboard so that `dos_keys = {}` forgets them too
};
extern dos_keyboard dos_keys;

// What one step of play sees of the keys: the record input hands to each step. The rules read nothing else of
// the keyboard, so a step given the same record plays the same way, whoever made the record.
struct step_keys {
    std::int32_t scan_code = 0;  // the last scan code as the step began (a make code, or a break code + 128)
    std::uint8_t jump = 0, fire = 0, left = 0, right = 0;  // the held flags, quick taps included
    std::uint8_t caps_lock = 0;  // the level keys act only with it on
    // The engine's own actions: quick save and quick load pressed since the step before, rewind held.
    std::uint8_t quick_save = 0, quick_load = 0, rewind = 0;
    bool operator==(const step_keys&) const = default;
};

// Feeds one scan code to the emulated keyboard, make or break (code + 128).
void feed_scan_code(int code);

// The keyboard as the next step sees it: quick taps latched (step_start) and the record taken. The game in a
// window calls it before each step, and release_step_keys after it.
step_keys latch_step_keys();
void release_step_keys();  // step_end: a key a quick tap held down for the step goes up again

// A game begins with no movement key held, whatever the keyboard last heard.
void release_held_keys();
// The last scan code is spent: a wait for a key that follows, and the steps after it, do not see it again.
void forget_last_scan_code();
// Caps Lock as the last key event found it; the level keys and the main menu's hidden game need it on.
bool caps_lock_on();
void note_caps_lock(bool on);  // every key event from the window says where Caps Lock stands

// Quick taps (input.quick_taps): a key tapped and let go between two steps still counts for the next step.
// latch_step_keys calls step_start before each step and release_step_keys step_end after it; the pause menu
// calls forget_taps after its keys.
void step_start();
void step_end();
void forget_taps();

// Where keys go: during play to the emulated keyboard; in menus, questions and the Controls screen elsewhere.
// Only the input layer changes it: play starts and stops its keys (key_routes.h), and every wait says which
// route its own keys take (key_waits.h).
struct input_modes {
    bool play_input = false;
    bool menu_input = false;
    bool yes_no_input = false;
    bool capture_input = false;
};
extern input_modes input_mode;
bool bindings_active();

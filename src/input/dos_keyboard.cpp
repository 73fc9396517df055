// dos_keyboard.cpp -- the one emulated DOS keyboard the rules read: scan codes into it, quick taps, the input modes
#include "input/dos_keyboard.h"

#include <cstdint>

#include "input/bindings.h"
#include "input/key_events.h"
#include "settings/settings.h"

dos_keyboard dos_keys;
input_modes input_mode;

namespace {

constexpr int enter_break = dos_enter + dos_break;  // 156
constexpr int arrow_left_break = dos_left + dos_break;    // 203
constexpr int arrow_right_break = dos_right + dos_break;  // 205

std::uint8_t& held_flag(int index) {
    switch (index) {
    case held_jump: return dos_keys.jump_held;
    case held_fire: return dos_keys.fire_held;
    case held_left: return dos_keys.left_held;
    default: return dos_keys.right_held;
    }
}

}  // namespace

bool bindings_active() { return input_mode.play_input && !input_mode.menu_input && !input_mode.yes_no_input; }

// The DOS game's keyboard handler: it kept the last code read from the port and a flag for each of its four
// movement keys. The arrows walk whatever the layout file chose as the walking keys.
void feed_scan_code(int code) {
    const bool make[held_flag_count] = {
        code == dos_keys.jump_key,
        code == dos_keys.fire_key,
        code == dos_keys.left_key || code == dos_left,
        code == dos_keys.right_key || code == dos_right,
    };
    const bool brk[held_flag_count] = {
        code == dos_keys.jump_key + dos_break,
        code == dos_keys.fire_key + dos_break,
        code == dos_keys.left_key + dos_break || code == arrow_left_break,
        code == dos_keys.right_key + dos_break || code == arrow_right_break,
    };
    tap_state& taps = dos_keys.taps;
    dos_keys.last_scan_code = code;
    for (int i = 0; i < held_flag_count; ++i) {
        std::uint8_t& flag = held_flag(i);
        std::uint8_t before = flag;
        if (make[i]) flag = 1;
        else if (brk[i]) flag = 0;
        // A press of a key whose flag a tap is holding down changes no flag, yet the key is now really
        // down: it counts as a change, so that the step's end leaves the flag down instead of letting go
        // of a key the player holds.
        if (flag == before && !(make[i] && taps.forced[i])) continue;
        taps.changed[i] = 1;
        taps.pressed_since[i] |= flag;
    }
    taps.fed_this_step = 1;
    if (code == dos_enter) taps.enter_fed = 1;
}

// With quick taps on, a key that went down and up again between two steps is held down for the next step
// (jump for two, so that a tap gives the jump the DOS game gave a short press), and an Enter pressed and
// let go is shown as pressed.
void step_start() {
    tap_state& taps = dos_keys.taps;
    if (!active_settings.quick_taps || !input_mode.play_input) {
        taps = {};
        return;
    }
    for (int i = 0; i < held_flag_count; ++i) {
        std::uint8_t& flag = held_flag(i);
        if (taps.pressed_since[i]) {
            if (flag) {
                taps.forced[i] = 0;
                taps.extra_steps[i] = 0;
            } else {
                flag = 1;
                taps.forced[i] = 1;
                taps.extra_steps[i] = i == held_jump ? 1 : 0;
            }
        } else if (taps.extra_steps[i] > 0) {
            if (flag) {
                taps.forced[i] = 0;
                taps.extra_steps[i] = 0;
            } else {
                flag = 1;
                taps.forced[i] = 1;
                --taps.extra_steps[i];
            }
        } else {
            taps.forced[i] = 0;
            taps.extra_steps[i] = 0;
        }
        taps.pressed_since[i] = 0;
        taps.changed[i] = 0;
    }
    if (taps.enter_fed && dos_keys.last_scan_code == enter_break) {
        dos_keys.last_scan_code = dos_enter;
        taps.enter_restored = 1;
    } else {
        taps.enter_restored = 0;
    }
    taps.fed_this_step = 0;
    taps.enter_fed = 0;
}

// A forced flag goes up again after its step, unless a real press or release came meanwhile: that one wins
// and ends the forcing.
void step_end() {
    tap_state& taps = dos_keys.taps;
    for (int i = 0; i < held_flag_count; ++i) {
        if (taps.forced[i]) {
            if (taps.changed[i]) taps.extra_steps[i] = 0;
            else held_flag(i) = 0;
        } else if (taps.changed[i]) {
            taps.extra_steps[i] = 0;
        }
        taps.forced[i] = 0;
    }
    if (taps.enter_restored && !taps.fed_this_step) dos_keys.last_scan_code = enter_break;
    taps.enter_restored = 0;
}

void forget_taps() {
    tap_state& taps = dos_keys.taps;
    taps.enter_fed = 0;
    for (int i = 0; i < held_flag_count; ++i) taps.pressed_since[i] = 0;
}

namespace {

// Caps Lock as the window's last key event found it.
bool caps_lock = false;

}  // namespace

step_keys latch_step_keys() {
    step_start();
    step_keys keys;
    keys.scan_code = dos_keys.last_scan_code;
    keys.jump = dos_keys.jump_held;
    keys.fire = dos_keys.fire_held;
    keys.left = dos_keys.left_held;
    keys.right = dos_keys.right_held;
    keys.caps_lock = caps_lock ? 1 : 0;
    keys.quick_save = take_action_press(action_quick_save) ? 1 : 0;
    keys.quick_load = take_action_press(action_quick_load) ? 1 : 0;
    keys.rewind = action_held(action_rewind) ? 1 : 0;
    return keys;
}

void release_step_keys() { step_end(); }

void release_held_keys() {
    dos_keys.jump_held = 0;
    dos_keys.fire_held = 0;
    dos_keys.left_held = 0;
    dos_keys.right_held = 0;
}

void forget_last_scan_code() { dos_keys.last_scan_code = 0; }

bool caps_lock_on() { return caps_lock; }

void note_caps_lock(bool on) { caps_lock = on; }

// key_waits.cpp -- the waits for typed codes, scan codes and captured inputs, all kept alive by the pump
#include "input/key_waits.h"

#include "host/clock.h"
#include "host/pump.h"
#include "host/screenshots.h"
#include "input/dos_keyboard.h"
#include "input/key_queue.h"
#include "input/scancodes.h"

bool any_make_code(int code, int) { return code != 0 && (code & dos_break) == 0; }

bool fresh_make_code(int code, int before) { return code != before && any_make_code(code, before); }

// A headless run has nobody to press a key: each screen that waits leaves its picture behind and is
// answered with Esc, so it gives way at once.
int wait_key(wait_route route) {
    if (!has_window()) {
        take_wait_shot();
        return typed_esc;
    }
    const input_modes before = enter_route(route);
    while (key_queue_empty() && !quit_requested()) {
        pump_and_present();
        nap_ms(longest_nap_ms);
    }
    leave_route(before);
    return key_queue_empty() ? typed_esc : pop_key();
}

int wait_key_within(int ms, wait_route route) {
    if (!has_window()) return wait_key(route);
    const input_modes before = enter_route(route);
    const double give_up = seconds_clock() + ms / 1000.0;
    while (key_queue_empty() && !quit_requested() && seconds_clock() < give_up) {
        pump_and_present();
        nap_ms(longest_nap_ms);
    }
    leave_route(before);
    if (!key_queue_empty()) return pop_key();
    return quit_requested() ? typed_esc : no_typed_key;
}

bool key_ready() {
    if (!has_window()) return false;
    pump_and_present();
    return !key_queue_empty() || quit_requested();
}

bool key_ready_or_shot() {
    if (!has_window()) {
        take_wait_shot();
        return true;
    }
    return key_ready();
}

int wait_scan_code(scan_code_test accept, wait_route route) {
    const input_modes modes = enter_route(route);
    int before = dos_keys.last_scan_code;
    int accepted = 0;
    for (;;) {
        if (quit_requested() || !has_window()) break;
        const int code = dos_keys.last_scan_code;
        if (accept(code, before)) {
            accepted = code;
            break;
        }
        before = code;
        pump_and_nap();
    }
    leave_route(modes);
    return accepted;
}

// Nobody can press a key in a headless run, and after a quit nobody will: the Controls screen is answered
// with Esc so that it gives way at once, leaving its picture behind when it runs headless.
bool next_capture(captured_input& input) {
    const captured_input escape = {captured_keyboard, scancode_escape};
    if (!has_window()) {
        take_wait_shot();
        input = escape;
        return true;
    }
    if (!quit_requested()) pump_and_present();
    if (quit_requested()) {
        input = escape;
        return true;
    }
    return pop_capture(input);
}

captured_input wait_capture() {
    const input_modes before = enter_route(wait_route::capture);
    captured_input input;
    while (!next_capture(input)) pump_and_nap();
    leave_route(before);
    return input;
}

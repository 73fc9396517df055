// key_routes.cpp -- the routes of the keys: play started and stopped, and each wait's own route
#include "input/key_routes.h"

void start_play_keys() { input_mode.play_input = true; }

void stop_play_keys() { input_mode.play_input = false; }

input_modes enter_route(wait_route route) {
    const input_modes before = input_mode;
    switch (route) {
    case wait_route::plain: break;
    case wait_route::menu: input_mode.menu_input = true; break;
    case wait_route::question: input_mode.yes_no_input = true; break;
    case wait_route::capture: input_mode.capture_input = true; break;
    }
    return before;
}

void leave_route(const input_modes& before) { input_mode = before; }

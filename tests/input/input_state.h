// input_state.h -- the input layer and everything it touches back at program start, for the input tests
#pragma once

#include "host/pump.h"
#include "input/bindings.h"
#include "input/dos_keyboard.h"
#include "input/key_events.h"
#include "settings/settings.h"

inline void reset_input_state() {
    reset_key_events();
    reset_bindings();
    reset_pump();
    dos_keys = {};
    input_mode = {};
    active_settings = {};
}

// key_events.h -- host keys and controller inputs on their way to the game, the menus or the Controls screen
#pragma once

#include "host/input_plug.h"

// The DOS scan code of a host key (SDL scancode) by the keyboard table of the PC; 0 for a key it lacks.
int dos_code_of_key(int scancode);

// One press or release of a host key that is not one of the window's own keys. True when the press is for the
// typed-key queue (no game is played and the key has a DOS code).
bool handle_key_event(bool press, int scancode, bool repeat);

// An action goes down or up; it stays down while any source (key or button) still holds it.
void action_press(int action);
void action_release(int action);
// During play: whether the action was pressed since it was last asked (the press is taken), and whether it is
// held now. The engine's own actions reach the step's keys so.
bool take_action_press(int action);
bool action_held(int action);

// The window's key events as the input layer's plug receives them: a press that handle_key_event hands back
// goes to the typed-key queue as the code the window says it types.
void input_key(const host_key_event& key);

// Back to the state at program start: nothing held, no controller input down, no capture. For tests.
void reset_key_events();

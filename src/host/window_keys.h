// window_keys.h -- the window's own keys (full screen, CRT look, smooth movement, screenshots) and typed codes
#pragma once

#include "host/input_plug.h"

// F12 screenshot, F11 or Alt+Enter full screen, Alt+C the CRT look, F4 smooth movement; any other key, every
// release and the repeats of F12 and F4 go to the plugged input layer with the code the key types.
void window_key(const host_key_event& key);

// The code a key press types in a menu: a character (letters by Shift and Caps Lock, the shifted symbols of a
// US keyboard), 13 for either Enter, 27 for Esc, 8 for Backspace; 0 for a key that types none (arrows,
// function keys and the like).
int typed_code(int keycode, bool shift, bool caps);

// Writes the screen as the next free "shot%03d.png" in the current folder and says "wrote shot001.png"; a picture
// that cannot be written is passed over silently.
void take_screenshot();

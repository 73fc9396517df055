// window_keys.h -- the window's own keys (full screen, CRT look, smooth movement, screenshots) and typed codes
#pragma once

// One keyboard event as SDL gives it, in plain terms.
struct host_key_event {
    bool press = false;
    bool repeat = false;   // a press the keyboard repeats while the key is held
    int scancode = 0;      // where the key sits (SDL scancode)
    int keycode = 0;       // what the key means on the player's layout (SDL keycode)
    bool alt = false;      // either Alt key held
    bool shift = false;    // either Shift key held
    bool caps = false;     // Caps Lock on
};

// F12 screenshot, F11 or Alt+Enter full screen, Alt+C the CRT look, F4 smooth movement; any other key, every
// release and the repeats of F12 and F4 go to the input layer, and a press it hands back becomes typed codes.
void window_key(const host_key_event& key);

// Turns one key press into codes on the key queue: a character (letters by Shift and Caps Lock, the shifted
// symbols of a US keyboard), 13 for either Enter, 27 for Esc, 8 for Backspace, or 0 and the key's DOS code.
void push_typed_key(int keycode, int dos_code, bool shift, bool caps);

// The window keys' actions. Their changes last for the run; the settings file keeps its values.
void toggle_fullscreen();
void toggle_crt_look();
void toggle_smooth_movement();
// Writes the screen as the next "shot%03d.png" in the current folder and says "wrote shot001.png"; a picture
// that cannot be written is passed over silently.
void take_screenshot();

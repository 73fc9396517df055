// input_plug.h -- how the window hands keys and controller events to the input layer, which plugs itself in
#pragma once

union SDL_Event;

// One keyboard event as SDL gives it, in plain terms.
struct host_key_event {
    bool press = false;
    bool repeat = false;   // a press the keyboard repeats while the key is held
    int scancode = 0;      // where the key sits (SDL scancode)
    int keycode = 0;       // what the key means on the player's layout (SDL keycode)
    bool alt = false;      // either Alt key held
    bool shift = false;    // either Shift key held
    bool caps = false;     // Caps Lock on
    int typed = 0;         // the code the key types in a menu: a character (letters by Shift and Caps Lock, the
                           // shifted symbols of a US keyboard), 13 either Enter, 27 Esc, 8 Backspace; 0 for none
};

// The codes a key types in a menu, for the keys that type no printable character; an extended key (arrows,
// function keys and the like) types 0, followed on the key queue by its DOS scan code.
constexpr int typed_extended = 0;
constexpr int typed_backspace = 8;
constexpr int typed_enter = 13;
constexpr int typed_esc = 27;
constexpr int typed_space = 32;

// The input layer's side of the pump. Without it (before it is plugged, or in a test of the window alone) keys
// and controllers reach nothing.
struct input_plug {
    void (*key)(const host_key_event& key);        // every key event that is not one of the window's own keys
    void (*device_event)(const SDL_Event& event);  // every event the window does not handle itself
    void (*poll)();                                // once a pump, after the events: the controllers
};
void plug_input(const input_plug* plug);
const input_plug* plugged_input();  // null when nothing is plugged

// options_screen.h -- the Options screen: five settings switched while the program runs, saved when it is left
#pragma once

// Runs the screen on the keys `read_key` gives (DOS scan codes). Switches settings live and rewrites only the
// switched keys of the settings file when it is left. True when left with the menu key (which closes the pause
// menu too); physics_changed is set when PHYSICS was switched.
bool options_screen(int (*read_key)(), bool& physics_changed);

// What the window does when the Options screen switches a setting it shows: the title names the physics and
// smooth movement, and full screen goes on or off at once. The window's own verbs, which do nothing more than
// change the setting when no window is open; tests put their own in to watch the calls.
struct options_window_calls {
    void (*set_window_title)();
    void (*set_fullscreen)(bool on);
};
extern options_window_calls options_window;

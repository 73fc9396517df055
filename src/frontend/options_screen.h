// options_screen.h -- the Options screen: five settings switched while the program runs, saved when it is left
#pragma once

// Runs the screen on the keys `read_key` gives (DOS scan codes). Switches settings live and rewrites only the
// switched keys of the settings file when it is left. True when left with the menu key (which closes the pause
// menu too); physics_changed is set when PHYSICS was switched.
bool options_screen(int (*read_key)(), bool& physics_changed);

// controls_screen.h -- the Controls screen, where keys and controller buttons are bound to the game's actions
#pragma once

struct volume_image;

// Runs the screen from the main menu or --show keys: the fifteen actions with their two keys and two buttons,
// changed, cleared or reset to the defaults. However it is left (also when the window closes), the bindings are
// stored in the settings file; the result is that of storing them: 0, or -1 after the reason was printed.
int controls_screen(const volume_image& volume);

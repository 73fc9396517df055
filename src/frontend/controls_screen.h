// controls_screen.h -- the Controls screen, where keys and controller buttons are bound to the game's actions
#pragma once

struct volume_image;

// Runs the screen and stores the bindings when it is left: 0, or -1 when they could not be stored. Not built
// yet: until it is, it says so on standard error and gives way at once.
int controls_screen(const volume_image& volume);

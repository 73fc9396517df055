// monitor_looks.h -- the picture on a monochrome monitor: each CGA colour shown by its brightness in the
// phosphor's own colour
#pragma once

#include "picture/cga_screen.h"

// The phosphor colour at full brightness of a monitor look (monitor_green, monitor_amber, monitor_white).
rgb_triple phosphor_colour(int monitor);
// The palette as the monitor shows it: unchanged for monitor_colour (or any value it does not know); else each
// colour's brightness (0.299 R + 0.587 G + 0.114 B) scales the phosphor's colour, so black stays black and the
// CGA's bright white is the phosphor at its brightest.
cga_palette through_monitor(const cga_palette& palette, int monitor);
// The palette the player sees: the current one through the monitor look the settings choose. The window and
// every picture the program writes take it.
cga_palette shown_palette();

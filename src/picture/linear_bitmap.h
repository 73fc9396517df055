// linear_bitmap.h -- a full-screen picture as the title and menu files hold it (volume/pcx.h), onto the screen
#pragma once

#include "volume/pcx.h"

// Copies the 200 lines into cga_screen: line y goes to the start of screen row y in its bank. The 192 hidden
// bytes at the end of each bank are left alone.
void show_linear_bitmap(const linear_bitmap& bitmap);

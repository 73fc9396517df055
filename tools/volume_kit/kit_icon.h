// kit_icon.h -- one of a volume's 16x16 pictures enlarged into a square PNG, for the desktop's icon
#pragma once

#include <string>

#include "picture/cga_screen.h"
#include "volume/dos_exe.h"

// Writes picture `picture` of `igs` (shapes of kit_shape_length bytes) as a size x size PNG through `palette`,
// each pixel a square of size / 16; transparent pixels show colour 0, as on the screen. The size must be a
// whole multiple of 16 and the picture one that `igs` holds. Returns 0, or -1 with the reason in `error`.
int write_kit_icon(const byte_buffer& igs, int picture, int size, const cga_palette& palette, const char* path,
                   std::string& error);

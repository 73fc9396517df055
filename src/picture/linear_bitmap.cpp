// linear_bitmap.cpp -- copying a linear picture into the interlaced CGA screen
#include "picture/linear_bitmap.h"

#include <cstring>

#include "picture/cga_screen.h"

static_assert(linear_line_bytes == cga_row_bytes && linear_lines == screen_height);

void show_linear_bitmap(const linear_bitmap& bitmap) {
    for (int y = 0; y < linear_lines; ++y)
        std::memcpy(cga_screen + cga_row_offset(y), bitmap.bytes + y * linear_line_bytes, linear_line_bytes);
}

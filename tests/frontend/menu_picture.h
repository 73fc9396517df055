// menu_picture.h -- the main menu's picture as the tests expect it, worked out pixel by pixel on their own
#pragma once

#include <cstdint>
#include <vector>

#include "volume/dos_exe.h"
#include "volume_kit/kit_pictures.h"

// A whole screen's colours, 320 x 200, row by row.
using colour_image = std::vector<int>;

constexpr int menu_picture_width = 320;
constexpr int menu_picture_height = 200;

inline int colour_index(int x, int y) { return y * menu_picture_width + x; }

inline colour_image linear_colours(const byte_buffer& bitmap) {
    colour_image colours(menu_picture_width * menu_picture_height);
    for (int y = 0; y < menu_picture_height; ++y)
        for (int x = 0; x < menu_picture_width; ++x) colours[colour_index(x, y)] = kit_bitmap_colour(bitmap, x, y);
    return colours;
}

// A picture where every pixel is scrambled from its place, in all four colours: a copy from a wrong row or
// column matches by chance in about one pixel of four, so no wrong offset passes a check of a dozen pixels.
inline byte_buffer scrambled_picture(std::uint32_t salt) {
    byte_buffer bitmap = kit_blank_bitmap();
    for (int y = 0; y < menu_picture_height; ++y)
        for (int x = 0; x < menu_picture_width; ++x) {
            std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u ^ salt;
            h ^= h >> 15;
            h *= 0x2C1B3C6Du;
            h ^= h >> 12;
            h *= 0x297A2D39u;
            h ^= h >> 15;
            kit_bitmap_pixel(bitmap, x, y, static_cast<int>(h >> 30));
        }
    return bitmap;
}

// Item 3's band as the menu rebuilds it from the picture as loaded: rows 120-132 blanked; into each of them
// the pixels x 92-103 of the same row go to x 123-134, and the pixels x 170-213 of row 92 + r (item 1's
// label) to x 147-190; then the pixels x 180-188 of rows 134-143 go upside down to x 136-144 of rows 132-123.
inline colour_image menu_with_item_three_rebuilt(const colour_image& loaded) {
    colour_image out = loaded;
    for (int y = 120; y <= 132; ++y)
        for (int x = 0; x < menu_picture_width; ++x) out[colour_index(x, y)] = 0;
    for (int r = 0; r <= 12; ++r) {
        for (int i = 0; i < 12; ++i) out[colour_index(123 + i, 120 + r)] = loaded[colour_index(92 + i, 120 + r)];
        for (int i = 0; i < 44; ++i) out[colour_index(147 + i, 120 + r)] = loaded[colour_index(170 + i, 92 + r)];
    }
    for (int r = 0; r <= 9; ++r)
        for (int i = 0; i < 9; ++i) out[colour_index(136 + i, 132 - r)] = loaded[colour_index(180 + i, 134 + r)];
    return out;
}

// The menu with `item` highlighted: colour 2 becomes colour 3 in the item's 14 rows from y = 77 + 14 item.
inline colour_image menu_highlighting(colour_image picture, int item) {
    for (int y = 77 + 14 * item; y < 91 + 14 * item; ++y)
        for (int x = 0; x < menu_picture_width; ++x)
            if (picture[colour_index(x, y)] == 2) picture[colour_index(x, y)] = 3;
    return picture;
}

// cga_screen.h -- the one image of CGA video memory everything is drawn into, its palettes, and its RGB conversion
#pragma once

#include <cstdint>

constexpr int screen_width = 320;
constexpr int screen_height = 200;
constexpr int cga_bytes = 16384;        // two banks of 8 KiB, as at segment B800h
constexpr int cga_bank_offset = 8192;   // bank 1 holds the odd rows
constexpr int cga_row_bytes = 80;       // four 2-bit pixels a byte, leftmost in bits 7-6
constexpr int cga_bank_picture = 8000;  // 100 rows of a bank; the 192 bytes after them are never shown

extern std::uint8_t cga_screen[cga_bytes];

// The byte offset of screen row y (0-199) in an image of the cga_screen layout.
constexpr int cga_row_offset(int y) {
    return (y & 1) * cga_bank_offset + (y >> 1) * cga_row_bytes;
}

struct rgb_triple {
    std::uint8_t r, g, b;
};

// The four colours a picture is shown in: colour 0 (the background) and the three of the palette. Compared
// byte for byte to notice a palette change.
struct cga_palette {
    rgb_triple colours[4];
};
static_assert(sizeof(cga_palette) == 12);

extern const rgb_triple cga_colours[16];

struct palette_state {
    int number = 0;              // CGA palette 0 or 1 (bit 0 used)
    int bright = 0;              // non-zero: the high-intensity variant
    int background_colour = 0;   // 0-15: the CGA colour shown for pixel value 0
    int forced_palette = -1;     // --palette: 0 or 1 replaces every screen's choice; -1 = not forced
    int forced_bright = 0;       // --bright, used together with --palette
};
extern palette_state cga_palette_state;

// All 16384 bytes to 0; the palette stays.
void clear_screen();
// The start of every screen and play session: clears the screen, takes the palette (or the forced one) and
// puts the background back to black.
void select_palette(int palette, int bright);
cga_palette current_palette();

// The 32-bit value 0xAARRGGBB (alpha FF) of one palette colour.
constexpr std::uint32_t palette_pixel(const cga_palette& palette, int colour) {
    const rgb_triple& c = palette.colours[colour & 3];
    return 0xFF000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

// Converts a 16384-byte image in the cga_screen layout into 320x200 pixels; `stride` is in pixels.
void screen_to_rgb(const std::uint8_t* image, std::uint32_t* out, int stride, const cga_palette& palette);

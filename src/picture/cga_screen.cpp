// cga_screen.cpp -- CGA video memory, the palette state and the conversion to 32-bit pixels
#include "picture/cga_screen.h"

#include <cstring>

// Pixels are kept here as packed 2-bit values, apart from the palette state, so a colour change
// needs no redrawing. current_palette resolves the state into four RGB colours, and screen_to_rgb
// applies whichever palette it is handed to whichever image it is handed. select_palette also
// wipes the picture, so it must run before a screen's drawing, not after.
std::uint8_t cga_screen[cga_bytes];
palette_state cga_palette_state;

const rgb_triple cga_colours[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

namespace {

// Colours 1-3 of each palette row: palette 0 normal and bright, palette 1 normal and bright.
constexpr rgb_triple palette_rows[4][3] = {
    {{0x00, 0xAA, 0x00}, {0xAA, 0x00, 0x00}, {0xAA, 0x55, 0x00}},
    {{0x55, 0xFF, 0x55}, {0xFF, 0x55, 0x55}, {0xFF, 0xFF, 0x55}},
    {{0x00, 0xAA, 0xAA}, {0xAA, 0x00, 0xAA}, {0xAA, 0xAA, 0xAA}},
    {{0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF}},
};

}  // namespace

void clear_screen() {
    std::memset(cga_screen, 0, sizeof cga_screen);
}

void select_palette(int palette, int bright) {
    clear_screen();
    palette_state& state = cga_palette_state;
    // Palette 0 can be forced too, hence the test against -1's side of zero; a forced palette
    // overrides the caller's brightness as well.
    if (state.forced_palette >= 0) {
        state.number = state.forced_palette;
        state.bright = state.forced_bright;
    } else {
        state.number = palette;
        state.bright = bright;
    }
    state.background_colour = 0;
}

cga_palette current_palette() {
    const palette_state& state = cga_palette_state;
    cga_palette palette;
    palette.colours[0] = cga_colours[state.background_colour & 15];
    // Palette 1 without brightness gives 1 * 2 + 0 = row 2: cyan, magenta, light grey.
    const rgb_triple* row = palette_rows[(state.number & 1) * 2 + (state.bright != 0 ? 1 : 0)];
    for (int i = 0; i < 3; ++i) palette.colours[i + 1] = row[i];
    return palette;
}

void screen_to_rgb(const std::uint8_t* image, std::uint32_t* out, int stride, const cga_palette& palette) {
    // The four pixels of every possible byte, formed once; each source byte then becomes one 16-byte copy.
    std::uint32_t quads[256][4];
    std::uint32_t colour[4];
    for (int c = 0; c < 4; ++c) colour[c] = palette_pixel(palette, c);
    // The leftmost pixel is in the top bits: byte 0x1B (00 01 10 11) becomes colours 0, 1, 2, 3.
    for (int b = 0; b < 256; ++b)
        for (int k = 0; k < 4; ++k) quads[b][k] = colour[(b >> ((3 - k) * 2)) & 3];
    for (int y = 0; y < screen_height; ++y) {
        const std::uint8_t* row = image + cga_row_offset(y);
        // A stride above 320 leaves the rest of each output line untouched.
        std::uint32_t* line = out + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < cga_row_bytes; ++x) std::memcpy(line + 4 * x, quads[row[x]], sizeof quads[0]);
    }
}

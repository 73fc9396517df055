// cga_screen_test.cpp -- video memory layout, the palettes and the conversion to 32-bit pixels
#include "picture/cga_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Checks the path from CGA video memory to 32-bit pixels: how a palette is chosen, how the two
// interlaced banks are read, and how rows are spaced in the target buffer. The screen and the
// palette state are globals that the tests write to directly, so the fixture resets them before
// each test and the palette state again afterwards. converted() then turns the current screen into
// a tightly packed 320 by 200 picture with whatever palette is in force.
struct CgaScreenTest : testing::Test {
    void SetUp() override {
        cga_palette_state = {};
        clear_screen();
    }
    void TearDown() override { cga_palette_state = {}; }

    std::vector<std::uint32_t> converted() {
        std::vector<std::uint32_t> pixels(screen_width * screen_height);
        screen_to_rgb(cga_screen, pixels.data(), screen_width, current_palette());
        return pixels;
    }
};

TEST_F(CgaScreenTest, PalettesAndTheirForcedChoice) {
    struct row {
        const char* why;
        // A forced palette of -1 means no forcing, and forced_bright then has no effect, as the
        // last row shows.
        int forced_palette, forced_bright;
        int palette, bright;  // what the screen asks for
        std::uint32_t colours[3];
    } rows[] = {
        {"palette 0", -1, 0, 0, 0, {0xFF00AA00, 0xFFAA0000, 0xFFAA5500}},
        {"palette 0 bright", -1, 0, 0, 1, {0xFF55FF55, 0xFFFF5555, 0xFFFFFF55}},
        {"palette 1", -1, 0, 1, 0, {0xFF00AAAA, 0xFFAA00AA, 0xFFAAAAAA}},
        {"palette 1 bright", -1, 0, 1, 1, {0xFF55FFFF, 0xFFFF55FF, 0xFFFFFFFF}},
        {"--palette 0 over (1, 1)", 0, 0, 1, 1, {0xFF00AA00, 0xFFAA0000, 0xFFAA5500}},
        {"--palette 1 --bright over (0, 0)", 1, 1, 0, 0, {0xFF55FFFF, 0xFFFF55FF, 0xFFFFFFFF}},
        {"--bright alone changes nothing", -1, 1, 1, 0, {0xFF00AAAA, 0xFFAA00AA, 0xFFAAAAAA}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        cga_palette_state.forced_palette = r.forced_palette;
        cga_palette_state.forced_bright = r.forced_bright;
        // Non-zero values in the background and on the screen, so that the resets by
        // select_palette can be seen.
        cga_palette_state.background_colour = 9;
        cga_screen[5] = 0x1B;
        select_palette(r.palette, r.bright);
        EXPECT_EQ(cga_screen[5], 0) << "selecting a palette clears the screen";
        EXPECT_EQ(cga_palette_state.background_colour, 0);
        cga_palette palette = current_palette();
        EXPECT_EQ(palette_pixel(palette, 0), 0xFF000000u);
        // The table leaves out colour 0, the background, hence c - 1.
        for (int c = 1; c < 4; ++c) EXPECT_EQ(palette_pixel(palette, c), r.colours[c - 1]) << "colour " << c;
    }
}

TEST_F(CgaScreenTest, ConvertsPixelsFromTheInterlacedBanks) {
    cga_palette_state.number = 1;
    // 0x1B is 00 01 10 11 in binary, one pixel of each colour from left to right.
    cga_screen[0] = 0x1B;                              // row 0: colours 0 1 2 3
    cga_screen[8192] = 0xC0;                           // row 1 starts in bank 1
    cga_screen[80] = 0x03;                             // row 2 is bank 0's second row
    // Row 199 is the hundredth of bank 1: 8192 + 99 * 80 + 79 = 16191, the last visible byte.
    cga_screen[8192 + 99 * 80 + 79] = 0x02;            // row 199, the last pixel
    // 100 rows of 80 bytes use 8000 of a bank's 8192, leaving 192.
    std::memset(cga_screen + 8000, 0xFF, 192);         // the hidden tails never show
    std::memset(cga_screen + 16192, 0xFF, 192);
    std::vector<std::uint32_t> pixels = converted();
    const std::uint32_t black = 0xFF000000, cyan = 0xFF00AAAA, magenta = 0xFFAA00AA, grey = 0xFFAAAAAA;
    EXPECT_EQ(pixels[0], black);
    EXPECT_EQ(pixels[1], cyan);
    EXPECT_EQ(pixels[2], magenta);
    EXPECT_EQ(pixels[3], grey);
    EXPECT_EQ(pixels[320], grey);
    EXPECT_EQ(pixels[640 + 3], grey);
    EXPECT_EQ(pixels[199 * 320 + 319], magenta);
    // Three pixels of row 0 and one in each of the three other rows; row 0's first is colour 0, so
    // black.
    int lit = 0;
    for (std::uint32_t p : pixels) lit += p != black;
    EXPECT_EQ(lit, 6) << "nothing from the hidden tails";

    cga_palette_state.background_colour = 4;
    EXPECT_EQ(converted()[0], 0xFFAA0000u) << "colour 0 shows the background colour";
    EXPECT_EQ(cga_row_offset(199), 16112);
}

TEST_F(CgaScreenTest, ConvertsIntoAWiderBufferByItsStride) {
    cga_screen[8192 + 80] = 0x40;  // row 3, pixel 0: colour 1
    const int stride = 400;
    // A fill value that is not among the palette colours shows which pixels were written.
    std::vector<std::uint32_t> pixels(stride * screen_height, 0x12345678);
    screen_to_rgb(cga_screen, pixels.data(), stride, current_palette());
    // The fixture's reset leaves palette 0, where colour 1 is green.
    EXPECT_EQ(pixels[3 * stride], 0xFF00AA00u);
    EXPECT_EQ(pixels[3 * stride + 320], 0x12345678u) << "the stride's padding is left alone";
}

}  // namespace

// crt_look_test.cpp -- 2xSaL doubling and the shadow mask of the screenshots, held to a pixel-by-pixel version
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "host/crt_look.h"
#include "host/reference_2xsal.h"
#include "host/scale_2xsal.h"

namespace {

constexpr int width = 320;
constexpr int height = 200;
constexpr int source_pixels = width * height;
constexpr int doubled_pixels = doubled_width * doubled_height;

using picture = std::vector<std::uint32_t>;

// Every channel byte at random; the alpha byte too, which the filter must ignore.
picture random_picture(unsigned seed) {
    std::mt19937 random(seed);
    picture p(source_pixels);
    for (std::uint32_t& pixel : p) pixel = static_cast<std::uint32_t>(random());
    return p;
}

// Colours a step or two apart around a few bases: pair distances down near the 0.00001 that keeps weights
// finite, where the blend is most sensitive to the order of its sums.
picture near_flat_picture(unsigned seed) {
    static const int bases[2][3] = {{0x80, 0xFE, 0x01}, {0x3C, 0x7A, 0x9E}};
    std::mt19937 random(seed);
    picture p(source_pixels);
    for (int i = 0; i < source_pixels; ++i) {
        const int* base = bases[i / 997 % 2];
        std::uint32_t pixel = 0xFF000000u;
        for (int channel = 0; channel < 3; ++channel) {
            int value = std::clamp(base[channel] + static_cast<int>(random() % 3) - 1, 0, 255);
            pixel |= static_cast<std::uint32_t>(value) << (16 - 8 * channel);
        }
        p[i] = pixel;
    }
    return p;
}

// A screen of four colours with sharp edges as the game draws it: blocks, staircases of every slope, dither,
// single dots and text-like 8x8 cells.
picture cga_picture(unsigned seed, const std::uint32_t (&colours)[4]) {
    std::mt19937 random(seed);
    picture p(source_pixels, colours[0]);
    auto put = [&](int x, int y, int colour) {
        if (x >= 0 && x < width && y >= 0 && y < height) p[y * width + x] = colours[colour & 3];
    };
    for (int block = 0; block < 12; ++block) {
        int x0 = random() % width, y0 = random() % height, w = 4 + random() % 60, h = 2 + random() % 40;
        int colour = 1 + random() % 3;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) put(x, y, colour);
    }
    static const int slopes[][2] = {{1, 1}, {2, 1}, {1, 2}, {4, 1}, {-1, 1}, {-2, 1}, {-1, 3}};
    for (const auto& slope : slopes) {
        int x = random() % width, y = random() % height, colour = 1 + random() % 3;
        for (int step = 0; step < 60; ++step) {
            for (int k = 0; k < std::abs(slope[0]); ++k) put(x + (slope[0] > 0 ? k : -k), y, colour);
            x += slope[0];
            for (int k = 0; k < slope[1]; ++k) put(x, y + k, colour);
            y += slope[1];
        }
    }
    for (int y = 150; y < 190; ++y)
        for (int x = 0; x < 100; ++x) put(x, y, (x + y) % 2 ? 3 : 1);
    for (int cell = 0; cell < 40; ++cell) {
        int cx = 8 * (random() % 40), cy = 8 * (random() % 25), colour = 1 + random() % 3;
        for (int y = 0; y < 8; ++y) {
            unsigned bits = random() & 0x7E;
            for (int x = 0; x < 8; ++x)
                if (bits >> x & 1) put(cx + x, cy + y, colour);
        }
    }
    for (int dot = 0; dot < 200; ++dot) put(random() % width, random() % height, random() % 4);
    return p;
}

constexpr std::uint32_t palette_1_bright[4] = {0xFF000000u, 0xFF55FFFFu, 0xFFFF55FFu, 0xFFFFFFFFu};
constexpr std::uint32_t palette_0_normal[4] = {0xFF0000AAu, 0xFF00AA00u, 0xFFAA0000u, 0xFFAA5500u};

picture doubled(const picture& source) {
    picture out(doubled_pixels);
    scale_2xsal(source.data(), out.data());
    return out;
}

// The first differing pixel, so that a failure says where.
void expect_same_pictures(const picture& expected, const picture& actual) {
    int differing = 0, first = -1;
    for (int i = 0; i < doubled_pixels; ++i)
        if (expected[i] != actual[i] && differing++ == 0) first = i;
    if (differing == 0) return;
    ADD_FAILURE() << differing << " pixels differ; the first at (" << first % doubled_width << ", "
                  << first / doubled_width << "): expected " << std::hex << expected[first] << ", got "
                  << actual[first];
}

struct named_picture {
    const char* name;
    picture pixels;
};

std::vector<named_picture> test_pictures() {
    return {
        {"random colours", random_picture(1)},
        {"random colours, second", random_picture(2)},
        {"near-flat noise", near_flat_picture(3)},
        {"CGA palette 1 bright", cga_picture(4, palette_1_bright)},
        {"CGA palette 0 on blue", cga_picture(5, palette_0_normal)},
    };
}

TEST(Scale2xsal, FlatPicturesKeepTheirColourToTheByte) {
    static const std::uint32_t colours[] = {0x00000000u, 0xFFFFFFFFu, 0x0055FF55u, 0x12AA5500u, 0xFF010203u,
                                            0xFFFEFDFCu, 0x807F8081u, 0xFF0000AAu, 0xFF555555u, 0xFFC0FFEEu};
    for (std::uint32_t colour : colours) {
        SCOPED_TRACE(testing::Message() << std::hex << colour);
        picture out = doubled(picture(source_pixels, colour));
        picture expected(doubled_pixels, 0xFF000000u | colour);
        expect_same_pictures(expected, out);
    }
}

// Large blocks of 256 colours that between them hold every byte in every channel: away from the block edges
// each block comes out as exactly its colour.
TEST(Scale2xsal, EveryChannelByteSurvivesInsideAFlatArea) {
    constexpr int block_width = width / 16, block_height = height / 16;  // 20 x 12, the last rows left black
    picture source(source_pixels, 0xFF000000u);
    auto block_colour = [](int v) {
        return 0xFF000000u | std::uint32_t(v) << 16 | std::uint32_t(255 - v) << 8 | std::uint32_t((v * 97 + 31) & 0xFF);
    };
    for (int y = 0; y < 16 * block_height; ++y)
        for (int x = 0; x < width; ++x) source[y * width + x] = block_colour(y / block_height * 16 + x / block_width);
    picture out = doubled(source);
    int wrong = 0;
    for (int v = 0; v < 256; ++v) {
        int x0 = v % 16 * block_width, y0 = v / 16 * block_height;
        // Output pixels whose taps stay inside the block: two source pixels in from every edge.
        for (int y = 2 * (y0 + 2); y < 2 * (y0 + block_height - 2); ++y)
            for (int x = 2 * (x0 + 2); x < 2 * (x0 + block_width - 2); ++x)
                if (out[y * doubled_width + x] != block_colour(v) && wrong++ < 5)
                    ADD_FAILURE() << "block " << v << " at (" << x << ", " << y << "): " << std::hex
                                  << out[y * doubled_width + x];
    }
    EXPECT_EQ(wrong, 0);
}

// The corners clamp their taps onto the picture: output (0, 0) reads only source columns 0-1 of rows 0-1, and
// output (639, 399) only the source pixel (319, 199).
TEST(Scale2xsal, CornerPixelsReadOnlyTheSourceCornerTheyCover) {
    const picture base = random_picture(11);
    const picture base_out = doubled(base);
    const std::uint32_t top_left = base_out[0], bottom_right = base_out[doubled_pixels - 1];
    for (unsigned trial = 0; trial < 3; ++trial) {
        SCOPED_TRACE(trial);
        picture other = random_picture(100 + trial);
        picture changed = other;  // everything new but the top left 2x2 block
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) changed[y * width + x] = base[y * width + x];
        EXPECT_EQ(doubled(changed)[0], top_left);
        changed = other;  // everything new but the bottom right pixel
        changed[source_pixels - 1] = base[source_pixels - 1];
        EXPECT_EQ(doubled(changed)[doubled_pixels - 1], bottom_right);
    }
    // And they do follow the pixel they cover.
    picture changed = base;
    changed[0] ^= 0x00FFFFFFu;
    EXPECT_NE(doubled(changed)[0], top_left);
    changed = base;
    changed[source_pixels - 1] ^= 0x00FFFFFFu;
    EXPECT_EQ(doubled(changed)[doubled_pixels - 1], 0xFF000000u | changed[source_pixels - 1]);
}

TEST(Scale2xsal, MatchesThePixelByPixelFilterByteForByte) {
    for (const named_picture& p : test_pictures()) {
        SCOPED_TRACE(p.name);
        picture expected(doubled_pixels);
        reference::scale_2xsal(p.pixels.data(), expected.data());
        expect_same_pictures(expected, doubled(p.pixels));
    }
}

TEST(Scale2xsal, ABandFilteredAgainWithTheRowsBesideItIsTheWholePassOfTheChangedPicture) {
    struct row {
        int changed_first, changed_last;
    } rows[] = {{0, 0}, {57, 63}, {120, 120}, {199, 199}, {0, 199}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "rows " << r.changed_first << " to " << r.changed_last);
        picture before = random_picture(11);
        picture after = before;
        const picture other = random_picture(12);
        std::copy(other.begin() + r.changed_first * width, other.begin() + (r.changed_last + 1) * width,
                  after.begin() + r.changed_first * width);
        picture plain = doubled(before), masked(doubled_pixels), whole_masked(doubled_pixels);
        crt_picture(before.data(), masked.data());
        scale_2xsal_rows(after.data(), plain.data(), r.changed_first - 1, r.changed_last + 1);
        crt_picture_rows(after.data(), masked.data(), r.changed_first - 1, r.changed_last + 1);
        expect_same_pictures(doubled(after), plain);
        crt_picture(after.data(), whole_masked.data());
        expect_same_pictures(whole_masked, masked);
    }
}

TEST(CrtPicture, IsTheFilterUnderTheMaskOfThePixelByPixelVersion) {
    const named_picture pictures[] = {
        {"random colours", random_picture(6)},
        {"CGA palette 1 bright", cga_picture(7, palette_1_bright)},
    };
    for (const named_picture& p : pictures) {
        SCOPED_TRACE(p.name);
        picture expected(doubled_pixels);
        reference::scale_2xsal(p.pixels.data(), expected.data());
        reference::shadow_mask(expected.data());
        picture out(doubled_pixels);
        crt_picture(p.pixels.data(), out.data());
        expect_same_pictures(expected, out);
    }
}

// White keeps its stripe's channel at FF and dims the others to CA; stripes two pixels wide, the top row
// beginning blue, blue, red, red, green, green, each row shifted by three pixels against the one above.
TEST(CrtPicture, WhiteBecomesTheStripesOfTheMask) {
    constexpr std::uint32_t red = 0xFFFFCACAu, green = 0xFFCAFFCAu, blue = 0xFFCACAFFu;
    static const std::uint32_t rows[2][6] = {
        {blue, blue, red, red, green, green},  // rows 0, 2, 4, ...
        {red, green, green, blue, blue, red},  // rows 1, 3, 5, ...: the row above three pixels on
    };
    picture out(doubled_pixels);
    crt_picture(picture(source_pixels, 0xFFFFFFFFu).data(), out.data());
    int wrong = 0;
    for (int y = 0; y < doubled_height; ++y)
        for (int x = 0; x < doubled_width; ++x)
            if (out[y * doubled_width + x] != rows[y % 2][x % 6] && wrong++ < 5)
                ADD_FAILURE() << "(" << x << ", " << y << "): " << std::hex << out[y * doubled_width + x];
    EXPECT_EQ(wrong, 0);
}

}  // namespace

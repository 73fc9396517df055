// shapes_test.cpp -- shapes into the pages and the screen, the DOS page model and the collision probes
#include "picture/shapes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "picture/shape_fixtures.h"

namespace {

// Draws small shapes into frame_page, backdrop_page and cga_screen and compares the resulting
// bytes with values worked out by hand or by a slower reference draw. The pages, the collision
// probes and the smooth-movement record are globals shared by the tests, so SetUp clears them
// before each one; a test that draws repeatedly must itself clear, refill or restore what the last
// draw left. Later cases cover reads around frame_page, probes taken before a draw, clipping at
// pixel positions, and the copies from backdrop to frame to screen.
struct ShapesTest : testing::Test {
    void SetUp() override { reset_pictures(); }
};

TEST_F(ShapesTest, ShapeBytesLandInBothBanksByTheInterlacedOrder) {
    std::uint8_t shape[shape_size];
    for (int i = 0; i < shape_size; i += 2) {
        shape[i] = 0x00;
        // The values run from 1 to 64, so no shape byte can be mistaken for the cleared page.
        shape[i + 1] = static_cast<std::uint8_t>(i / 2 + 1);  // pair n carries n + 1
    }
    draw_opaque(shape, 3, 5);
    int index = 3 * 80 + 5;
    for (int r = 0; r < 8; ++r) {
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE("bank row " + std::to_string(r) + " byte " + std::to_string(k));
            // The first 32 pairs fill eight rows of four bytes in the first bank, and the next 32
            // fill the same place 8192 bytes on. The last byte, r = 7 and k = 3, is 32 here and 64
            // in the second bank.
            EXPECT_EQ(frame_page[index + r * 80 + k], 4 * r + k + 1);
            EXPECT_EQ(frame_page[8192 + index + r * 80 + k], 32 + 4 * r + k + 1);
        }
    }
    EXPECT_EQ(frame_page[index - 1], 0);
    EXPECT_EQ(frame_page[index + 4], 0);
}

TEST_F(ShapesTest, MaskedAndCopyModes) {
    std::memset(frame_page, 0xE4, sizeof frame_page);  // colours 3 2 1 0
    clear_shape nothing;
    draw_masked(nothing.bytes, 0, 0, no_draw_tag);
    EXPECT_EQ(frame_page[0], 0xE4) << "an all-clear shape leaves a masked draw's destination alone";
    // Copy mode ignores the mask and stores the data byte alone, which is 00 in each pair.
    draw_opaque(nothing.bytes, 0, 0);
    EXPECT_EQ(frame_page[0], 0x00) << "and blanks it in copy mode";

    std::uint8_t half[shape_size];
    for (int i = 0; i < shape_size; i += 2) {
        half[i] = 0x0F;      // left two pixels opaque, right two transparent
        half[i + 1] = 0x50;  // colour 1 on the left
    }
    std::memset(frame_page, 0xE4, sizeof frame_page);
    draw_masked(half, 1, 1, no_draw_tag);
    // Mask 0F keeps the right half of E4, which is 04, and the data 50 is then ORed in, giving 54.
    EXPECT_EQ(frame_page[81], 0x54);
    // Index 81 is row 1, column 1; seven rows down, three bytes across and one bank on is the last
    // byte of the shape.
    EXPECT_EQ(frame_page[8192 + 81 + 7 * 80 + 3], 0x54);
}

// The limit comes from the shape's last byte in a bank: 7628 + 7 * 80 + 3 = 8191. Screen draws
// start 320 bytes in, so their limit is 7308. Row 1, column -1 would be index 79, inside the bank,
// yet it is refused because the column is negative.
TEST_F(ShapesTest, AcceptsOnlyPositionsInsideTheBank) {
    solid_shape shape(3);
    struct row {
        const char* why;
        std::function<void(int, int)> draw;
        std::uint8_t* image;
        int offset;  // where index 0 of the draw lies in the image
        int a, b;
        bool drawn;
    } rows[] = {
        {"masked at 7628", [&](int a, int b) { draw_masked(shape.bytes, a, b, 9); }, frame_page, 0, 95, 28, true},
        {"masked at 7629", [&](int a, int b) { draw_masked(shape.bytes, a, b, 9); }, frame_page, 0, 95, 29, false},
        {"masked, negative row", [&](int a, int b) { draw_masked(shape.bytes, a, b, 9); }, frame_page, 0, -1, 10, false},
        {"masked, negative column", [&](int a, int b) { draw_masked(shape.bytes, a, b, 9); }, frame_page, 0, 1, -1, false},
        {"masked, column past 79 runs on", [&](int a, int b) { draw_masked(shape.bytes, a, b, 9); }, frame_page, 0, 0, 85, true},
        {"opaque at 7629", [&](int a, int b) { draw_opaque(shape.bytes, a, b); }, frame_page, 0, 95, 29, false},
        {"backdrop at 7628", [&](int a, int b) { draw_backdrop(shape.bytes, a, b); }, backdrop_page, 0, 95, 28, true},
        {"backdrop at 7629", [&](int a, int b) { draw_backdrop(shape.bytes, a, b); }, backdrop_page, 0, 95, 29, false},
        {"screen at 7308", [&](int a, int b) { draw_on_screen(shape.bytes, a, b); }, cga_screen, 320, 91, 28, true},
        {"screen at 7309", [&](int a, int b) { draw_on_screen(shape.bytes, a, b); }, cga_screen, 320, 91, 29, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        reset_pictures();
        r.draw(r.a, r.b);
        int index = r.offset + r.a * 80 + r.b;
        // The range test must come first, since row -1 gives index -70, which would read before
        // the array. FF is what colour 3 stores.
        bool drawn = index >= 0 && index < 8192 && r.image[index] == 0xFF;
        EXPECT_EQ(drawn, r.drawn);
        int total = 0;
        for (int i = 0; i < cga_bytes; ++i) total += r.image[i] != 0;
        // A solid shape sets 64 bytes, 32 in each bank; counting over the whole image also catches
        // bytes written elsewhere.
        EXPECT_EQ(total, r.drawn ? 64 : 0);
    }
    reset_pictures();
    draw_masked(shape.bytes, 95, 29, 9);
    EXPECT_EQ(smooth.drawn_sprite_count, 0) << "a refused masked draw records nothing";
    draw_masked(shape.bytes, 95, 28, no_draw_tag);
    ASSERT_EQ(smooth.drawn_sprite_count, 1);
    EXPECT_EQ(smooth.drawn_sprites[0].tag, no_draw_tag) << "the refused draw's tag is not left for the next draw";
}

TEST_F(ShapesTest, SegmentModelReachesTheBackdropOrReadsZero) {
    for (int i = 0; i < page_modelled_bytes; ++i) {
        // Neither pattern contains 0, so a zero result means that nothing was modelled there. The
        // differing periods tell the pages apart: byte 15999 is 187 in the frame and 94 in the
        // backdrop.
        frame_page[i] = static_cast<std::uint8_t>(i % 251 + 1);
        backdrop_page[i] = static_cast<std::uint8_t>(i % 241 + 1);
    }
    // Without a nonzero value here, a read that wrongly went past the modelled bytes would still
    // return 0 and pass.
    frame_page[16000] = 0x77;  // past what the DOS game kept of the page
    struct row {
        int relative;  // to frame_page's first byte
        int expected;
    } rows[] = {
        {0, 1},
        {15999, 15999 % 251 + 1},
        {16000, 0},
        {-1, 0},
        {-547, 0},
        {-548, 15999 % 241 + 1},
        {-16547, 1},
        {-16548, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.relative);
        // The expected rows place 547 unmodelled bytes between the pages: the backdrop runs from
        // -16547 to -548, and the frame starts at 0.
        EXPECT_EQ(segment_byte(frame_segment_offset + r.relative), r.expected);
    }
    EXPECT_EQ(segment_byte(-5), 0);
    EXPECT_EQ(segment_byte(1L << 40), 0);
}

TEST_F(ShapesTest, ProbingDrawsReadTheirBytesThenDraw) {
    for (int i = 0; i < page_modelled_bytes; ++i) frame_page[i] = static_cast<std::uint8_t>(i % 199 + 1);
    auto at = [](int index) { return index % 199 + 1; };
    solid_shape shape(2);
    // The base is 1630, so the probes in the table reach from 510 to 2512 and stay inside the
    // first bank.
    const int a = 20, b = 30, base = a * 80 + b;
    struct row {
        const char* name;
        void (*draw)(const std::uint8_t*, int, int, int);
        int first;
        std::vector<int> offsets;
    } rows[] = {
        {"below", draw_probe_below, 0, {641, 642}},
        {"below sides", draw_probe_below_sides, 0, {640, 643, 319, 324}},
        {"far", draw_probe_far, 0, {-1120, 881, 882}},
        {"above sides", draw_probe_above_sides, 0, {-81, -76, 79, 84}},
        {"inner sides", draw_probe_inner_sides, 0, {80, 83, -1, 4}},
        {"below edges", draw_probe_below_edges, 0, {640, 643, -1, 4}},
        {"sides", draw_probe_sides, 4, {79, 84}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        std::uint8_t saved[page_modelled_bytes];
        // Each draw overwrites part of the pattern, so the page is put back for the next row.
        std::memcpy(saved, frame_page, sizeof saved);
        // EE is 238, above the pattern's highest value of 199, so a probe that was not written
        // stands out.
        std::memset(collision_probes, 0xEE, sizeof collision_probes);
        r.draw(shape.bytes, a, b, no_draw_tag);
        // The inner side probes at 80 and 83 lie under the shape itself. They match the pattern
        // only if read before the draw, which would leave AA there.
        for (std::size_t i = 0; i < r.offsets.size(); ++i)
            EXPECT_EQ(collision_probes[r.first + i], at(base + r.offsets[i])) << "probe " << r.first + i;
        for (int i = 0; i < probe_count; ++i) {
            if (i < r.first || i >= r.first + static_cast<int>(r.offsets.size())) {
                EXPECT_EQ(collision_probes[i], 0xEE) << "probe " << i << " is not this draw's";
            }
        }
        EXPECT_EQ(frame_page[base], 0xAA) << "then it draws";
        std::memcpy(frame_page, saved, sizeof saved);
    }

    // The eight-probe draw stores only whether each byte is set.
    frame_page[base + 400] = 0;
    // A byte with only its top bit set must still be stored as 1. The zeroed byte at base + 400
    // lies under the shape, so its 0 also shows that probing comes before drawing.
    frame_page[base - 78] = 0x80;
    draw_probe_eight(shape.bytes, a, b, no_draw_tag);
    const std::uint8_t expected[8] = {0, 1, 1, 1, 1, 1, 1, 1};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(collision_probes[8 + i], expected[i]) << "probe " << 8 + i;
}

TEST_F(ShapesTest, ProbesAreReadEvenWhereNothingIsDrawn) {
    backdrop_page[15999] = 0x42;
    frame_page[7629 + 641] = 0x24;
    solid_shape shape(1);
    // Bank row -8, byte column -549: the probe 8 rows down and 1 across lies 548 bytes before frame_page.
    draw_probe_below(shape.bytes, -8, -549, no_draw_tag);
    EXPECT_EQ(collision_probes[0], 0x42) << "backdrop byte 15999";
    EXPECT_EQ(collision_probes[1], 0) << "547 bytes before frame_page: nothing modelled";
    // Index 7629 is refused for drawing but read for probing.
    draw_probe_below(shape.bytes, 95, 29, no_draw_tag);
    EXPECT_EQ(collision_probes[0], 0x24);
    // Colour 1 would leave 55 bytes, so a page holding only the planted 24 proves that neither
    // call drew.
    for (int i = 0; i < cga_bytes; ++i) ASSERT_EQ(frame_page[i], i == 7629 + 641 ? 0x24 : 0) << i;
}

TEST_F(ShapesTest, PixelDrawsClipAtTheScreensEdges) {
    solid_shape shape(3);
    draw_at_pixel(cga_screen, shape.bytes, 310, 190);
    // Four pixels share a byte, leftmost in the top bits: x = 310 is byte 77 of its line, shifted
    // right by 2.
    auto pixel = [](int x, int y) { return (cga_screen[cga_row_offset(y) + (x >> 2)] >> ((3 - (x & 3)) * 2)) & 3; };
    EXPECT_EQ(pixel(310, 190), 3);
    EXPECT_EQ(pixel(319, 194), 3);
    EXPECT_EQ(pixel(309, 190), 0);
    EXPECT_EQ(pixel(315, 195), 0) << "rows past 194 are never drawn";
    EXPECT_EQ(pixel(0, 191), 0) << "columns past 319 do not wrap";

    // Masked pixel by pixel: transparent pixels keep what is there, at any pixel position.
    std::memset(cga_screen, 0, sizeof cga_screen);
    std::uint8_t ring[shape_size];
    for (int i = 0; i < shape_size; i += 2) {
        ring[i] = 0x3C;      // pixels 1 and 2 of each byte transparent
        ring[i + 1] = 0x41;  // pixel 0 colour 1, pixel 3 colour 1
    }
    cga_screen[cga_row_offset(11)] = 0xFF;
    // At x = -1, pixel j of the shape lands in column j - 1. Pixel 0 is clipped, and each shape
    // byte straddles two screen bytes.
    draw_at_pixel(cga_screen, ring, -1, 10);
    EXPECT_EQ(pixel(0, 11), 3) << "pixel 1 of the shape is transparent";
    EXPECT_EQ(pixel(1, 11), 3) << "so is pixel 2";
    EXPECT_EQ(pixel(2, 11), 1) << "pixel 3 of the shape is colour 1";
    EXPECT_EQ(pixel(3, 11), 1) << "pixel 4 of the shape is colour 1";
}

// A pixel draw, one pixel at a time: pixel (x + j, y + i) keeps its colour where the mask is set, then takes
// the data's colour; nothing outside columns 0-319 and rows 0-194.
void draw_each_pixel(std::uint8_t* image, const std::uint8_t* shape, int x, int y) {
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j) {
            int px = x + j, py = y + i;
            // Clipping comes before the byte is addressed, because a negative px would pick a byte
            // of another line or one before the image.
            if (px < 0 || px >= 320 || py < 0 || py > 194) continue;
            // Odd lines sit in the second half of the shape. A line takes eight bytes, four pairs
            // of mask then data, so i = 3, j = 6 reads the mask at shape_bank_half + 8 + 2.
            int at = (i & 1) * shape_bank_half + (i >> 1) * 8 + (j >> 2) * 2;
            int from = (3 - (j & 3)) * 2, to = (3 - (px & 3)) * 2;
            std::uint8_t& byte = image[cga_row_offset(py) + (px >> 2)];
            int kept = (byte >> to) & (shape[at] >> from) & 3;
            // Where the mask keeps a pixel and the data is also set, the two colours are ORed: 1
            // kept under 2 gives 3.
            int colour = kept | ((shape[at + 1] >> from) & 3);
            byte = static_cast<std::uint8_t>((byte & ~(3 << to)) | colour << to);
        }
}

TEST_F(ShapesTest, PixelDrawsEqualDrawingEachPixelAtEveryPlaceInAByteAndAtEveryEdge) {
    // Mask and data bits of every kind, over a background of every colour.
    std::uint8_t shape[shape_size];
    for (int i = 0; i < shape_size; ++i) shape[i] = static_cast<std::uint8_t>(i * 37 + 11);
    static std::uint8_t background[cga_bytes], drawn[cga_bytes], expected[cga_bytes];
    for (int i = 0; i < cga_bytes; ++i) background[i] = static_cast<std::uint8_t>(i * 101 + 7);
    // The places cover the four positions in a byte, shapes cut by each edge, shapes reduced to
    // one column or row (-15, 319, 194), and shapes wholly outside (-16, 320, 195).
    const int places[][2] = {{0, 0},   {1, 3},    {2, 50},   {3, 100},  {157, 96}, {-1, 10}, {-2, 10},
                             {-3, 10}, {-15, 10}, {-16, 10}, {303, 40}, {305, 40}, {306, 40}, {307, 40},
                             {319, 40}, {320, 40}, {40, -3},  {41, 180}, {42, 190}, {43, 194}, {44, 195}};
    for (const auto& place : places) {
        SCOPED_TRACE("at " + std::to_string(place[0]) + ", " + std::to_string(place[1]));
        std::memcpy(drawn, background, cga_bytes);
        std::memcpy(expected, background, cga_bytes);
        draw_at_pixel(drawn, shape, place[0], place[1]);
        draw_each_pixel(expected, shape, place[0], place[1]);
        // Comparing the whole image also catches changes outside the shape's area.
        ASSERT_EQ(std::memcmp(drawn, expected, cga_bytes), 0);
    }
}

TEST_F(ShapesTest, FrameCopiesBetweenPagesAndScreen) {
    std::memset(backdrop_page, 0x11, sizeof backdrop_page);
    frame_page[15998] = 0x99;
    frame_page[15999] = 0x99;
    begin_frame();
    EXPECT_EQ(frame_page[15998], 0x11);
    EXPECT_EQ(frame_page[15999], 0x99) << "the copy stops one byte short";

    // The pattern differs from the CC fill at each copied byte checked below, so a byte left
    // uncopied cannot pass.
    for (int i = 0; i < cga_bytes; ++i) frame_page[i] = static_cast<std::uint8_t>(i % 253 + 1);
    std::memset(cga_screen, 0xCC, sizeof cga_screen);
    end_frame();
    EXPECT_EQ(cga_screen[319], 0xCC) << "the status line stays";
    EXPECT_EQ(cga_screen[320], frame_page[0]);
    // Each bank receives 7800 bytes starting 320 in, so the last one goes to 320 + 7799 = 8119 and
    // the byte after it keeps its CC. The second bank repeats this 8192 bytes on.
    EXPECT_EQ(cga_screen[8119], frame_page[7799]);
    EXPECT_EQ(cga_screen[8120], 0xCC);
    EXPECT_EQ(cga_screen[8192 + 319], 0xCC);
    EXPECT_EQ(cga_screen[8512], frame_page[8192]);
    EXPECT_EQ(cga_screen[16311], frame_page[15991]);
    EXPECT_EQ(cga_screen[16312], 0xCC);
}

}  // namespace

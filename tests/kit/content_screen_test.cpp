// content_screen_test.cpp -- the title and menu pictures' drawing language: each command's pixels, and its faults
#include "volume_kit/content_screen.h"

#include <gtest/gtest.h>

#include "support/test_files.h"
#include "volume_kit/kit_font.h"
#include "volume_kit/kit_pcx.h"
#include "volume_kit/kit_pictures.h"
#include "volume_kit/kit_shapes.h"

namespace {

// Keeps the inputs of a drawing alive together. `parts` points at this object's own `glyphs` and
// `igs`, so a copy of the fixture would still point into the one it was copied from; construct it
// in place and pass it by reference.
struct screen_fixture {
    temp_folder folder;
    byte_buffer glyphs = byte_buffer(kit_glyph_table_length, 0);
    byte_buffer igs = byte_buffer(kit_shape_count * kit_shape_length, 0);
    content_screen_parts parts;

    screen_fixture() {
        // A glyph row is one byte with its leftmost pixel in the top bit. One lit pixel per font,
        // in opposite corners, makes it plain which font was used and where its cell begins.
        glyphs[static_cast<std::size_t>(kit_glyph_at('A', kit_glyph_table_at))] = 0x80;   // font 1: top-left
        glyphs[static_cast<std::size_t>(kit_glyph_at('A', kit_second_font_at))] = 0x01;  // font 2: top-right
        // The transparent pixels have to be written too: a shape of zero bytes has a zero mask and
        // would draw as solid colour 0. Only the top-left pixel is lit, so mirroring and tiling
        // can be followed by one point.
        for (int row = 0; row < 16; ++row)
            for (int column = 0; column < 16; ++column)
                kit_shape_pixel(igs.data() + 5 * kit_shape_length, row, column, row == 0 && column == 0 ? 3 : -1);
        parts.glyphs = &glyphs;
        parts.igs = &igs;
        // The number that a `when N` line is compared with.
        parts.volume_number = 1;
    }

    // Overwrites the same screen.txt on each call, so one fixture can draw many scripts in turn;
    // returns what draw_content_screen returns, 0 or -1.
    int draw(const std::string& text, byte_buffer& bitmap, std::string& error) {
        write_text_file(folder / "screen.txt", text);
        return draw_content_screen(folder / "screen.txt", parts, bitmap, error);
    }
};

TEST(ContentScreen, DrawsEachCommand) {
    screen_fixture fixture;
    byte_buffer bitmap;
    std::string error;
    // The opening fill makes colour 1 the background, so a 1 in the table below means a pixel
    // nothing else drew. The skipped `when 2 art` must still swallow its rows up to `end`, or its
    // `0` would be read as a command.
    ASSERT_EQ(fixture.draw("; every command once\n"
                           "fill 1\n"
                           "box 10 10 4 2 3\n"
                           "frame 20 20 5 5 1 2\n"
                           "line 30 30 33 33 3\n"
                           "disc 70 70 2 2\n"
                           "dither 40 40 2 2 0 3\n"
                           "text 1 50 50 2 2 A\n"
                           "text 2 50 80 3 1 A.\n"
                           "picture 5 60 60 2 mirror\n"
                           "tiles 5 0 150 2 1\n"
                           "art 100 100 1\n"
                           "3.2\n"
                           "end\n"
                           "letter I\n"
                           "#\n"
                           "#\n"
                           "end\n"
                           "label 110 110 3 1 I I\n"
                           "when 2 box 0 0 1 1 0\n"
                           "when 1 box 1 0 1 1 0\n"
                           "when 2 art 0 0 1\n"
                           "0\n"
                           "end\n"
                           "box 318 198 9 9 2\n",
                           bitmap, error),
              0)
        << error;
    // Checked first because the bitmap was passed in empty, and the pixel lookups below need it at
    // full size.
    ASSERT_EQ(bitmap.size(), kit_bitmap_length);
    // Each entry follows from its command's numbers. The box at 10, 10 is 4 by 2, so 13, 11 is in
    // and 14, 10 is out. Font 2's lit pixel is 7 columns in, at 50 + 7 = 57. The mirrored picture
    // moves column 0 to column 15, which at scale 2 is 60 + 15 * 2 = 90.
    struct expected_pixel {
        int x, y, colour;
        const char* what;
    } pixels[] = {
        {5, 5, 1, "fill"},
        {10, 10, 3, "box corner"},      {13, 11, 3, "box far corner"},   {14, 10, 1, "right of the box"},
        {20, 20, 2, "frame"},           {24, 24, 2, "frame far corner"}, {22, 22, 1, "inside the frame"},
        {31, 31, 3, "line"},            {31, 30, 1, "beside the line"},  {33, 33, 3, "line end"},
        {70, 72, 2, "disc bottom"},     {72, 72, 1, "outside the disc"},
        {40, 40, 0, "dither first"},    {41, 40, 3, "dither second"},    {40, 41, 3, "dither next row"},
        {50, 50, 2, "font 1, scaled"},  {51, 51, 2, "font 1, scaled"},   {52, 50, 1, "beside the scaled pixel"},
        {57, 80, 3, "font 2"},          {50, 80, 1, "font 2 left"},
        {61, 85, 3, "the built-in full stop"},
        {90, 60, 3, "mirrored picture"}, {91, 61, 3, "mirrored picture"}, {60, 60, 1, "transparent picture pixel"},
        {0, 150, 3, "first tile"},      {16, 150, 3, "second tile"},     {32, 150, 1, "no third tile"},
        {100, 100, 3, "art"},           {101, 100, 1, "transparent art"}, {102, 100, 2, "art"},
        {110, 111, 3, "label letter"},  {111, 110, 1, "label gap"},      {117, 110, 3, "after a blank"},
        {116, 110, 1, "the blank"},
        {0, 0, 1, "another volume's command"}, {1, 0, 0, "this volume's command"},
        {319, 199, 2, "clipped box"},
    };
    for (const expected_pixel& p : pixels) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(kit_bitmap_colour(bitmap, p.x, p.y), p.colour) << p.x << ", " << p.y;
    }
}

// A fault inside a block is named at the row that holds it, and a block that never ends at the
// last line read. A command behind `when` reports its own usage, as `when 1 fill 9` shows.
TEST(ContentScreen, NamesTheLineOfEachFault) {
    struct fault {
        std::string text;
        std::string expected;  // after "path:"
    } faults[] = {
        {"paint 1\n", "1: no command \"paint\""},
        {"fill 4\n", "1: expected \"fill C\""},
        {"; box\nbox 1 2 3 4\n", "2: expected \"box X Y W H C\""},
        {"box 1 2 3 x 1\n", "1: expected \"box X Y W H C\""},
        {"frame 0 0 9 9 0 1\n", "1: expected \"frame X Y W H T C\""},
        {"text 3 0 0 1 1 A\n", "1: expected \"text F X Y C S TEXT\""},
        {"picture 130 0 0 1\n", "1: picture 130 is not 0-129"},
        {"picture 1 0 0 1 flipped\n", "1: expected \"picture N X Y S [mirror]\""},
        {"art 0 0 1\n33\n", "2: a block has no \"end\""},
        {"art 0 0 1\n33\n3x\nend\n", "3: 'x' is not a pixel (. 0 1 2 3)"},
        {"letter A\n##\n#\nend\n", "3: a letter's rows are equally wide"},
        {"letter AB\n#\nend\n", "1: a letter is named by one character"},
        {"letter A\n#\nend\nlabel 0 0 2 1 AB\n", "4: no letter 'B' is defined"},
        {"when 0 fill 1\n", "1: expected \"when N command\""},
        {"when 1 fill 9\n", "1: expected \"fill C\""},
    };
    // One fixture serves all the scripts, while the bitmap and the error text are new each time,
    // so no message can carry over from the fault before.
    screen_fixture fixture;
    for (const fault& f : faults) {
        SCOPED_TRACE(f.text);
        byte_buffer bitmap;
        std::string error;
        EXPECT_EQ(fixture.draw(f.text, bitmap, error), -1);
        EXPECT_EQ(first_line(error), fixture.folder / "screen.txt:" + f.expected);
    }
}

}  // namespace

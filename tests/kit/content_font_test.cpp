// content_font_test.cpp -- character-art glyphs into the glyph table the volume's two fonts share
#include "volume_kit/content_font.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_files.h"
#include "volume_kit/kit_font.h"

namespace {

// Builds small font files from character art, reads them with read_content_font() and checks the
// bytes or the error text. This helper makes a nine-line glyph: the header, one chosen row and
// seven blank ones, so a test sees its pattern in the glyph's first byte and can count on where
// the next header falls.
std::string glyph(const std::string& header, const std::string& first_row) {
    std::string text = header + "\n" + first_row + "\n";
    for (int row = 1; row < 8; ++row) text += "........\n";
    return text;
}

TEST(ContentFont, PutsEachFontsGlyphsWhereTheGameLooks) {
    temp_folder folder;
    write_text_file(folder / "font.txt", "; a letter in each font\n\n" + glyph("glyph 1 130 A", "#......#") + "\n" +
                                             glyph("glyph 2 130 A", ".##.##.#") + glyph("glyph 1 179 0", "########"));
    // Starts with the wrong size and nonzero bytes, so the reader must both resize the table and
    // blank the places no glyph fills.
    byte_buffer glyphs(3, 0x55);
    std::string error;
    ASSERT_EQ(read_content_font(folder / "font.txt", glyphs, error), 0) << error;
    ASSERT_EQ(glyphs.size(), kit_glyph_table_length);
    // The same places the engine's text drawing reads: code - 128 glyphs after the font's offset.
    EXPECT_EQ(glyphs[static_cast<std::size_t>(kit_glyph_at('A', kit_glyph_table_at))], 0x81);
    // The leftmost pixel is the high bit: ".##.##.#" is 01101101, or 0x6D.
    EXPECT_EQ(glyphs[static_cast<std::size_t>(kit_glyph_at('A', kit_second_font_at))], 0x6D);
    EXPECT_EQ(glyphs[static_cast<std::size_t>(kit_glyph_at('0', kit_glyph_table_at))], 0xFF);
    // Rows are consecutive bytes, so the next one is A's blank second row.
    EXPECT_EQ(glyphs[static_cast<std::size_t>(kit_glyph_at('A', kit_glyph_table_at)) + 1], 0x00);
    EXPECT_EQ(glyphs[static_cast<std::size_t>(kit_glyph_at('B', kit_glyph_table_at))], 0x00)
        << "unlisted glyphs are blank";
}

TEST(ContentFont, NamesTheLineOfEachFault) {
    // Each text breaks one rule. "#######x" is 8 characters long, so it passes the width check and
    // reaches the pixel check.
    struct fault {
        std::string text;
        std::string expected;  // after "path:"
    } faults[] = {
        {"glyph 1 130\n", "1: expected \"glyph FONT CODE name\""},
        {"glyph 3 130 A\n", "1: the font is 1 or 2"},
        {"glyph 1 127 A\n", "1: the code is 128-255"},
        {"glyph 1 256 A\n", "1: the code is 128-255"},
        // Font 2 starts 52 glyphs into the table: its code 128 is font 1's code 180.
        {glyph("glyph 1 180 X", "#.......") + glyph("glyph 2 128 Y", "#......."),
         "10: font 2 code 128 falls on the place of font 1 code 180"},
        {"glyph 1 130 A\n#######\n", "2: a glyph row has 8 pixels"},
        {"glyph 1 130 A\n#######x\n", "2: 'x' is not a pixel (# .)"},
        {"glyph 1 130 A\n########\n", "2: font 1 code 130 has fewer than 8 rows"},
    };
    temp_folder folder;
    std::string path = folder / "font.txt";
    for (const fault& f : faults) {
        SCOPED_TRACE(f.text);
        write_text_file(path, f.text);
        byte_buffer glyphs;
        std::string error;
        EXPECT_EQ(read_content_font(path, glyphs, error), -1);
        // Only the first message is compared; further lines in error would not fail the case.
        EXPECT_EQ(first_line(error), path + ":" + f.expected);
    }
}

}  // namespace

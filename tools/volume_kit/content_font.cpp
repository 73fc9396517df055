// content_font.cpp -- reading character-art glyphs into the volume's glyph table
#include "volume_kit/content_font.h"

#include <cstdio>

#include "volume_kit/content_file.h"
#include "volume_kit/kit_font.h"

namespace {

// Turns character-art glyphs into a bitmap table, one byte a row, and hands it over only if the
// whole source had no mistake. read_content_font pulls headings and rows through content_file,
// checks each heading, and packs the rows into the glyph's place. The two fonts overlap in one
// table, so an owner name kept for each place stops two glyphs from landing on the same bytes.
constexpr int glyph_rows = 8;
constexpr int glyph_bytes = 8;
constexpr int table_glyphs = static_cast<int>(kit_glyph_table_length) / glyph_bytes;          // 180
constexpr int second_font_glyph = static_cast<int>(kit_second_font_at - kit_glyph_table_at) / glyph_bytes;  // 52

std::string glyph_name(int font, int code) {
    return "font " + std::to_string(font) + " code " + std::to_string(code);
}

}  // namespace

int read_content_font(const std::string& path, byte_buffer& glyphs, std::string& error) {
    content_file file;
    if (file.open(path, error) < 0) return -1;
    byte_buffer table(kit_glyph_table_length, 0);
    std::string owner[table_glyphs];
    const std::string& line = file.line;
    while (file.next_meaningful()) {
        int font = 0, code = 0, name_at = 0;
        // %n is not counted in the result and leaves name_at at 0 if the scan stops before it; a
        // line that ends at name_at has no name.
        if (std::sscanf(line.c_str(), "glyph %d %d %n", &font, &code, &name_at) != 2 || name_at == 0 ||
            line.size() <= static_cast<std::size_t>(name_at)) {
            file.note("expected \"glyph FONT CODE name\"");
            file.skip_to("glyph");
            continue;
        }
        // A glyph with a bad heading still has its rows read, so they are checked and not taken for headings.
        int place = -1;
        if (font != 1 && font != 2) {
            file.note("the font is 1 or 2");
        } else if (code < 128 || code > 255) {
            file.note("the code is 128-255");
        } else {
            // Font 1 code 180 and font 2 code 128 both give place 52. The highest place is 127 +
            // 52 = 179, the last one in the table.
            place = code - 128 + (font == 2 ? second_font_glyph : 0);
            if (!owner[place].empty()) {
                file.note(glyph_name(font, code) + " falls on the place of " + owner[place]);
                place = -1;
            } else {
                owner[place] = glyph_name(font, code);
            }
        }

        // Rows come through next, not next_meaningful, so a blank line or a comment inside a glyph
        // counts as a row and is checked as one.
        for (int row = 0; row < glyph_rows; ++row) {
            if (!file.next()) {
                file.note(glyph_name(font, code) + " has fewer than 8 rows");
                break;
            }
            if (line.size() != 8) {
                file.note("a glyph row has 8 pixels");
                continue;
            }
            std::uint8_t bits = 0;
            for (int column = 0; column < 8; ++column) {
                char c = line[static_cast<std::size_t>(column)];
                if (c != '#' && c != '.') {
                    file.note(quoted_character(c) + " is not a pixel (# .)");
                    break;
                }
                // The leftmost pixel is the top bit: "#......#" gives 0x80 | 0x01 = 0x81.
                if (c == '#') bits = static_cast<std::uint8_t>(bits | 0x80 >> column);
            }
            if (place >= 0) table[static_cast<std::size_t>(place * glyph_bytes + row)] = bits;
        }
    }
    if (file.finish(error) < 0) return -1;
    // `glyphs` keeps its old contents when there was a mistake; places that no glyph claimed stay
    // zero.
    glyphs = table;
    return 0;
}

// content_font.cpp -- reading character-art glyphs into the volume's glyph table
#include "volume_kit/content_font.h"

#include <cstdio>
#include <fstream>

#include "volume_kit/kit_font.h"

namespace {

constexpr int glyph_rows = 8;
constexpr int glyph_bytes = 8;
constexpr int table_glyphs = static_cast<int>(kit_glyph_table_length) / glyph_bytes;          // 180
constexpr int second_font_glyph = static_cast<int>(kit_second_font_at - kit_glyph_table_at) / glyph_bytes;  // 52

bool skipped(const std::string& line) {
    return line.empty() || line[0] == ';';
}

std::string glyph_name(int font, int code) {
    return "font " + std::to_string(font) + " code " + std::to_string(code);
}

}  // namespace

int read_content_font(const std::string& path, byte_buffer& glyphs, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "can't read " + path;
        return -1;
    }
    byte_buffer table(kit_glyph_table_length, 0);
    std::string owner[table_glyphs];
    std::string line;
    int line_number = 0;
    auto fail = [&](const std::string& reason) {
        error = path + ":" + std::to_string(line_number) + ": " + reason;
        return -1;
    };
    auto next_line = [&]() {
        if (!std::getline(file, line)) return false;
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    };
    while (next_line()) {
        if (skipped(line)) continue;
        int font = 0, code = 0, name_at = 0;
        if (std::sscanf(line.c_str(), "glyph %d %d %n", &font, &code, &name_at) != 2 || name_at == 0 ||
            line.size() <= static_cast<std::size_t>(name_at))
            return fail("expected \"glyph FONT CODE name\"");
        if (font != 1 && font != 2) return fail("the font is 1 or 2");
        if (code < 128 || code > 255) return fail("the code is 128-255");
        int place = code - 128 + (font == 2 ? second_font_glyph : 0);
        if (!owner[place].empty())
            return fail(glyph_name(font, code) + " falls on the place of " + owner[place]);
        owner[place] = glyph_name(font, code);

        for (int row = 0; row < glyph_rows; ++row) {
            if (!next_line()) return fail(glyph_name(font, code) + " has fewer than 8 rows");
            if (line.size() != 8) return fail("a glyph row has 8 pixels");
            std::uint8_t bits = 0;
            for (int column = 0; column < 8; ++column) {
                char c = line[static_cast<std::size_t>(column)];
                if (c != '#' && c != '.') return fail(std::string("'") + c + "' is not a pixel (# .)");
                if (c == '#') bits = static_cast<std::uint8_t>(bits | 0x80 >> column);
            }
            table[static_cast<std::size_t>(place * glyph_bytes + row)] = bits;
        }
    }
    glyphs = table;
    return 0;
}

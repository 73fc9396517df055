// screen_text.h -- reading game text back from the CGA screen: which character fills a cell, and in what colour
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "picture/builtin_font.h"
#include "picture/cga_screen.h"
#include "picture/text.h"

// The pixel value (0-3) at screen pixel (x, y).
inline int screen_pixel(int x, int y) {
    return (cga_screen[cga_row_offset(y) + x / 4] >> (6 - 2 * (x % 4))) & 3;
}

// The characters char_at can tell apart; any other reads back as '#'.
constexpr const char* readable_characters = " *.()?/ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-:";

// The character whose glyph fills text cell (row, column) in the current fonts, '#' when none of the game's
// characters does.
inline char char_at(int row, int column) {
    const char* candidates = readable_characters;
    std::uint8_t cell[glyph_rows] = {};
    for (int line = 0; line < glyph_rows; ++line)
        for (int x = 0; x < 8; ++x)
            if (screen_pixel(column * 8 + x, row * 8 + line)) cell[line] = static_cast<std::uint8_t>(cell[line] | 0x80 >> x);
    for (const char* c = candidates; *c; ++c) {
        const std::uint8_t code = game_text_code(*c);
        const std::uint8_t* glyph = code < builtin_font_glyphs ? builtin_glyph(code)
                                    : volume_font()            ? volume_font() + (code - builtin_font_glyphs) * 8
                                                               : nullptr;
        if (glyph && std::memcmp(glyph, cell, glyph_rows) == 0) return *c;
    }
    return '#';
}

// A text drawn from `column` as text_at reads it back: cut at the screen's edge, characters char_at cannot tell
// apart as '#'.
inline std::string as_read(const std::string& text, int column) {
    const int room = text_columns - column;
    std::string out = text.substr(0, static_cast<std::size_t>(room > 0 ? room : 0));
    for (char& c : out)
        if (!std::strchr(readable_characters, c)) c = '#';
    return out;
}

inline std::string text_at(int row, int column, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += char_at(row, column + i);
    return text;
}

// The one colour of every set pixel in the cells, or -1 when they are mixed or there are none.
inline int colour_at(int row, int column, int length) {
    int colour = -1;
    for (int y = row * 8; y < row * 8 + 8; ++y)
        for (int x = column * 8; x < (column + length) * 8; ++x) {
            const int value = screen_pixel(x, y);
            if (value == 0) continue;
            if (colour != -1 && colour != value) return -1;
            colour = value;
        }
    return colour;
}

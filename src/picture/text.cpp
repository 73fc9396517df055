// text.cpp -- drawing glyphs, game texts, plain texts and numbers into the text cells of the CGA screen
#include "picture/text.h"

#include <cstdio>
#include <cstring>

#include "picture/builtin_font.h"
#include "picture/cga_screen.h"
#include "volume/volume_image.h"

namespace {

constexpr int cell_pixels = 8;
constexpr std::uint8_t blank_glyph[glyph_rows] = {};

// The volume's glyphs for codes 128-255, inside the selected volume's image; null when none.
const std::uint8_t* selected_volume_font = nullptr;

// Punctuation the game's texts draw from the built-in font; every other character is looked up in the
// volume font. A typed name may hold '_' but never '=' or '?'.
constexpr char game_text_punctuation[] = "*.-'/,)($:!\"=?";
constexpr char game_char_punctuation[] = "*.-'/,)($:!\"_";

std::uint8_t game_code(char character, const char* punctuation) {
    const unsigned code = static_cast<unsigned char>(character);
    if (character == ' ') return 32;
    if (character == '0') return 179;  // the game's zero follows its nine
    if (character >= '1' && character <= '9') return static_cast<std::uint8_t>(code + 121);
    if (character != '\0' && std::strchr(punctuation, character)) return static_cast<std::uint8_t>(code);
    return static_cast<std::uint8_t>((code + 65) & 255);  // A-Z land on 130-155
}

// The two bytes (high byte first, as they lie in a row of the screen) of a glyph row drawn in colour 1: each
// set bit becomes the pixel value 01, so multiplying by the colour (0-3) gives the row in any colour.
struct spread_table {
    std::uint16_t pixels[256];
    constexpr spread_table() : pixels() {
        for (int bits = 0; bits < 256; ++bits) {
            std::uint16_t spread = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (bits & (1 << bit)) spread = static_cast<std::uint16_t>(spread | 1u << (bit * 2));
            pixels[bits] = spread;
        }
    }
};
constexpr spread_table spread;

const std::uint8_t* glyph_of(std::uint8_t code) {
    if (code < builtin_font_glyphs) return builtin_glyph(code);
    if (!selected_volume_font) return blank_glyph;
    return selected_volume_font + (code - builtin_font_glyphs) * glyph_rows;
}

}  // namespace

void select_volume_font(const volume_image& record, std::uint32_t offset) {
    selected_volume_font = ds_pointer(record, offset, volume_font_bytes);
}

void forget_volume_font() {
    selected_volume_font = nullptr;
}

const std::uint8_t* volume_font() {
    return selected_volume_font;
}

std::uint8_t game_text_code(char character) {
    return game_code(character, game_text_punctuation);
}

std::uint8_t game_char_code(char character) {
    return game_code(character, game_char_punctuation);
}

void draw_glyph(std::uint8_t code, std::uint8_t colour, int row, int column) {
    draw_glyph_on(cga_screen, code, colour, row, column);
}

void draw_glyph_on(std::uint8_t* page, std::uint8_t code, std::uint8_t colour, int row, int column) {
    const int x = column * cell_pixels;
    const int y = row * cell_pixels;
    // A cell right of the screen is dropped whole; one at the bottom keeps the lines that are on it.
    if (x < 0 || x >= screen_width || y < 0) return;
    const std::uint8_t* glyph = glyph_of(code);
    const unsigned ink = colour & 3u;
    const bool exclusive = (colour & xor_drawing) != 0;
    for (int line = 0; line < glyph_rows && y + line < screen_height; ++line) {
        std::uint8_t* bytes = page + cga_row_offset(y + line) + x / 4;
        const unsigned pixels = spread.pixels[glyph[line]] * ink;
        const std::uint8_t left = static_cast<std::uint8_t>(pixels >> 8);
        const std::uint8_t right = static_cast<std::uint8_t>(pixels);
        if (exclusive) {
            bytes[0] ^= left;
            bytes[1] ^= right;
        } else {
            bytes[0] = left;
            bytes[1] = right;
        }
    }
}

void draw_game_text(std::uint8_t colour, const char* text, int row, int column) {
    if (!text) return;
    for (; *text && column < text_columns; ++text, ++column)
        draw_glyph(game_text_code(*text), colour, row, column);
}

void draw_game_char(std::uint8_t colour, char character, int row, int column) {
    draw_glyph(game_char_code(character), colour, row, column);
}

void draw_plain_text(std::uint8_t colour, const char* text, int row, int column) {
    if (!text) return;
    for (; *text && column < text_columns; ++text, ++column)
        draw_glyph(static_cast<std::uint8_t>(*text & 127), colour, row, column);
}

void draw_number(std::uint8_t colour, int width, long value, int row, int column) {
    char digits[24];
    const int length = std::snprintf(digits, sizeof digits, "%ld", value);
    draw_game_text(colour, digits, row, column + width - length - 1);
}

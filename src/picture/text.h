// text.h -- text in 8x8 cells on the CGA screen, with the built-in font and the volume's own font
#pragma once

#include <cstddef>
#include <cstdint>

struct volume_image;

constexpr int text_columns = 40;            // 320 pixels of 8-pixel cells
constexpr int text_rows = 25;               // 200 lines of 8-line cells
constexpr int glyph_rows = 8;               // a glyph is 8 bytes, top row first, bit 7 the leftmost pixel
constexpr std::uint8_t xor_drawing = 0x80;  // in a colour byte: exclusive-or the set pixels instead of overwriting

// The game keeps its own 128 glyphs (codes 128-255) in its data segment: the font of the status bar, messages
// and high scores at offset 6, and a second one for the longer texts at offset 422.
constexpr std::uint32_t volume_font_offset = 6;
constexpr std::uint32_t second_volume_font_offset = 422;
constexpr std::size_t volume_font_bytes = 1024;

// Takes codes 128-255 from the volume's data segment at `offset`; when the segment is too short there is no
// volume font and those codes draw blank cells. Each screen and each play session calls it before drawing.
// The font points into the record's image: forget it before the record is freed.
void select_volume_font(const volume_image& record, std::uint32_t offset = volume_font_offset);
// Drops the volume font (the volume is being freed; tests start from here).
void forget_volume_font();
// The volume font's 1024 bytes, or null when none is selected.
const std::uint8_t* volume_font();

// The code a character of the game's texts is drawn with (draw_game_text, draw_number), and the code of a
// single typed character (draw_game_char, the letters of a high-score name).
std::uint8_t game_text_code(char character);
std::uint8_t game_char_code(char character);

// One cell at pixel x = 8 * column, y = 8 * row; codes below 128 from the built-in font, the rest from the
// volume font. Colour: the low two bits are the CGA colour, xor_drawing flips the set pixels instead.
void draw_glyph(std::uint8_t code, std::uint8_t colour, int row, int column);
// The same into another image of the cga_screen layout.
void draw_glyph_on(std::uint8_t* page, std::uint8_t code, std::uint8_t colour, int row, int column);
// A text of the game, character by character into consecutive columns.
void draw_game_text(std::uint8_t colour, const char* text, int row, int column);
// One typed character of a high-score name.
void draw_game_char(std::uint8_t colour, char character, int row, int column);
// A text of the engine's own screens, in the built-in font only.
void draw_plain_text(std::uint8_t colour, const char* text, int row, int column);
// A number in game text, right-aligned so that its last digit is in column + width - 2.
void draw_number(std::uint8_t colour, int width, long value, int row, int column);

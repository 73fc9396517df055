// kit_font.h -- the volume font of a kit volume: the glyph table at data-segment offset 6
#pragma once

#include <cstddef>
#include <cstdint>

#include "volume/dos_exe.h"

// The game draws codes 128-255 from 1024 bytes of its data segment, either at offset 6 (its first font) or at
// offset 422 (its second, used by the longer texts). The two overlap in one table of 180 glyphs of 8 bytes.
constexpr std::size_t kit_glyph_table_at = 6;
constexpr std::size_t kit_second_font_at = 422;
constexpr std::size_t kit_glyph_table_length = kit_second_font_at + 1024 - kit_glyph_table_at;  // 1440

// The kit's own design of a letter A-Z or digit 0-9: eight rows, top first, bit 7 leftmost. False for
// any other character.
bool kit_letter_rows(char character, std::uint8_t rows[8]);

// Where the glyph of a letter or digit lies in the table (its byte offset from the table's start) for the
// font at data-segment offset `font_at` (6 or 422), as the game maps text onto the font: A-Z to codes
// 130-155, 1-9 to 170-178, 0 to 179. -1 for other characters.
int kit_glyph_at(char character, std::size_t font_at);

// The default table: the letters and digits in the first font as designed, and in the second font drawn
// bold (each row ORed with itself shifted right by one) so screens show which font they used.
byte_buffer kit_default_glyphs();

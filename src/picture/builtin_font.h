// builtin_font.h -- the engine's own 8x8 font for codes 32-126, for its own screens and the game's codes below 128
#pragma once

#include <cstdint>

constexpr int builtin_font_glyphs = 128;  // codes 0-127; only 32-126 hold a picture

// The 8 rows of a glyph of the built-in font (code AND 127), top row first, bit 7 the leftmost pixel: for each
// cell drawn with a code below 128. The font is built on the first call.
const std::uint8_t* builtin_glyph(int code);

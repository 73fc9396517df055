// png_writer.h -- the engine's own PNG encoder: truecolour, stored deflate blocks, no compression library
#pragma once

#include <cstdint>

#include "picture/cga_screen.h"

// Writes width x height pixels 0xAARRGGBB (alpha ignored) as an 8-bit RGB PNG with one IDAT chunk.
// Returns 0, or -1 when memory cannot be had, the file cannot be opened, a write is short or the close fails
// (also for a picture of no pixels, which PNG cannot hold). Prints nothing: the callers decide.
int write_png(const char* path, const std::uint32_t* pixels, int width, int height);

// Writes cga_screen (or another image of its layout) enlarged by a whole factor (below 1 counts as 1) through
// `palette`: 320 x scale by 200 x scale pixels, each screen pixel repeated. Returns as write_png.
int write_scaled_png(const char* path, const cga_palette& palette, int scale,
                     const std::uint8_t* image = cga_screen);

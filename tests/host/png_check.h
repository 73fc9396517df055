// png_check.h -- PNG files checked by an independent decoder (Python's zlib) against the pixels a test expects
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One line describing the file as Python's zlib and struct read it: the chunk types in order, the size, bit
// depth and colour type, the number of stored deflate blocks, the filter bytes used, and whether the RGB
// bytes equal the low 24 bits of `expected` (0xAARRGGBB, alpha ignored):
// "IHDR/IDAT/IEND 640x400 depth 8 type 2 blocks 12 filters [0] pixels match".
// A bad CRC, a bad zlib stream or Adler-32 gives a line saying so instead.
std::string decode_png_with_python(const std::string& path, const std::vector<std::uint32_t>& expected);

// The line for a well-formed picture of that size and number of stored blocks whose pixels match.
std::string good_png_line(int width, int height, int blocks);

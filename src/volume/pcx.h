// pcx.h -- the volume's title and menu pictures (QUILn.CF1, QUILn.CF2): 2 bpp run-length PCX files
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int linear_line_bytes = 80;                      // 320 pixels of two bits, leftmost in bits 7-6
constexpr int linear_lines = 200;
constexpr int linear_bitmap_bytes = linear_line_bytes * linear_lines;  // 16000

// The picture a file holds: 200 lines of 80 bytes, the top line first; unlike the CGA screen, the lines are not
// split into two banks. A plain record, so a picture is copied by assignment (the menu keeps an unpatched copy
// of its picture). picture/linear_bitmap.h puts it on the screen.
struct linear_bitmap {
    std::uint8_t bytes[linear_bitmap_bytes];
};

constexpr std::size_t pcx_header_bytes = 128;     // the picture data follows the header
constexpr std::size_t pcx_read_limit = 65536;     // the DOS game read the file into one 64 KiB segment

// Reads the picture at `path` into `bitmap` (cleared first). Only the kind the game ships is accepted: 2 bits
// a pixel, run-length encoded, one plane, 320x200 with 80 bytes a line. Returns 0, or -1 with "can't open %s",
// "%s is not a 2 bpp RLE PCX file" or "%s is %dx%d, expected 320x200" in error_text. Once the header is
// accepted a short or damaged picture still reads: missing bytes stay 0, surplus bytes are ignored.
int read_pcx(const char* path, linear_bitmap& bitmap, char* error_text, std::size_t error_capacity);

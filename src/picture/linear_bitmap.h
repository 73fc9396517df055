// linear_bitmap.h -- a full-screen picture as the title and menu files hold it, and its copy onto the screen
#pragma once

#include <cstdint>

constexpr int linear_line_bytes = 80;                      // 320 pixels of two bits, leftmost in bits 7-6
constexpr int linear_lines = 200;
constexpr int linear_bitmap_bytes = linear_line_bytes * linear_lines;  // 16000

// 200 lines of 80 bytes, the top line first: unlike cga_screen, the lines are not split into two banks.
// A plain record, so a picture is copied by assignment (the menu keeps an unpatched copy of its picture).
struct linear_bitmap {
    std::uint8_t bytes[linear_bitmap_bytes];
};

// Copies the 200 lines into cga_screen: line y goes to the start of screen row y in its bank. The 192 hidden
// bytes at the end of each bank are left alone.
void show_linear_bitmap(const linear_bitmap& bitmap);

// kit_shapes.cpp -- pixels of shapes and the default picture set
#include "volume_kit/kit_shapes.h"

namespace {

// Byte offset of the (mask, data) pair holding pixel (row, column), and the pixel's shift within it.
std::size_t pair_at(int row, int column) {
    return static_cast<std::size_t>((row & 1) * 64 + (row >> 1) * 8 + (column >> 2) * 2);
}
int shift_of(int column) {
    return (3 - (column & 3)) * 2;
}

void draw_code_shape(std::uint8_t* shape, int code) {
    int frame = 1 + code % 3;
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column) {
            bool edge = row == 0 || row == 15 || column == 0 || column == 15;
            kit_shape_pixel(shape, row, column, edge ? frame : 0);
        }
    // Bit 7 leftmost: columns 4-11 of rows 7 and 8.
    for (int bit = 0; bit < 8; ++bit)
        if (code & (0x80 >> bit)) {
            kit_shape_pixel(shape, 7, 4 + bit, 3);
            kit_shape_pixel(shape, 8, 4 + bit, 3);
        }
}

}  // namespace

void kit_shape_pixel(std::uint8_t* shape, int row, int column, int colour) {
    std::size_t at = pair_at(row, column);
    int shift = shift_of(column);
    std::uint8_t clear = static_cast<std::uint8_t>(~(3 << shift));
    shape[at] &= clear;
    shape[at + 1] &= clear;
    if (colour < 0)
        shape[at] |= static_cast<std::uint8_t>(3 << shift);
    else
        shape[at + 1] |= static_cast<std::uint8_t>((colour & 3) << shift);
}

int kit_shape_colour(const std::uint8_t* shape, int row, int column) {
    std::size_t at = pair_at(row, column);
    int shift = shift_of(column);
    if ((shape[at] >> shift & 3) == 3) return -1;
    return shape[at + 1] >> shift & 3;
}

byte_buffer kit_default_igs() {
    byte_buffer igs(kit_shape_count * kit_shape_length, 0);  // shape 0: mask 0, data 0 everywhere
    for (int code = 1; code < kit_shape_count; ++code) draw_code_shape(igs.data() + code * kit_shape_length, code);
    return igs;
}

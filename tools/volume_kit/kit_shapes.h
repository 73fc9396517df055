// kit_shapes.h -- the pictures of a kit volume (QUILn.IGS): 16x16 shapes with masks in CGA byte order
#pragma once

#include <cstddef>
#include <cstdint>

#include "volume/dos_exe.h"

constexpr int kit_shape_count = 130;           // one per tile code the game draws
constexpr std::size_t kit_shape_length = 128;  // 64 (mask, data) byte pairs, the even rows first

// Sets pixel (row, column) of a 128-byte shape to an opaque colour 0-3, or to transparent for colour -1.
void kit_shape_pixel(std::uint8_t* shape, int row, int column, int colour);

// The colour of pixel (row, column): 0-3, or -1 where the shape is transparent.
int kit_shape_colour(const std::uint8_t* shape, int row, int column);

// The default pictures: shape 0 is an opaque black cell (the empty cell, which also erases); every other
// shape n is opaque with a frame in colour 1 + n % 3 and the eight bits of n as colour-3 dots across its
// middle, so a screen shows which code each cell holds.
byte_buffer kit_default_igs();

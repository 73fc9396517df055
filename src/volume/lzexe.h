// lzexe.h -- unpacking an LZEXE 0.90/0.91 executable into the load module DOS would have seen
#pragma once

#include "volume/dos_exe.h"

constexpr std::size_t lzexe_initial_room = 0x40000;  // 256 KiB reserved, doubled as the image grows
constexpr std::size_t lzexe_max_image = 0x400000;    // 4 MiB: what a damaged or hostile file may claim

// Returns 0 with the unpacked image, or -1 with an error text; `image` is left empty on failure.
int lzexe_unpack(const std::uint8_t* bytes, std::size_t length, byte_buffer& image, char* error_text,
                 std::size_t error_capacity);

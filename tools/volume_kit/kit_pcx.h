// kit_pcx.h -- PCX files as the volume's title and menu pictures come: 2 bpp, run-length encoded, 320x200
#pragma once

#include <cstddef>
#include <cstdint>

#include "volume/dos_exe.h"

constexpr std::size_t kit_pcx_header_length = 128;
constexpr std::size_t kit_bitmap_length = 16000;  // a linear picture: 200 lines of 80 bytes, top line first
constexpr int kit_run_max = 63;                   // the six count bits of a run byte

// The header fields a file holds; the defaults are the game's kind of picture. Change one to make a file the
// engine refuses.
struct kit_pcx_header {
    std::uint8_t manufacturer = 10;
    std::uint8_t version = 5;
    std::uint8_t encoding = 1;           // run-length
    std::uint8_t bits_per_pixel = 2;
    std::uint16_t x_min = 0, y_min = 0;
    std::uint16_t x_max = 319, y_max = 199;
    std::uint8_t planes = 1;
    std::uint16_t bytes_per_line = 80;
};

// The 128 header bytes. The palette fields are left 0: the game chooses the CGA palette itself.
byte_buffer kit_pcx_header_bytes(const kit_pcx_header& header = {});

// The run-length stream of `length` bytes, encoded as one stream (runs go on across line ends): a run of 2 to
// 63 equal bytes is C0+count and the byte; a lone byte below C0 stands for itself; a lone byte of C0 or more
// is a run of 1.
byte_buffer kit_pcx_runs(const std::uint8_t* bytes, std::size_t length);

// A whole file: the header, then the runs of every byte of `bitmap` (normally kit_bitmap_length of them).
byte_buffer kit_pcx_file(const byte_buffer& bitmap, const kit_pcx_header& header = {});

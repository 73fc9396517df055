// mz_writer.h -- the MZ header of a DOS executable, and plain (unpacked) executables around a load module
#pragma once

#include <cstddef>
#include <cstdint>

#include "volume/dos_exe.h"

constexpr std::size_t mz_fields_length = 32;  // signature to packer mark; no relocation entries follow

// The fields a kit executable fills in. Segments are paragraphs relative to the load module.
struct mz_fields {
    std::uint16_t ip = 0;                    // where the program starts
    std::uint16_t cs = 0;
    std::uint16_t sp = 0x0400;               // its stack
    std::uint16_t ss = 0;
    std::uint16_t header_paragraphs = 2;     // 32 bytes of fields; more leave zeros before the load module
    std::uint16_t min_extra_paragraphs = 0;  // memory DOS must give beyond the load module
    char mark[5] = "";                       // four bytes at offset 28 ("LZ91", "LZ09"), zeros when empty
};

// Header bytes (header_paragraphs x 16, at least 32) for a file of `file_length` bytes in all.
byte_buffer mz_header(const mz_fields& fields, std::size_t file_length);

// A plain executable: the header and then the load module as it is.
byte_buffer mz_plain_executable(const byte_buffer& load_module, const mz_fields& fields);

// Reads and writes a little-endian word of a byte buffer (the broken files patch headers with it).
std::uint16_t mz_word(const byte_buffer& bytes, std::size_t at);
void mz_set_word(byte_buffer& bytes, std::size_t at, std::uint16_t value);

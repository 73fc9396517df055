// dos_exe.h -- reading a volume's DOS executable: whole-file reads, the MZ header, plain and LZEXE load modules
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using byte_buffer = std::vector<std::uint8_t>;

// The whole file, or an empty buffer when it cannot be opened, is empty, or reads short.
byte_buffer read_entire_file(const char* path);

// True for an MZ file of at least 32 bytes whose packer mark at offset 28 is "LZ91" or "LZ09".
bool is_lzexe(const std::uint8_t* bytes, std::size_t length);

// The load module of a plain MZ executable: the bytes after its header. Returns 0, or -1 with
// "%s has a bad MZ header" (path) or "out of memory".
int mz_load_module(const std::uint8_t* bytes, std::size_t length, const char* path, byte_buffer& image,
                   char* error_text, std::size_t error_capacity);

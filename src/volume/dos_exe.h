// dos_exe.h -- reading a volume's DOS executable: whole-file reads, the MZ header, plain and LZEXE load modules
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using byte_buffer = std::vector<std::uint8_t>;

// A volume's executable is read whole, and none is near this long: DOS loaded a program whole into the 640 KiB
// below the video memory, and the unpacker refuses an image larger than 4 MiB as well.
constexpr std::uint64_t exe_read_limit = 4u << 20;

// The whole file, or an empty buffer when it cannot be opened, is not a regular file, is empty, is longer than
// `max_length`, or reads short.
byte_buffer read_entire_file(const char* path, std::uint64_t max_length);

// True for an MZ file of at least 32 bytes whose packer mark at offset 28 is "LZ91" or "LZ09".
bool is_lzexe(const std::uint8_t* bytes, std::size_t length);

// The load module of a plain MZ executable: the bytes after its header. Returns 0, or -1 with
// "%s has a bad MZ header" (path) or "out of memory".
int mz_load_module(const std::uint8_t* bytes, std::size_t length, const char* path, byte_buffer& image,
                   char* error_text, std::size_t error_capacity);

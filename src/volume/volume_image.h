// volume_image.h -- everything the engine takes from one volume: the unpacked executable, its levels and pictures
#pragma once

#include <cstddef>
#include <cstdint>

#include "volume/dos_exe.h"

constexpr int level_count = 20;
constexpr int level_cells = 240;            // 12 rows of 20 tile codes
constexpr int companion_size = 16700;       // the part of QUILn.IGS the game reads: 130 shapes of 128 bytes, and more
constexpr std::size_t load_error_capacity = 300;
constexpr std::size_t volume_path_capacity = 1100;
constexpr std::uint32_t data_segment_window = 65536;  // texts are looked up inside one 64 KiB DOS segment

struct volume_image {
    byte_buffer image;                  // the load module as DOS would see it at segment 0
    std::uint64_t data_segment = 0;     // offset in image of the DOS program's data segment
    std::uint64_t level_base = 0;       // offset in image of the segment holding the level data
    std::uint8_t levels[level_count][level_cells] = {};  // level 1 first; the level being played changes in place
    std::uint8_t level_action[level_count] = {};          // what each level's terminal does
    std::uint8_t companion[companion_size] = {};          // QUILn.IGS, zero beyond the file's end
    int volume_number = 0;
    char base_name[16] = {};            // "QUIL1": the file name before its first '.', upper-cased
    char folder[1024] = {};             // the path up to and including its last '/', '\' or ':'
};

// Loads the volume whose executable is `path`. Returns 0, or -1 with the reason in error_text.
int load_volume_image(volume_image& record, const char* path, char* error_text, std::size_t error_capacity);
void free_volume_image(volume_image& record);

// Splits a path into its folder, its upper-cased base name and the volume number the name ends with.
void volume_name_parts(const char* path, char (&folder)[1024], char (&base_name)[16], int& volume_number);

// A companion file of the volume: folder + base name + "." + extension; empty when it would not fit.
void volume_file_path(const volume_image& record, const char* extension, char* out, std::size_t capacity);

// The image at data_segment + offset when `length` bytes from there lie inside the image, else null.
const std::uint8_t* ds_pointer(const volume_image& record, std::uint32_t offset, std::size_t length);

// The first string of the data segment that begins with `text` / that equals `text`; null when none.
const char* find_text_prefix(const volume_image& record, const char* text);
const char* find_text(const volume_image& record, const char* text);
// The string after `text` in the data segment, or null past its end.
const char* next_text(const volume_image& record, const char* text);

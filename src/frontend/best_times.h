// best_times.h -- the best time of each level of a volume, under each rule set, kept in the player's data folder
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct volume_image;

constexpr int best_time_levels = 20;
constexpr int best_times_version = 1;
constexpr std::size_t best_times_error_capacity = 1200;

// A volume's best times in hundredths of a second; 0 where a level has none yet. [level index][0 classic,
// 1 modern].
struct best_times {
    std::uint64_t volume_hash = 0;
    std::uint32_t centiseconds[best_time_levels][2] = {};
};

// The file's bytes for the table, and the table from them. decode_best_times returns 0; 1 when the bytes are
// the best times of another volume (the table is then empty: a changed volume starts afresh); -1 with
// "the best times in NAME are damaged" or "... were written by a newer version of quil" in error_text.
std::vector<std::uint8_t> encode_best_times(const best_times& times);
int decode_best_times(const char* name, const std::uint8_t* bytes, std::size_t length, std::uint64_t volume_hash,
                      best_times& times, char* error_text, std::size_t error_capacity);

// "$XDG_DATA_HOME/quil/<folder key>/QUIL1-times.qbt" for the volume; false when there is no data folder.
bool best_times_path(const volume_image& volume, char* out, std::size_t capacity);

// Reads the volume's table: 0 (an empty one when there is no file yet or it belongs to another volume), or -1
// with the reason when the file cannot be read as best times.
int read_best_times(const volume_image& volume, best_times& times, char* error_text, std::size_t error_capacity);
// Puts a level's time in the table when it is the level's first or beats its best; true when it did.
bool offer_best_time(best_times& times, int level, bool modern, long centiseconds);
// Writes the table whole into the player's data folder. Returns 0, or -1 with the reason.
int write_best_times(const volume_image& volume, const best_times& times, char* error_text,
                     std::size_t error_capacity);

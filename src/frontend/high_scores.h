// high_scores.h -- the volume's high-score table (QUILn.HS): reading and writing it
#pragma once

#include <cstdint>

struct volume_image;

constexpr int high_score_count = 10;
constexpr int high_score_name_length = 29;  // what a line of the file may hold after the score
constexpr int typed_name_length = 20;       // what the player may type; the table shows columns 16-35
constexpr int high_score_first_row = 4;     // on the table screen entry i (from 0) is on text row 4 + 2i ...
constexpr int high_score_name_column = 16;  // ... with its name from this column

struct high_score_entry {
    std::uint32_t score = 0;
    char name[high_score_name_length + 1] = {};
};

// The ten best scores of the current volume, best first; equal scores keep their order of arrival. It keeps
// what it held where a volume's file has no data, so tests reset it with `high_scores = {};`.
struct high_score_table {
    high_score_entry entries[high_score_count];
};
extern high_score_table high_scores;

// Fills the table from the volume's file (the copy in the user's data folder first), or from the default table
// when there is none. Called when a volume starts, before a game started from the command line, and before the
// --show screens.
void read_high_scores(const volume_image& volume);
// Replaces the volume's file with the table (in the user's data folder when the volume's folder cannot be
// written); a file that can't be written is left as it was, and the reason printed on standard error.
void write_high_scores(const volume_image& volume);

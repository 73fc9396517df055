// high_scores.cpp -- the high-score table and its file QUILn.HS, in the DOS game's own format
#include "frontend/high_scores.h"

#include <cstdio>
#include <string>

#include "files/regular_file.h"
#include "settings/player_files.h"
#include "settings/whole_file.h"
#include "volume/volume_image.h"

high_score_table high_scores;

namespace {

// The table of a volume that has no file yet: six scores, and names from the volume's data segment.
constexpr int default_count = 6;
constexpr std::uint32_t default_scores[default_count] = {110250, 84900, 67350, 46500, 27400, 150};

// The game writes ten lines of at most 41 bytes (ten digits, the name, CR LF); 4 KiB leaves room for a table
// edited by hand and still bounds the read.
constexpr std::uint64_t hs_read_limit = 4096;

void read_default_table(const volume_image& volume) {
    const char* name = find_text(volume, "DEROR VOVEZ");
    for (int i = 0; i < default_count; ++i) {
        high_score_entry& entry = high_scores.entries[i];
        entry.score = default_scores[i];
        std::snprintf(entry.name, sizeof entry.name, "%.29s", name ? name : "");
        if (name) name = next_text(volume, name);
    }
}

// Characters of the file as the DOS game's text-mode reads gave them: a CR is dropped, except that of two CRs
// in a row the second is kept as a character.
struct hs_reader {
    std::FILE* file;

    int get() {
        int c = std::fgetc(file);
        if (c != '\r') return c;
        return std::fgetc(file);  // a second CR is returned as itself
    }
};

bool is_blank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f'; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }

// One entry: blanks, the score's digits (the score keeps what it held without them), then the name up to the
// line feed. False once the file has ended; the entries not reached keep what they held.
bool read_entry(hs_reader& reader, high_score_entry& entry) {
    int c = reader.get();
    while (is_blank(c)) c = reader.get();
    if (is_digit(c)) {
        std::uint32_t score = 0;  // wraps on overflow, as the DOS game's 32-bit arithmetic did
        while (is_digit(c)) {
            score = score * 10u + static_cast<std::uint32_t>(c - '0');
            c = reader.get();
        }
        entry.score = score;
    }
    if (c == EOF) return false;
    int length = 0;
    while (c != '\n' && c != EOF) {
        if (length < high_score_name_length) entry.name[length++] = static_cast<char>(c);
        c = reader.get();
    }
    entry.name[length] = 0;
    return c != EOF;
}

}  // namespace

void read_high_scores(const volume_image& volume) {
    char path[player_path_capacity];
    player_file_path(volume.folder, volume.base_name, "HS", for_reading, path, sizeof path);
    // A file that is not a regular one, or is longer than any table, is passed over like a missing one.
    std::FILE* file = open_regular_file(path, hs_read_limit);
    if (!file) {
        read_default_table(volume);
        return;
    }
    hs_reader reader{file};
    for (high_score_entry& entry : high_scores.entries)
        if (!read_entry(reader, entry)) break;
    std::fclose(file);
}

void write_high_scores(const volume_image& volume) {
    char path[player_path_capacity];
    player_file_path(volume.folder, volume.base_name, "HS", for_writing, path, sizeof path);
    // The whole table replaces the old file in one piece: the DOS game wrote over the old file, and a failure
    // half-way lost every score.
    std::string text;
    char line[64];
    for (const high_score_entry& entry : high_scores.entries) {
        std::snprintf(line, sizeof line, "%lu%s\r\n", static_cast<unsigned long>(entry.score), entry.name);
        text += line;
    }
    // The DOS game said nothing when the table could not be written; the reason is told on standard error.
    char error[player_path_capacity + 32];
    if (write_whole_file(path, text.data(), text.size(), error, sizeof error) < 0)
        std::fprintf(stderr, "quil: %s\n", error);
}

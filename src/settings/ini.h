// ini.h -- reading the settings file into a list of section.key = value entries
#pragma once

#include <cstdint>
#include <cstdio>

constexpr int max_ini_entries = 64;

// --print-settings writes about 4 KiB; a settings file a person keeps, comments and all, stays far below 1 MiB.
// A longer one is refused whole, by the reader and by the rewrite alike.
constexpr std::uint64_t ini_read_limit = 1u << 20;

// Bad lines are reported one by one up to this many; the rest are counted in one closing line.
constexpr int max_bad_line_messages = 20;

struct ini_entry {
    char name[48];   // "section.key", or the key alone before any section header
    char value[48];  // the text after '=', trimmed
    int line;        // counted from 1
};

// Opens the settings file as open_regular_file does, up to ini_read_limit bytes: without waiting on a FIFO, null
// when it cannot be opened or is refused, with errno saying why (the open's own error, EINVAL for a folder, FIFO
// or device, EFBIG for a file that is too long). The reader and the rewrite both open it here.
std::FILE* open_settings_file(const char* path);

// Returns the number of entries read, 0 when the file cannot be opened, -1 after a read error or when the file
// is refused (not a regular file, or too long). Bad lines are reported on standard error with the path and line
// number and passed over; past max_bad_line_messages, one line says how many more there were.
int read_ini(const char* path, ini_entry* entries, int capacity);

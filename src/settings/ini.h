// ini.h -- reading the settings file into a list of section.key = value entries
#pragma once

constexpr int max_ini_entries = 64;

struct ini_entry {
    char name[48];   // "section.key", or the key alone before any section header
    char value[48];  // the text after '=', trimmed
    int line;        // counted from 1
};

// Returns the number of entries read, 0 when the file cannot be opened, -1 after a read error.
// Bad lines are reported on standard error with the path and line number and passed over.
int read_ini(const char* path, ini_entry* entries, int capacity);

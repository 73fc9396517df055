// search_folders.h -- where the program looks for the game's files: here, beside it, and where it was installed
#pragma once

#include <cstddef>

constexpr std::size_t folder_capacity = 1024;      // a folder text holds at most 1023 characters
constexpr std::size_t found_path_capacity = 1100;  // a joined path of 1100 characters or more never exists
constexpr int max_search_folders = 4;
constexpr std::size_t not_found_report_capacity = 4096;

struct search_folder_list {
    char folders[max_search_folders][folder_capacity] = {};  // the current folder is the empty text
    int count = 0;
};

// The program's own folder: the AppImage's folder when run from one, else the platform's base path; may be empty.
void base_folder(char (&out)[folder_capacity]);
// The current folder, the program's folder and its game/ folder; then, when it exists, the folder an install
// puts the demo volumes in, found from the program's folder (for /usr/games/quil: /usr/share/games/quil/).
search_folder_list search_folders();

// The first existing path for a volume file name, written into `found`; false when none exists.
bool find_volume_file(const char* name, char (&found)[found_path_capacity]);

// The text shown when no volume file is found anywhere.
void format_not_found_report(char* out, std::size_t capacity);

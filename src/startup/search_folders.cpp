// search_folders.cpp -- finding the game's files in the current folder, the program's folder and its game/ folder
#include "startup/search_folders.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "volume/whole_file.h"

namespace {

bool ends_in_separator(const char* text) {
    std::size_t length = std::strlen(text);
    return length && (text[length - 1] == '/' || text[length - 1] == '\\');
}

// Folder and file joined with a '/' where needed; empty when the result would be too long to exist.
void join_path(const char* folder, const char* file, char (&out)[found_path_capacity]) {
    const char* separator = folder[0] == '\0' || ends_in_separator(folder) ? "" : "/";
    int written = std::snprintf(out, sizeof out, "%s%s%s", folder, separator, file);
    if (written < 0 || static_cast<std::size_t>(written) >= sizeof out) out[0] = '\0';
}

}  // namespace

void base_folder(char (&out)[folder_capacity]) {
    out[0] = '\0';
    const char* appimage = std::getenv("APPIMAGE");
    if (appimage && std::strchr(appimage, '/')) {
        const char* last = std::strrchr(appimage, '/');
        std::snprintf(out, sizeof out, "%.*s", static_cast<int>(last - appimage + 1), appimage);
        return;
    }
    char* base = SDL_GetBasePath();
    if (base) {
        std::snprintf(out, sizeof out, "%s", base);
        SDL_free(base);
    }
}

search_folder_list search_folders() {
    search_folder_list list;
    list.count = 1;  // the current folder, written as the empty prefix
    base_folder(list.folders[1]);
    if (list.folders[1][0] != '\0') {
        std::snprintf(list.folders[2], folder_capacity, "%.1017sgame/", list.folders[1]);
        list.count = 3;
    }
    return list;
}

bool find_volume_file(const char* name, char (&found)[found_path_capacity]) {
    const char* file = name;
    for (const char* p = name; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':') file = p + 1;
    int folder_length = static_cast<int>(file - name);
    char folder[found_path_capacity];
    // A folder too long for any path makes a candidate that never exists.
    auto try_folder = [&](const char* search_folder) {
        int written = std::snprintf(folder, sizeof folder, "%.1023s%.*s", search_folder, folder_length, name);
        if (written < 0 || static_cast<std::size_t>(written) >= sizeof folder) return false;
        join_path(folder, file, found);
        return file_opens(found);
    };

    // A rooted name, or one naming a drive, is tried where it says and nowhere else.
    if (name[0] == '/' || name[0] == '\\' || std::strchr(name, ':')) {
        if (try_folder("")) return true;
        found[0] = '\0';
        return false;
    }
    search_folder_list list = search_folders();
    for (int i = 0; i < list.count; ++i)
        if (try_folder(list.folders[i])) return true;
    found[0] = '\0';
    return false;
}

void format_not_found_report(char* out, std::size_t capacity) {
    std::size_t used = 0;
    auto append = [&](const char* text) {
        std::size_t length = std::strlen(text);
        if (used + length >= capacity) return false;
        std::memcpy(out + used, text, length + 1);
        used += length;
        return true;
    };
    out[0] = '\0';
    append("Catacombs of Quil needs the game's files: QUIL1.EXE, QUIL1.IGS, QUIL1.CF1 and QUIL1.CF2 (and the same "
           "for volumes 2 to 4), from durizuda.zip, in one of these folders:\n\n");
    search_folder_list list = search_folders();
    char line[folder_capacity + 1];
    for (int i = 0; i < list.count; ++i) {
        const char* folder = list.folders[i][0] ? list.folders[i] : "the current folder";
        std::snprintf(line, sizeof line, "%s\n", folder);
        append(line);
    }
    append("\nOr name one on the command line: quil path/to/QUIL1.EXE");
}

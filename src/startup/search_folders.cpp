// search_folders.cpp -- finding the game's files here, beside the program and where the install put them
#include "startup/search_folders.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "files/regular_file.h"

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

// The installed demo volumes' folder, from the program's folder and the way from the program to them that the
// build was told (QUIL_INSTALLED_VOLUMES, e.g. "../share/games/quil/"): each leading "../" takes away the
// program folder's last folder, so the folder reads as plainly as the install wrote it. Empty when the
// program's folder has no folder left to take away, or when the folder is not there.
void installed_volumes_folder(const char* program_folder, char (&out)[folder_capacity]) {
    out[0] = '\0';
    const char* way = QUIL_INSTALLED_VOLUMES;
    std::size_t kept = std::strlen(program_folder);
    for (; std::strncmp(way, "../", 3) == 0; way += 3) {
        if (kept < 2) return;
        kept -= 1;  // the '/' that ends the folder
        while (kept > 0 && program_folder[kept - 1] != '/' && program_folder[kept - 1] != '\\') --kept;
        if (kept == 0) return;
    }
    int written = std::snprintf(out, sizeof out, "%.*s%s", static_cast<int>(kept), program_folder, way);
    std::error_code ignored;
    bool fits = written >= 0 && static_cast<std::size_t>(written) < sizeof out;
    if (!fits || !std::filesystem::is_directory(out, ignored)) out[0] = '\0';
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
        installed_volumes_folder(list.folders[1], list.folders[3]);
        if (list.folders[3][0] != '\0') list.count = 4;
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

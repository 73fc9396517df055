// player_files.cpp -- the player's files beside the game's, or in the user's data and config folders
#include "settings/player_files.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr std::size_t longest_key = 200;     // well under the 255 bytes most file systems allow in one name
constexpr std::size_t kept_key_start = 120;  // of a longer name: its start, then its end, then the hash
constexpr std::size_t kept_key_end = 60;

// "$VARIABLE/quil/" when the variable holds an absolute folder (a relative one is passed over, as the
// desktops' convention asks), else "$HOME/<under_home>/quil/".
bool user_folder(const char* variable, const char* under_home, char* out, std::size_t capacity) {
    const char* base = std::getenv(variable);
    int written = -1;
    if (base && base[0] == '/') {
        written = std::snprintf(out, capacity, "%s/quil/", base);
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') return false;
        written = std::snprintf(out, capacity, "%s/%s/quil/", home, under_home);
    }
    return written > 0 && static_cast<std::size_t>(written) < capacity;
}

bool kept_as_is(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80 ||
           std::strchr(" ._+,=@~", c) != nullptr;
}

std::uint64_t path_hash(const char* text) {  // FNV-1a, 64 bits
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
        hash ^= *c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Where a long name may be cut without splitting a %XX: at `at`, or a little before it.
std::size_t cut_point(const std::string& key, std::size_t at) {
    for (std::size_t back = 1; back <= 2 && back <= at; ++back)
        if (key[at - back] == '%') return at - back;
    return at;
}

bool exists(const char* path) {
#ifndef _WIN32
    struct stat status;
    return stat(path, &status) == 0;
#else
    std::FILE* file = std::fopen(path, "rb");
    if (file) std::fclose(file);
    return file != nullptr;
#endif
}

// The folder's absolute path with its links resolved, so that every way of naming it gives one key.
bool absolute_folder(const char* folder, std::string& out) {
#ifndef _WIN32
    char resolved[PATH_MAX];
    if (!realpath(folder[0] ? folder : ".", resolved)) return false;
    out = resolved;
    return true;
#else
    (void)folder;
    (void)out;
    return false;
#endif
}

}  // namespace

bool user_data_folder(char* out, std::size_t capacity) {
    return user_folder("XDG_DATA_HOME", ".local/share", out, capacity);
}

bool user_config_file(char* out, std::size_t capacity) {
    char folder[player_path_capacity];
    if (!user_folder("XDG_CONFIG_HOME", ".config", folder, sizeof folder)) return false;
    int written = std::snprintf(out, capacity, "%squil.ini", folder);
    return written > 0 && static_cast<std::size_t>(written) < capacity;
}

void folder_key(const char* absolute_folder, char* out, std::size_t capacity) {
    const char* at = absolute_folder;
    while (*at == '/') ++at;
    std::string key;
    for (; *at; ++at) {
        const unsigned char c = static_cast<unsigned char>(*at);
        if (c == '/') {
            if (at[1] != '\0' && at[1] != '/') key += '-';  // a trailing or doubled '/' names the same folder
        } else if (kept_as_is(c) && !(c == '.' && key.empty())) {
            key += static_cast<char>(c);
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            key += escape;
        }
    }
    if (key.empty()) key = "-";
    if (key.size() > longest_key) {
        // "%%" appears in no escaped name, so a shortened name is never the name of a shorter path.
        char hash[20];
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(path_hash(absolute_folder)));
        std::size_t end = key.size() - kept_key_end;
        while (end < key.size() && (key[end - 1] == '%' || (end >= 2 && key[end - 2] == '%'))) ++end;
        key = key.substr(0, cut_point(key, kept_key_start)) + "%%" + key.substr(end) + "%%" + hash;
    }
    std::snprintf(out, capacity, "%s", key.c_str());
}

bool player_data_folder(const char* volume_folder, char* out, std::size_t capacity) {
    char user_path[player_path_capacity];
    char key[player_path_capacity];
    std::string absolute;
    if (!user_data_folder(user_path, sizeof user_path) || !absolute_folder(volume_folder, absolute)) return false;
    folder_key(absolute.c_str(), key, sizeof key);
    const int written = std::snprintf(out, capacity, "%s%s/", user_path, key);
    return written > 0 && static_cast<std::size_t>(written) < capacity;
}

bool folder_writable(const char* folder) {
#ifndef _WIN32
    return access(folder[0] ? folder : ".", W_OK | X_OK) == 0;
#else
    (void)folder;
    return true;
#endif
}

bool file_writable(const char* path) {
#ifndef _WIN32
    if (access(path, F_OK) == 0) return access(path, W_OK) == 0;
    std::string folder(path);
    std::size_t slash = folder.find_last_of('/');
    return folder_writable(slash == std::string::npos ? "" : folder.substr(0, slash + 1).c_str());
#else
    (void)path;
    return true;
#endif
}

bool make_parent_folders(const char* path) {
#ifndef _WIN32
    std::string folder(path);
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
#else
    (void)path;
    return false;
#endif
}

void player_file_path(const char* folder, const char* base_name, const char* extension, bool writing, char* out,
                      std::size_t capacity) {
    std::size_t folder_length = std::strlen(folder);
    char last = folder_length ? folder[folder_length - 1] : '/';
    const char* separator = last == '/' || last == '\\' ? "" : "/";
    int written = std::snprintf(out, capacity, "%s%s%s.%s", folder, separator, base_name, extension);
    if (written < 0 || static_cast<std::size_t>(written) >= capacity) {
        out[0] = '\0';
        return;
    }

    char user_path[player_path_capacity];
    char key[player_path_capacity];
    std::string absolute;
    if (!user_data_folder(user_path, sizeof user_path) || !absolute_folder(folder, absolute)) return;
    folder_key(absolute.c_str(), key, sizeof key);
    std::size_t used = std::strlen(user_path);
    written = std::snprintf(user_path + used, sizeof user_path - used, "%s/%s.%s", key, base_name, extension);
    if (written < 0 || static_cast<std::size_t>(written) >= sizeof user_path - used) return;

    // Once a file has moved to the user's folder it is read and written there, so that a copy left beside the
    // volume (the one an installed package brought, say) never hides the player's newer one.
    bool use_user_copy = exists(user_path);
    if (!use_user_copy && writing && !folder_writable(folder)) use_user_copy = make_parent_folders(user_path);
    if (use_user_copy) std::snprintf(out, capacity, "%s", user_path);
}

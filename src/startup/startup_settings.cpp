// startup_settings.cpp -- the settings in their order: the preset, the file's entries, the command line
#include "startup/startup_settings.h"

#include <cstdio>
#include <cstring>

#include "settings/ini.h"
#include "settings/ini_rewrite.h"
#include "settings/player_files.h"
#include "settings/settings.h"
#include "startup/launch_options.h"
#include "startup/search_folders.h"
#include "startup/startup.h"

namespace {

constexpr std::size_t override_key_capacity = 64;  // the key of a --set text holds at most 63 characters

bool file_exists(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file) std::fclose(file);
    return file != nullptr;
}

bool is_preset_entry(const ini_entry& entry) {
    return std::strcmp(entry.name, "game.preset") == 0;
}

// The file's preset: its first valid game.preset entry; the invalid ones before it are reported.
int preset_from_file(const char* path, const ini_entry* entries, int count) {
    for (int i = 0; i < count; ++i) {
        if (!is_preset_entry(entries[i])) continue;
        int preset = preset_from_name(entries[i].value);
        if (preset >= 0) return preset;
        std::fprintf(stderr, "quil: %s:%d: game.preset must be classic, enhanced or modern\n", path,
                     entries[i].line);
    }
    return -1;
}

int apply_overrides(const launch_options& options) {
    char error[settings_error_capacity];
    for (int i = 0; i < options.override_count; ++i) {
        const char* text = options.overrides[i];
        const char* equals = std::strchr(text, '=');
        if (!equals) {
            std::fprintf(stderr, "quil: --set needs section.key=value, not '%s'\n", text);
            return exit_usage;
        }
        char key[override_key_capacity];
        std::snprintf(key, sizeof key, "%.*s", static_cast<int>(equals - text), text);
        if (set_setting(key, equals + 1, error, sizeof error) < 0) {
            std::fprintf(stderr, "quil: %s\n", error);
            return exit_usage;
        }
    }
    return 0;
}

}  // namespace

void startup_ini_path(const launch_options& options, char* out, std::size_t capacity, char* beside,
                      std::size_t beside_capacity) {
    beside[0] = '\0';
    int written = 0;
    if (options.config_path) {
        written = std::snprintf(out, capacity, "%s", options.config_path);
    } else if (!is_headless(options)) {
        char folder[folder_capacity];
        base_folder(folder);
        written = std::snprintf(out, capacity, "%squil.ini", folder);
        // An installed program's folder (or a read-only quil.ini in it) cannot take the Options screen's changes:
        // they go to the user's own settings file, which starts as a copy of the one beside the program.
        char user_file[ini_path_capacity];
        if (written > 0 && static_cast<std::size_t>(written) < capacity && !file_writable(out) &&
            user_config_file(user_file, sizeof user_file)) {
            std::snprintf(beside, beside_capacity, "%s", out);
            written = std::snprintf(out, capacity, "%s", user_file);
        }
    }
    // A path cut short would name some other file: then no settings file is read or written.
    if (written <= 0 || static_cast<std::size_t>(written) >= capacity) out[0] = '\0';
}

int establish_settings(const launch_options& options) {
    char rewritten[ini_path_capacity];
    char beside[ini_path_capacity];
    startup_ini_path(options, rewritten, sizeof rewritten, beside, sizeof beside);
    set_ini_path(rewritten, beside);
    if (beside[0]) make_parent_folders(rewritten);  // so that the Options screen can save into it

    // The user's settings file once it exists, else the one beside the program that it stands in for.
    const char* path = rewritten;
    if (beside[0] && !file_exists(rewritten)) path = beside;

    static ini_entry entries[max_ini_entries];
    int count = 0;
    if (path[0]) {
        count = read_ini(path, entries, max_ini_entries);
        if (count < 0) {
            std::fprintf(stderr, "quil: can't read %s\n", path);
            count = 0;
        } else if (count == 0 && options.config_path) {
            std::fprintf(stderr, "quil: %s is missing or empty\n", path);
        }
    }

    int preset = options.preset;
    if (preset < 0) preset = preset_from_file(path, entries, count);
    if (preset < 0) preset = is_headless(options) ? preset_classic : preset_modern;
    apply_preset(preset);

    char error[settings_error_capacity];
    for (int i = 0; i < count; ++i) {
        if (is_preset_entry(entries[i])) continue;
        if (set_setting(entries[i].name, entries[i].value, error, sizeof error) < 0)
            std::fprintf(stderr, "quil: %s:%d: %s (ignored)\n", path, entries[i].line, error);
    }
    // A preset named on the command line decides the rules, whatever the file says; its other choices stay.
    if (options.preset >= 0)
        active_settings.physics = options.preset == preset_modern ? physics_modern : physics_classic;

    return apply_overrides(options);
}

// kill_states.h -- the states the kill trials' writer program cycles through, written by the game's own writers
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "frontend/high_scores.h"
#include "game/game_state.h"
#include "game/in_game_keys.h"
#include "settings/ini_rewrite.h"
#include "settings/settings.h"
#include "volume/volume_image.h"

// The files each kind of writer replaces, and how many distinct states it cycles through. The saved game has
// three, so that a pair of files caught between its two renames shows which way it was going.
struct kill_kind {
    const char* name;
    const char* files[2];
    int file_count;
    int versions;
};

inline const kill_kind kill_kinds[] = {
    {"settings", {"quil.ini"}, 1, 2},
    {"scores", {"QUIL1.HS"}, 1, 2},
    {"save", {"QUIL1.SV1", "QUIL1.SV2"}, 2, 3},
};

// A settings file of some length, so that a rewrite cut short would show: the writer flips two of its values.
inline std::string kill_settings_start() {
    std::string text = "; the player's settings\n[display]\nsmooth = on\ncrt = off ; mine\n\n[input]\n";
    for (int i = 0; i < 300; ++i) text += "; a comment line that stays as it is, number " + std::to_string(i) + "\n";
    return text + "quick_taps = on\n";
}

// The saved game's states: the level, the score and the shots the level began with.
inline const game_progress kill_saves[3] = {
    {.level = 2, .level_start_score = 12340, .level_start_shots = 7},
    {.level = 9, .level_start_score = 4294967295L, .level_start_shots = 20},
    {.level = 15, .level_start_score = 5, .level_start_shots = 1},
};

// Puts state `version` (counted without end; the state is version % versions) into the files of the volume
// QUIL1 in `folder` through the game's writers. False when the writer said it failed.
inline bool write_kill_state(const kill_kind& kind, const char* folder, long version) {
    static volume_image volume;
    std::snprintf(volume.folder, sizeof volume.folder, "%s", folder);
    std::snprintf(volume.base_name, sizeof volume.base_name, "QUIL1");
    const int state = static_cast<int>(version % kind.versions);
    if (std::strcmp(kind.name, "settings") == 0) {
        const std::string path = std::string(folder) + "quil.ini";
        set_ini_path(path.c_str());
        active_settings.crt = state;
        active_settings.smooth = 1 - state;
        const char* keys[] = {"display.crt", "display.smooth"};
        return save_settings(keys, 2) == 0;
    }
    if (std::strcmp(kind.name, "scores") == 0) {
        for (int i = 0; i < high_score_count; ++i) {
            high_scores.entries[i].score = state ? 900000u - 1000u * static_cast<unsigned>(i) : 77u * (10u - i);
            std::snprintf(high_scores.entries[i].name, sizeof high_scores.entries[i].name, "%s PLAYER %d",
                          state ? "SECOND" : "FIRST", i + 1);
        }
        write_high_scores(volume);
        return true;  // the table's writer reports a failure on standard error only
    }
    game.volume = &volume;
    game.progress = kill_saves[state];
    return save_game();
}

// What the game's restore (the R key) loads from the saved game of QUIL1 in `folder`: the state it is, or -1 for
// a pair that is no state (one file of one save beside the other of another), or -2 for no saved game.
inline int restored_kill_save(const char* folder) {
    static volume_image volume;
    std::snprintf(volume.folder, sizeof volume.folder, "%s", folder);
    std::snprintf(volume.base_name, sizeof volume.base_name, "QUIL1");
    game = {};
    game.volume = &volume;
    game.progress.level = -1;
    restore_game();
    if (game.progress.level == -1) return -2;
    for (int state = 0; state < 3; ++state)
        if (game.progress.level == kill_saves[state].level &&
            game.progress.level_start_score == kill_saves[state].level_start_score &&
            game.progress.level_start_shots == kill_saves[state].level_start_shots)
            return state;
    return -1;
}

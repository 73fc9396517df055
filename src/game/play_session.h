// play_session.h -- one game from its start level to its end: the session's start, its level loop and finish
#pragma once

#include <cstddef>

#include "game/game_hooks.h"
#include "game/session.h"

struct volume_image;

// How a play session ended.
struct session_result {
    bool window_closed = false;  // the window is closing (or QUIT GAME): nothing may follow
    long score = 0;              // the game's final score, for the high-score entry that follows otherwise
    bool taken_back = false;     // rewound or quick loaded: the score enters the table only when a setting says
};

// Plays until the player leaves, the volume is finished or the window closes. The caller runs the high-score
// entry when the window stays open.
session_result play_session(volume_image& volume, int start_level, int shots, const game_hooks& hooks);
// The session's start shared with scripted runs: score, shots, palette, font, status line, the outward calls.
void start_session(volume_image& volume, int start_level, int shots, const game_hooks& hooks);
// The level loop's begin_level, remembering which level's map level_copy now holds for the finish.
void begin_session_level();
// The game recorded so far kept as the newest of the volume's replays, ending as the game stands; the recording
// stops. Nothing when no game is being recorded.
void keep_recorded_game();
// The game's summary line: "frames N: level L, x X, y Y, shots S, score P, deaths D" and ", game over" when the
// volume was finished, with its newline.
void game_summary(char* text, std::size_t capacity);
// The end shared with scripted runs: the map written back, the speaker silenced, the keys back to the menus, the
// screen shown as drawn.
void finish_session();

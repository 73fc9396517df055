// play_session.h -- one game from its start level to its end: the schedule and the work around each step
#pragma once

struct volume_image;

struct session_flags {
    bool settings_changed = false;  // the pause menu's Options switched game.physics
    bool scripted = false;          // a scripted run: questions answer themselves
};
extern session_flags session;

// Plays until the player leaves, the volume is finished or the window closes.
int play_session(volume_image& volume, int start_level, int shots);
// The session's start shared with scripted runs: score, shots, palette, font, status line.
void start_session(volume_image& volume, int start_level, int shots);
// The level loop's begin_level, remembering which level's map level_copy now holds for the finish.
void begin_session_level();
// The end shared with scripted runs: the map written back, the speaker silenced, play input off.
void finish_session();
// With Caps Lock on, Page Down and the grave-accent key move a level up or down.
void level_keys();
// After game.physics was switched during a pause: the level goes on under the rules now chosen.
void settings_reset();

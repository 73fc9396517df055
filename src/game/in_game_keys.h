// in_game_keys.h -- the DOS game's keys during play: pause, quit, save, restore, give up, freeze, sound
#pragma once

constexpr int keys_go_on = 0;
constexpr int keys_end_session = 1;
constexpr int keys_skip_step = 2;

// The step's key, before the classic step: keys_end_session, keys_skip_step (a restore) or keys_go_on.
int in_game_keys();
// The S and R question box; true when answered Y (at once in a scripted run).
bool confirm_box(const char* title);
// The saved game beside the volume, or in the user's data folder when the volume's folder cannot be written
// (QUILn.SV1: level and shots, QUILn.SV2: score), written and read back. save_game is false, after printing
// why, when the old save stays as it was.
bool save_game();
void restore_game();

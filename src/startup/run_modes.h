// run_modes.h -- the two roads after the settings: a headless run and a run in a window
#pragma once

#include <cstddef>

struct launch_options;

constexpr int new_game_shots = 5;  // a new game's shots, from the command line as from the title

// The level index a game from --level N starts at: N - 1 for levels 1-20, else the first level.
int start_level_index(int level);

// The volume path to load: as given when it exists, else where the search folders find it, else as given.
const char* resolve_volume_path(const char* path, char* found, std::size_t capacity);

int run_headless(const launch_options& options);
int run_windowed(const launch_options& options);

// Plays one volume in the open window until the player leaves it or closes the window. `level` is the
// --level option: a game from that level comes first, once, and the option is then set to 0. Returns 0, or
// 1 after reporting a volume that cannot be loaded or a picture that cannot be shown.
int run_volume(const char* path, int& level);

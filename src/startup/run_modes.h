// run_modes.h -- the two roads after the settings: a headless run and a run in a window
#pragma once

#include <cstddef>

struct launch_options;

// The level index a game from --level N starts at: N - 1 for levels 1-20, else the first level.
int start_level_index(int level);

// The volume path to load: as given when it exists, else where the search folders find it, else as given.
const char* resolve_volume_path(const char* path, char* found, std::size_t capacity);

int run_headless(const launch_options& options);
int run_windowed(const launch_options& options);


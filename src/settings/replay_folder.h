// replay_folder.h -- where the games played in a window are kept as replays, and how many of them stay
#pragma once

#include <cstddef>

#include "settings/player_files.h"

constexpr int kept_replays = 20;  // of each volume: the oldest beyond these are removed as a new one is kept

// A path for a new replay of the volume `base_name` ("QUIL1") in `volume_folder`: in the user's data folder, the
// volume folder's own folder, "replays/QUIL1-20261214-141700.qrp" (the local time; "-2", "-3"... when the name
// is taken), with its folders made. False when there is no user's data folder or the folders cannot be made.
bool new_replay_path(const char* volume_folder, const char* base_name, char* out, std::size_t capacity);
// The paths of the volume's replays kept there, oldest first, at most `capacity` of them; their number.
int volume_replay_paths(const char* volume_folder, const char* base_name, char (*paths)[player_path_capacity],
                        int capacity);
// The replays that came with the volume, "replays/QUIL1-NAME.qrp" in the volume's own folder, by name; their
// number.
int bundled_replay_paths(const char* volume_folder, const char* base_name, char (*paths)[player_path_capacity],
                         int capacity);
// Removes the oldest replays of the volume in that folder until at most `count` are left.
void keep_newest_replays(const char* volume_folder, const char* base_name, int count);

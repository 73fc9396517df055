// snapshot_file.h -- a game snapshot as bytes for a file, and back again checked value by value
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/game_snapshot.h"

// Appends the snapshot's every value to `out`, little-endian, in one fixed order.
void encode_snapshot(const game_snapshot& snapshot, std::vector<std::uint8_t>& out);

// Reads a snapshot encode_snapshot wrote into `snapshot`, for a game of `volume`. Each value must lie in the
// range the rules can meet -- a list no longer than a map's cells, a level of the volume, a picture phase the
// rules know, a place within reach of the play area, a finite number -- so that no file, however made, can lead
// a step outside the game's own tables. False when a value is out of its range or the bytes are not exactly one
// snapshot; `snapshot` is then not to be used.
bool decode_snapshot(const std::uint8_t* bytes, std::size_t length, volume_image& volume, game_snapshot& snapshot);

// The length of every encoded snapshot.
std::size_t snapshot_file_length();

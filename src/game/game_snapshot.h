// game_snapshot.h -- the game as a value: everything a step reads or writes, taken whole and put back whole
#pragma once

#include <cstdint>

#include "game/game_state.h"
#include "picture/cga_screen.h"
#include "picture/shapes.h"
#include "volume/volume_image.h"

// A game between two steps. Put back, it plays on exactly as it did from the moment it was taken, under either
// rules: given the same keys, the same steps draw the same pictures. Nothing else a step touches lives outside
// it -- the keyboard, the sound and the smooth movement's recording belong to the player's side of the game.
struct game_snapshot {
    game_state state;                          // the rules' every value, the random numbers and the step count
    std::uint8_t live_map[level_cells];        // the map of the level being played, as play has changed it
    std::uint8_t screen[cga_bytes];            // the status line, and what the rules drew straight on the screen
    std::uint8_t frame[cga_bytes];             // the classic rules' pages: their collisions are read from them
    std::uint8_t backdrop[cga_bytes];
    std::uint8_t probes[probe_count];
    int palette = 0, bright = 0, background_colour = 0;  // the finale turns the background to another colour
};

// Copies the game into `snapshot`. Between steps: before a step pass or after it.
void take_snapshot(game_snapshot& snapshot);
// Puts a game of the same volume back: the map of the level being played is first put back as it began, so
// that no level but the snapshot's keeps changes from the game left behind.
void put_snapshot(const game_snapshot& snapshot);

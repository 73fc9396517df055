// snapshot_difference.h -- where two games taken as snapshots differ, for the tests that put games back
#pragma once

#include <cstring>
#include <string>

#include "game/game_snapshot.h"

// Where two snapshots differ first, or "" when they are the same game.
inline std::string difference(const game_snapshot& a, const game_snapshot& b) {
    if (!(a.state == b.state)) return "the game's state";
    if (std::memcmp(a.live_map, b.live_map, sizeof a.live_map) != 0) return "the level's map";
    if (std::memcmp(a.screen, b.screen, sizeof a.screen) != 0) return "the screen";
    if (std::memcmp(a.frame, b.frame, sizeof a.frame) != 0) return "the frame page";
    if (std::memcmp(a.backdrop, b.backdrop, sizeof a.backdrop) != 0) return "the backdrop page";
    if (std::memcmp(a.probes, b.probes, sizeof a.probes) != 0) return "the probes";
    if (a.background_colour != b.background_colour) return "the background colour";
    return "";
}

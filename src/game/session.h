// session.h -- what the parts of a running game share about the session itself
#pragma once

#include "game/game_hooks.h"

struct session_flags {
    bool scripted = false;               // a scripted run: questions answer themselves
    const game_hooks* hooks = nullptr;   // the outward calls of the game being played; null between games
};
extern session_flags session;

// Whether the modern rules play this game: the physics setting. Read when a session starts and when the physics
// is switched in a pause.
bool modern_rules_played();

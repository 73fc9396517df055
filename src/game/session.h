// session.h -- what the parts of a running game share about the session itself
#pragma once

#include "game/game_hooks.h"

struct replay_pass;

struct session_flags {
    bool scripted = false;               // a scripted run: questions answer themselves
    const game_hooks* hooks = nullptr;   // the outward calls of the game being played; null between games
    // A replay plays: the record of the pass being played. A restore loads what it recorded instead of the saved
    // game's files, and a save writes nothing.
    const replay_pass* replayed = nullptr;
};
extern session_flags session;

// Whether the modern rules play this game: the physics setting. Read when a session starts and when the physics
// is switched in a pause.
bool modern_rules_played();

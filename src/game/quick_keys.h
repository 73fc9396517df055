// quick_keys.h -- the engine's own keys in a pass: quick save, quick load and rewind
#pragma once

#include <cstdint>

struct game_snapshot;

// What they did in a pass.
enum class quick_outcome {
    none,     // nothing: the pass goes on
    saved,    // the game as it stands was kept: the pass goes on
    loaded,   // the kept game was put back instead of a step
    rewound,  // the game went back up to two steps instead of a step (held with nothing kept: it stands still)
};

// A session begins: no game kept; the rewind history begun when rewind may be used (the setting, or a replay,
// whose rewinds were recorded whatever the settings say now).
void start_quick_keys(bool replaying = false);
// The session ends: the history's memory freed.
void finish_quick_keys();
// The step's keys as the settings let them act: quick save and load off take both away, rewind off takes it.
// A replay's keys are as they were recorded.
void allow_quick_keys();
// Acts on game.keys' quick_save, quick_load and rewind, recording what they did in the replay being recorded.
quick_outcome quick_keys();
// After a step: the game joins the rewind history.
void keep_for_rewind();
// Whether the game was rewound or quick loaded since the session began: it then enters no high score.
bool game_was_taken_back();

// The game the pause menu was opened on, as the pass that opened it found it -- before its frame was counted,
// with no key held -- and with `picture`, the screen under the menu: for a save slot.
void take_paused_game(game_snapshot& snapshot, const std::uint8_t* picture);
// A save slot's game put in place of the game being played: it goes on from there with its own history, taken
// back or not, and a fresh rewind history.
void put_slot_game(const game_snapshot& snapshot, bool taken_back);

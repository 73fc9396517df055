// rewind_history.h -- the last seconds of a game kept step by step, so that it can be played backwards and go
// on exactly from any of those steps
#pragma once

#include <cstddef>

constexpr long rewind_window_us = 10'000'000;         // ten seconds of game time
constexpr std::size_t rewind_memory = 32u << 20;      // every byte the history holds, the game's copies included

// A game begins (or is put back whole from elsewhere): nothing older is kept. The memory is had here, once.
// False when it cannot be had; the history then keeps nothing.
bool start_rewind_history();
// Frees the history's memory (the session ends).
void drop_rewind_history();
// After a step: the game as it stands joins the history. The steps older than ten seconds of game time (each
// step its rules' length: a tick of the DOS timer, or 1/120 of a second) or beyond the memory go.
void keep_rewind_step();
// Puts the game back as it was one kept step earlier. False when no earlier step is kept.
bool rewind_step();

int rewind_steps_kept();
long rewind_time_kept_us();
std::size_t rewind_bytes_used();  // the deltas the history holds now, besides its fixed copies of the game

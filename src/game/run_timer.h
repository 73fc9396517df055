// run_timer.h -- the run timer: the level's and the game's time in game time, and the level finished in a step
#pragma once

#include "game/game_state.h"

// A game begins: both times from 0.
void start_run_timer();
// One step played under the rules in play.
void count_step();
// The level's exit: its times kept in game.timer.last for the step's end, the next level's time from 0.
void time_finished_level();
// The level was left other than by its exit (a level key, a restore): the time of the level it comes to
// starts from 0 and is no record.
void time_entered_level();
// The rules were switched in a pause: the level's time is no record.
void time_switched_rules();
// The level finished in the step just played, once: false when none was.
bool take_finished_level(finished_level& out);

// "m:ss.cc", or "h:mm:ss.cc" from an hour on, into `out` (at least 16 bytes).
void format_run_time(long centiseconds, char* out, unsigned long capacity);

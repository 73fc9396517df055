// modern_pass.h -- the modern rules in a window: the steps real time has made due, then a picture when one is due
#pragma once

#include "game/step_pass.h"

// The modern rules take up the level and the schedule's clock starts now: at a level's start under the modern
// rules and after the rules were switched to them.
void begin_modern_schedule();
// The schedule's clock alone starts now: a replay's passes take up the rules themselves.
void start_modern_clock();
// One pass of the schedule: the steps that real time has made due (`speed` times as many: a replay played
// faster), each a step pass by `one_pass`, then the picture between the last two steps when the monitor is due
// one. A game in the window plays `keyboard_pass`.
pass_result keyboard_pass();
pass_result modern_pass(pass_result (*one_pass)() = keyboard_pass, int speed = 1);

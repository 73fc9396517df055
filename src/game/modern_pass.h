// modern_pass.h -- the modern rules in a window: the steps real time has made due, then a picture when one is due
#pragma once

#include "game/step_pass.h"

// The modern rules take up the level and the schedule's clock starts now: at a level's start under the modern
// rules and after the rules were switched to them.
void begin_modern_schedule();
// One pass of the schedule: the steps that real time has made due, each a step pass, then the picture between
// the last two steps when the monitor is due one.
pass_result modern_pass();

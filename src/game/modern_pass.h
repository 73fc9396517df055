// modern_pass.h -- one pass of the modern schedule: the steps due by the clock, then a picture when one is due
#pragma once

#include "game/classic_pass.h"

// The modern rules begin on the level: their places, and the schedule's clock from now. At a level's start
// under the modern rules and after the rules were switched to them.
void begin_modern_schedule();
// One pass: the steps that real time has made due (each with the in-game keys, the death sequence after a hit
// and the level keys), then the picture between the last two steps when the monitor is due one.
pass_result modern_pass();

// Enter went down in this step: switches, levers and terminals are used once per press. Every step of the
// modern rules, from the scan code of the last key and the one before this step.
void note_enter_press();
// Enter held when the modern rules begin does not count as a press.
void start_enter_watch();

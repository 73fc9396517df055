// classic_step.h -- one turn of the DOS game's main loop: one step per timer tick
#pragma once

// 0 normally; 1 when the volume was found finished in the middle of the step.
int classic_step();

// TEMPORARY stand-in (not to be committed)
#pragma once
#include "volume/pcx.h"
void set_transition_kind(int kind);
void set_transition_step(int step);
void set_transition_delay(int delay);
void run_transition(const linear_bitmap& picture, int variant);

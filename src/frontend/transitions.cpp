// TEMPORARY stand-in (not to be committed)
#include "frontend/transitions.h"
#include "host/pump.h"
#include "picture/linear_bitmap.h"
void set_transition_kind(int) {}
void set_transition_step(int) {}
void set_transition_delay(int) {}
// Puts the whole picture up in one go; kind, step, delay and variant have no effect.
void run_transition(const linear_bitmap& picture, int) { show_linear_bitmap(picture); request_redraw(); }

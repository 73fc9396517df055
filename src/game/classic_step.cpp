// classic_step.cpp -- one step of the classic rules in the DOS game's order of work
#include "game/classic_step.h"

#include <cstdint>

// IN PROGRESS: bodies are being written; each returns what does least until then.
int classic_step() { return 0; }

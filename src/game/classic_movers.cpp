// classic_movers.cpp -- creatures, the drop, elevators, platforms, boulders and the turret under the classic rules
#include "game/classic_movers.h"

#include <cstdint>

// IN PROGRESS: bodies are being written; each returns what does least until then.
void predraw_boulders() {}
void move_creatures() {}
void move_drop() {}
void move_elevators() {}
void move_platforms() {}
void move_boulders() {}
void move_turret() {}

// events.cpp -- touching pieces, map cells, the shot's targets, deaths and the volume's end
#include "game/events.h"

#include <cstdint>

// IN PROGRESS: bodies are being written; each returns what does least until then.
int touch_thing(std::uint8_t, std::uint8_t) { return 0; }
void thing_event(int) {}
void explosion(int, int) {}
void shot_hits_cell(std::uint8_t&) {}
void cell_event() {}
void walls_appear() {}
void walls_vanish() {}
void letters_bonus() {}
void deactivated_screen() {}
void death_sequence() {}
void flash(int) {}

// events.h -- what touching a piece, standing on a cell or hitting something with the shot does; deaths and
// the volume's end
#pragma once

#include <cstdint>

// The piece the player touches at (y, x), and what touching it means (0: nothing, or a piece that is solid).
int touch_thing(std::uint8_t y, std::uint8_t x);
void thing_event(int result);
// The explosion picture and sound at a creature's place.
void explosion(int x, int y);
// The shot reached a map cell with something in the backdrop: the cell decides whether the shot ends.
void shot_hits_cell(std::uint8_t& cell);
// The map cell under the player: exits, triggers and message cells. The last thing of every step.
void cell_event();
void walls_appear();
void walls_vanish();
void letters_bonus();
void deactivated_screen();
// After a step that killed the player: the death picture and sound, then the level starts again.
void death_sequence();
// The background flash of an event: colour n (0-15) shown briefly behind the picture.
void flash(int colour);

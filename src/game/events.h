// events.h -- what touching a piece, standing on a cell or hitting something with the shot does
#pragma once

#include <cstdint>

// The piece the player touches at (y, x), and what touching it means (0: nothing, or a piece that is solid):
// where the player's rules look beside, under and inside the player.
int touch_thing(std::uint8_t y, std::uint8_t x);
// What the touch result does (pieces taken, switches used, deaths): right after each touch_thing.
void thing_event(int result);
// The explosion picture and sound at a creature's place: when the shot kills a creature or reaches the core.
void explosion(int x, int y);
// The shot reached a map cell with something in the backdrop: the cell decides whether the shot ends. Called
// as the shot flies.
void shot_hits_cell(std::uint8_t& cell);
// The map cell under the player: exits, triggers and message cells. The last thing of every step.
void cell_event();
// Pays for the letters taken and counts the one expected next: when a letter is taken.
void letters_bonus();

// Whether the player asks to use the switch, lever or terminal being touched: when one is touched. Classic
// rules: Enter was the last key to go down (it stays so while Enter is held), then a 200 ms pause. Modern
// rules: one use per press.
bool use_test();
// The levers and their barriers: when a lever is used or shot. Forward (a lever showing the barriers on): every
// lever turns to show them off and the barriers vanish; back: the levers turn back and the barriers return.
void turn_levers(bool forward);

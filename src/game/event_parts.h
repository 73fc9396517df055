// event_parts.h -- what the event files share: the use test, the levers, the terminal, the message screens
#pragma once

#include "game/game_state.h"

// Whether the player asks to use the switch, lever or terminal being touched. Classic rules: Enter was the
// last key to go down (it stays so while Enter is held), then a 200 ms pause. Modern rules: one use per press.
bool use_test();
// The levers and their code-55 barriers. Forward (a 15 or 18 lever used): 15 -> 16, 18 -> 17 and the
// barriers vanish; back (16 or 17): 16 -> 15, 17 -> 18 and the barriers return.
void turn_levers(bool forward);
// The used terminal's effect, by the level's entry in the volume's level_action table.
void terminal_action();
// The message of code 129/130 cells outside volume 1, in the volume's second font.
void discovery_screen();
// The last level's exit: the colour sweep, the congratulations box and the closing text.
void volume_end();

// A tone only while the sound is on.
void tone_if_on(int hz);
// Map cell index -> byte column and bank row of its top-left corner.
constexpr int cell_x(int cell) { return cell % map_columns * 4; }
constexpr int cell_y(int cell) { return cell / map_columns * 8; }

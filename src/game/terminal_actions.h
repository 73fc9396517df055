// terminal_actions.h -- what a level's terminal does: walls that appear or vanish, hidden treasure, the finale
#pragma once

// The used terminal's effect, by the level's entry in the volume's level_action table: when the player uses a
// terminal.
void terminal_action();
// Every hidden wall turns into a wall, or every vanishing wall goes, cell by cell through three pictures: when
// the player stands on a trigger cell, and as a terminal's effect.
void walls_appear();
void walls_vanish();

// classic_movers.h -- the creatures, the falling drop and the turret's missile under the classic rules
#pragma once

// A classic step's order of the moving things: predraw_boulders, move_creatures, move_drop, (the player's walk,)
// move_elevators, move_platforms, (climb, shot, player, probes,) move_boulders, move_turret. The elevators,
// platforms and boulders are in classic_machines.h.
void move_creatures();  // after the boulders' first drawing: each kind draws, turns or moves, dies, kills
void move_drop();       // after the creatures: a new drop gathers on a span, or the falling one is drawn and falls
void move_turret();     // after the boulders: the turret fires at a player near its row, or its missile flies

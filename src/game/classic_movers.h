// classic_movers.h -- the level's moving things under the classic rules: creatures, drop, elevators,
// platforms, boulders, the turret and its missile
#pragma once

// In a classic step's order: predraw_boulders, move_creatures, move_drop, (the player's walk,)
// move_elevators, move_platforms, (climb, shot, player, probes,) move_boulders, move_turret.
void predraw_boulders();
void move_creatures();
void move_drop();
void move_elevators();
void move_platforms();
void move_boulders();
void move_turret();

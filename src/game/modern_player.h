// modern_player.h -- the player under the modern rules: walking, jumping, falling, landing and the shot
#pragma once

// Called by modern_step in its order of work (the movers come between them):
void modern_walk();             // after the drop: a turn and a walk or a push, with the walking pictures
void modern_jump_start();       // after the walk: a new press of jump, or one remembered for two ticks
void modern_climb_and_move();   // after the elevators and platforms: the climb and the rise or fall of this step
void modern_fire_and_shot();    // after the move: a new shot, and the flight of the one in the air
void modern_sides_and_floor();  // after the shot: what is beside, under and inside the player, and landing
// The player's byte column and bank row from the pixel position: whenever the events need them.
void derive_player_position();

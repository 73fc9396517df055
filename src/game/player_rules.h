// player_rules.h -- the player's own rules in a classic step: walking, the jump, the shot and the probes
#pragma once

// In a classic step's order of work:
void walk_and_jump_start();  // before the elevators: one walking sub-step, a turn or a move, a new jump
void jump_climb();           // after the platforms: the climb of a jump in progress
void fire_and_fly_shot();    // after the clamp: a new shot, and the flight of the one in the air
void draw_player();          // the player's probing draw, which reads the bytes around it first
void player_probes();        // after the foreground: free ways at the sides, the floor, the feet inside something

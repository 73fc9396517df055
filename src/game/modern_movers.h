// modern_movers.h -- the creatures, the drop, elevators, platforms, boulders and the turret under the modern rules
#pragma once

// Called by modern_step in its order of work:
void move_creatures_modern();  // after the pieces' animation: each kind turns or moves, dies to the shot, kills
void move_drop_modern();       // after the creatures: a new drop gathers on a span, or the falling one falls
void move_elevators_modern();  // after the player's walk and jump start: each elevator, and the player riding it
void move_platforms_modern();  // after the elevators: each platform with its pause at the turns, and its rider
void move_boulders_modern();   // after the volume's end is checked: each boulder falls or rolls off an edge
void move_turret_modern();     // after the boulders: the turret fires at a player near its row, or its missile flies
void age_explosions();         // last: explosions older than five ticks are gone
// A new explosion at pixel (x, y), when fewer than eight are showing: a creature shot, the turret destroyed.
void add_explosion(float x, float y);

// The modern places of every mover from its list (at a level's start): each at its byte column and bank row.
void place_movers_modern();

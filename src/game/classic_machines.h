// classic_machines.h -- elevators, platforms and boulders under the classic rules
#pragma once

// Called by classic_step in its order of work (classic_movers.h has the rest of that order):
void predraw_boulders();  // first of the step's sprites, so that everything probing after them sees the boulders
void move_elevators();    // after the player's walk: draws each elevator, and moves it every second step
void move_platforms();    // after the elevators: draws each platform, moves it and its rider every third step
void move_boulders();     // after the player's probes: each boulder falls, rolls or is pushed, and is drawn there

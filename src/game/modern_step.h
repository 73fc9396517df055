// modern_step.h -- one step of the modern rules: 120 a second, positions in pixels, collisions from pictures
#pragma once

// Prepares the modern rules' places and timers for the level just begun (after begin_level, and again after the
// physics was switched during a pause).
void begin_modern_play();
// One step, 1/120 of a second of play: 0, or 1 when the volume was finished. Draws nothing into the pages;
// draw_modern_frame shows it.
int modern_step();

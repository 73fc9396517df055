// modern_frame.h -- the modern rules' picture: the play area drawn afresh for every presented frame
#pragma once

// Draws the play area with every thing between its place at the start of the last step and its place now:
// `between` is the part of a step that has passed since then (0 to 1). Then asks for the picture to be shown.
void draw_modern_frame(float between);

// transitions.h -- the title and menu pictures brought onto the screen piece by piece, paced like the DOS game
#pragma once

#include <cstdint>

#include "volume/pcx.h"

// The kinds of effect: 0 wipes, 1 splits from the centre, 3 slides, 6 boxes, 7 diagonals of tiles, 9 dissolve;
// 2, 4, 5 and 8 show the picture at once.
constexpr int last_transition_kind = 9;
constexpr int dissolve_kind = 9;
constexpr int largest_transition_step = 64;
constexpr int largest_transition_delay = 500;

// The pace of one frame of an effect, in milliseconds, from what the DOS game's copying cost.
constexpr double delay_unit_ms = 9.886572207760425;  // one step of the delay setting: 0.18 of a BIOS tick
constexpr double pixels_per_ms = 16000;              // copying 16000 pixels took a millisecond ...
constexpr double piece_ms = 0.4;                     // ... and each piece 0.4 ms more

// The settings are kept from one picture to the next. The title sets step 16 and kind 9; the main menu sets
// step 8 and delay 1 once and a random kind each time it shows. A value outside its range is ignored.
void set_transition_kind(int kind);    // 0-9; setting 9 also seeds the dissolve from the BIOS tick count
void set_transition_step(int step);    // 1-64: rows of a band; strips and tiles use it rounded down to 8s
void set_transition_delay(int delay);  // 0-500: units of delay_unit_ms added to every frame

// Copies the picture into cga_screen with the current kind and the given variant (which edge or corner it
// starts from), presenting after each frame and waiting out each frame's cost; the whole picture is on the
// screen when it returns, and a redraw is requested.
void run_transition(const linear_bitmap& picture, int variant);

// The dissolve's generator: two 16-bit words. Each draw multiplies the 32-bit value p + 65536 q by 0xCDADA,
// adds 0xCFEED and stores the two halves swapped (the high half becomes p).
struct dissolve_seed {
    std::uint16_t p = 0;
    std::uint16_t q = 0;
};
dissolve_seed next_dissolve_seed(dissolve_seed seed);
// Which of the `remaining` undrawn tiles the dissolve draws next, counting from 1, for the word p just drawn.
int dissolve_pick(std::uint16_t p, int remaining);

// The frame end's arithmetic: the frame's cost plus the carried fraction, in whole milliseconds to wait now
// (0 when under one); the fraction left over is written back to `carry`.
int transition_frame_wait(int delay, int pixels, int pieces, double& carry);

// Back to the state at program start: kind 0, step 8, delay 0, seed 0, nothing carried. For tests.
void reset_transitions();

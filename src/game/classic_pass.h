// classic_pass.h -- one pass of the classic schedule: the in-game keys, a classic step and the work after it;
// and what both rule sets' passes share: their result, the level keys and the reset after a switch of the rules
#pragma once

// How one pass ends.
enum class pass_end { next_pass, restart, finish };

struct pass_result {
    pass_end end = pass_end::next_pass;
    bool stepped = false;  // a classic step ran to its end (the in-game keys did not refuse it)
    bool died = false;     // the player was hit in it and the death sequence played
    bool rules_reset = false;  // the physics was switched in a pause: the level goes on under the rules chosen
};

// A play session's passes keep the DOS timer's pace, one step a tick; a scripted run's follow each other at once.
enum class pass_pace { timer, unpaced };

// The timer's pace counts from now: the session's start.
void start_classic_schedule();
// One pass: quick taps, the in-game keys, the classic step, at the timer's pace the wait for the next tick,
// the death sequence after a hit, and the level keys.
pass_result classic_pass(pass_pace pace);

// With Caps Lock on, Page Down and the grave-accent key move a level up or down.
void level_keys();
// After game.physics was switched during a pause: the level goes on under the rules now chosen.
void settings_reset();

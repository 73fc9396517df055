// step_pass.h -- one pass of play, the same for both rule sets, a game in a window and a scripted game: the
// step's keys, the in-game keys, the rules' step, the death and the level keys
#pragma once

// The rules a pass steps, as a value.
struct step_rules {
    int (*step)();   // one step: 0, or 1 when the volume was finished
    void (*begin)(); // the rules take up the level: at its start under them and after a switch to them
    // A step's time in frames of the DOS timer. A classic pass is a whole frame, counted as it begins; a modern
    // step is a part of one, counted when its pass has played.
    float frame_part;
};
extern const step_rules classic_rules;  // one step per tick of the DOS timer, positions in byte columns
extern const step_rules modern_rules;   // 120 steps a second, positions in fractions of a pixel
// The rules game.modern chooses.
const step_rules& rules_in_play();

// Where a pass's keys come from: the emulated keyboard, latched as the step begins (a game in a window), or the
// keys game.keys holds already (a key script sets them at each of its items).
enum class pass_keys { keyboard, held };
// A game in a window under the classic rules keeps the DOS timer's pace, one step a tick; every other pass is
// paced by its caller (the modern schedule, or none in a scripted run).
enum class pass_pace { timer, unpaced };

// How one pass ends.
enum class pass_end { next_pass, restart, finish };

struct pass_result {
    pass_end end = pass_end::next_pass;
    bool stepped = false;      // the rules' step ran to its end (the in-game keys did not refuse it)
    bool died = false;         // the player was hit in it and the death sequence played
    bool rules_switched = false;  // the physics was switched in a pause: the level goes on under the rules chosen
    bool taken_back = false;   // a rewind or a quick load took the step's place
    bool game_loaded = false;  // the pause menu's LOAD GAME put a save slot's game in place: its rules go on as
                               // they were kept, not begun again
};

// The timer's pace counts from now: the session's start.
void start_timer_pace();
// One pass: the keys latched, the in-game keys, the step of `rules`, at the timer's pace the wait for the next
// tick, the death sequence after a hit, and the level keys (with Caps Lock on, Page Down and the grave-accent
// key move a level up or down). It counts the game's frames and deaths.
pass_result step_pass(const step_rules& rules, pass_keys keys, pass_pace pace);

// run_timer.cpp -- the level's and the game's time, counted in the steps of the rules that played them
#include "game/run_timer.h"

#include <cstdio>

// Assigning a fresh timer also clears a finished level still waiting in `last` and the flag that
// announces it.
void start_run_timer() { game.timer = {}; }

// Ticks and steps differ in length, so each rule set counts in its own field.
void count_step() {
    int game_time::*unit = game.modern ? &game_time::steps : &game_time::ticks;
    ++(game.timer.level.*unit);
    ++(game.timer.total.*unit);
}

// The times are copied before the level's is cleared, while the total runs on. A second finish
// before take_finished_level replaces the first.
void time_finished_level() {
    run_timer& timer = game.timer;
    timer.last.level = game.progress.level;
    timer.last.on_level = timer.level;
    timer.last.in_game = timer.total;
    timer.last.counts = timer.level_counts;
    timer.last.modern = game.modern;
    timer.finished = true;
    timer.level = {};
    timer.level_counts = true;
}

void time_entered_level() {
    game.timer.level = {};
    game.timer.level_counts = false;
}

void time_switched_rules() { game.timer.level_counts = false; }

// Reading clears the flag, so a second call returns false and leaves `out` alone.
bool take_finished_level(finished_level& out) {
    if (!game.timer.finished) return false;
    game.timer.finished = false;
    out = game.timer.last;
    return true;
}

// For example, 372345 gives 45 hundredths, 3 seconds, 2 minutes and 1 hour: "1:02:03.45".
void format_run_time(long centiseconds, char* out, unsigned long capacity) {
    if (centiseconds < 0) centiseconds = 0;
    const long hundredths = centiseconds % 100;
    const long seconds = centiseconds / 100 % 60;
    const long minutes = centiseconds / 6000 % 60;
    const long hours = centiseconds / 360000;
    if (hours > 0)
        std::snprintf(out, capacity, "%ld:%02ld:%02ld.%02ld", hours, minutes, seconds, hundredths);
    else
        std::snprintf(out, capacity, "%ld:%02ld.%02ld", minutes, seconds, hundredths);
}

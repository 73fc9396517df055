// modern_schedule.cpp -- 120 steps for every second of real time
#include "game/modern_schedule.h"

// Turns clock time into whole steps. Each pass measures from the one before, and time too short
// for a step is carried over, so rounding loses none.
void start_modern_schedule(modern_schedule& schedule, double now) {
    schedule.fraction = 0;
    schedule.previous_pass = now;
}

int modern_steps_due(modern_schedule& schedule, double now) {
    double passed = now - schedule.previous_pass;
    if (passed > longest_pass_gap) passed = 1.0 / modern_steps_per_second;
    schedule.previous_pass = now;
    const double total = schedule.fraction + passed;
    const int steps = static_cast<int>(total * modern_steps_per_second);
    // With 0.005 s carried and 1/60 s passed, 2.6 steps are due: 2 are returned and 0.005 s stays.
    schedule.fraction = total - static_cast<double>(steps) / modern_steps_per_second;
    return steps;
}

void drop_modern_batch(modern_schedule& schedule, double now) {
    schedule.fraction = 0;
    schedule.previous_pass = now;
}

float modern_between(const modern_schedule& schedule) {
    return static_cast<float>(schedule.fraction * modern_steps_per_second);
}

// modern_schedule.h -- when the modern rules step, from the time passed
#pragma once

constexpr int modern_steps_per_second = 120;
constexpr double longest_pass_gap = 0.1;     // seconds: a longer stall counts as one step, never a burst
constexpr double slowest_step = 0.05;        // seconds: a step this slow drops the rest of its batch

// The schedule's account of real time, in seconds of the clock it is given.
struct modern_schedule {
    double fraction = 0;            // time gathered but not yet turned into steps, below 1/120
    double previous_pass = 0;       // when the previous pass began
};

// The schedule starts at `now`: at a level's start under the modern rules, and after the rules were switched.
void start_modern_schedule(modern_schedule& schedule, double now);
// The steps due at the pass beginning at `now`; the rest of the time stays in the fraction.
int modern_steps_due(modern_schedule& schedule, double now);
// A step took too long: the batch's other steps are dropped, and the next pass measures from `now`.
void drop_modern_batch(modern_schedule& schedule, double now);
// The part of a step that has passed since the last one: how far the things glide in the picture.
float modern_between(const modern_schedule& schedule);

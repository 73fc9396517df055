// performance_clock.h -- the performance counter behind every clock, wait and the pump's rate limit
#pragma once

#include <cstdint>

// The performance counter behind every clock. The first use of any clock, wait or pump starts it (the
// window starts it when it opens); it is never restarted.
void start_clock();
std::uint64_t clock_frequency();    // performance counts a second
std::uint64_t clock_counts();       // performance counts since the clock started
void sleep_for_ms(int n);               // gives the processor away for n ms (0 or less: not at all)

// A clock of another's making in place of SDL's counter and sleeps: a test's display runs the game on time it
// hands out itself, so a run of seconds takes no wall time and every refresh falls where the test says.
struct clock_plug {
    std::uint64_t frequency;          // counts a second
    std::uint64_t (*counts)();        // counts since the plugged clock began
    void (*sleep)(int ms);            // passes n ms of the plugged clock
};
// Plugs a clock in (null: SDL's again, started afresh at its next use).
void plug_clock(const clock_plug* plug);

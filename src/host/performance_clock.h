// performance_clock.h -- the performance counter behind every clock, wait and the pump's rate limit
#pragma once

#include <cstdint>

// The performance counter behind every clock. The first use of any clock, wait or pump starts it (the
// window starts it when it opens); it is never restarted.
void start_clock();
std::uint64_t clock_frequency();    // performance counts a second
std::uint64_t clock_counts();       // performance counts since the clock started

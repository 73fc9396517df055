// performance_clock.cpp -- SDL's performance counter, started once for the whole run
#include "host/performance_clock.h"

#include <SDL.h>

namespace {

struct clock_record {
    bool started = false;
    std::uint64_t frequency = 1;
    std::uint64_t start = 0;
};

clock_record performance_clock;

}  // namespace

void start_clock() {
    if (performance_clock.started) return;
    performance_clock.frequency = SDL_GetPerformanceFrequency();
    if (performance_clock.frequency == 0) performance_clock.frequency = 1;
    performance_clock.start = SDL_GetPerformanceCounter();
    performance_clock.started = true;
}

std::uint64_t clock_frequency() {
    start_clock();
    return performance_clock.frequency;
}

std::uint64_t clock_counts() {
    start_clock();
    return SDL_GetPerformanceCounter() - performance_clock.start;
}

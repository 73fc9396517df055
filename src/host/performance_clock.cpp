// performance_clock.cpp -- SDL's performance counter, started once for the whole run, or a plugged clock
#include "host/performance_clock.h"

#include <SDL.h>

namespace {

// Readings and sleeps go to the plugged clock while there is one; otherwise the first reading
// starts SDL's counter, and counts are measured from that start.
struct clock_record {
    bool started = false;
    std::uint64_t frequency = 1;
    std::uint64_t start = 0;
    const clock_plug* plug = nullptr;
};

clock_record performance_clock;

}  // namespace

void start_clock() {
    if (performance_clock.started) return;
    performance_clock.frequency = SDL_GetPerformanceFrequency();
    // Keeps the frequency usable as a divisor.
    if (performance_clock.frequency == 0) performance_clock.frequency = 1;
    performance_clock.start = SDL_GetPerformanceCounter();
    performance_clock.started = true;
}

std::uint64_t clock_frequency() {
    if (performance_clock.plug) return performance_clock.plug->frequency;
    start_clock();
    return performance_clock.frequency;
}

std::uint64_t clock_counts() {
    if (performance_clock.plug) return performance_clock.plug->counts();
    // Needed before the subtraction: start is still 0 until then, which would give the raw counter
    // value.
    start_clock();
    return SDL_GetPerformanceCounter() - performance_clock.start;
}

void sleep_for_ms(int n) {
    if (n <= 0) return;
    if (performance_clock.plug)
        performance_clock.plug->sleep(n);
    else
        SDL_Delay(static_cast<Uint32>(n));
}

void plug_clock(const clock_plug* plug) {
    // Forgets the old start as well, so after a null plug SDL's counts begin again near 0.
    performance_clock = {};
    performance_clock.plug = plug;
}

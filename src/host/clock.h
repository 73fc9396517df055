// clock.h -- the DOS timer tick, seconds, and the waits through which every screen and step passes time
#pragma once

#include <cstdint>

#include "host/performance_clock.h"

constexpr int pit_hz = 1193182;  // the 8253 timer's input clock; the BIOS tick is 65536 of its periods
constexpr int pit_periods_per_tick = 65536;
constexpr int longest_nap_ms = 5;  // without a window to wake them, waits sleep in slices this short
constexpr int longest_idle_ms = 50;  // a window's waits wake for its events, and look at a still picture this often

void wait_ms(int n);                // waits n ms, pumping; while a sound is recorded, only advances its timeline
void pump_and_nap();                // one pump, then a rest: see pump_and_rest
// One pump, then a rest of at most `most_ms`: a window that wakes for its events rests until one comes, the
// next moving picture is due, or longest_idle_ms have gone; where nothing could end the rest early it is 1 ms.
void pump_and_rest(int most_ms);
std::uint64_t tick_clock();         // BIOS ticks since the clock started (about 18.2 a second)
double seconds_clock();             // seconds since the clock started
int ms_until_tick(std::uint64_t tick);  // whole ms (rounded up, 0-1000) until tick_clock reaches `tick`
void nap_ms(int n);                 // sleeps n ms without pumping: the key waits' naps between their pumps

// Whole BIOS ticks in `counts` performance counts at `frequency` counts a second: counts x 1193182 / 65536
// / frequency, rounded down, exact for far longer than any run lasts.
std::uint64_t ticks_in_counts(std::uint64_t counts, std::uint64_t frequency);

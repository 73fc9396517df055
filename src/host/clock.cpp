// clock.cpp -- the DOS timer tick, seconds, and waits that keep the window alive
#include "host/clock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "host/pump.h"
#include "settings/settings.h"
#include "sound/speaker.h"

// The plain product counts x 1193182 overflows 64 bits after a few hours of a nanosecond counter, so the
// whole seconds and the rest are taken apart: with counts = q F + r and q x 1193182 = a 65536 + b,
//   counts x 1193182 / (65536 F) = a + (b F + r x 1193182) / (65536 F),
// where every term stays far inside 64 bits for any counter rate below 10^11 a second.
std::uint64_t ticks_in_counts(std::uint64_t counts, std::uint64_t frequency) {
    if (frequency == 0) return 0;
    std::uint64_t seconds = counts / frequency;
    std::uint64_t rest = counts % frequency;
    std::uint64_t periods = seconds * pit_hz;
    std::uint64_t whole = periods / pit_periods_per_tick;
    std::uint64_t part = periods % pit_periods_per_tick;
    return whole + (part * frequency + rest * pit_hz) / (pit_periods_per_tick * frequency);
}

std::uint64_t tick_clock() { return ticks_in_counts(clock_counts(), clock_frequency()); }

double seconds_clock() {
    return static_cast<double>(clock_counts()) / static_cast<double>(clock_frequency());
}

int ms_until_tick(std::uint64_t tick) {
    double at = static_cast<double>(tick) * pit_periods_per_tick / pit_hz;
    double ms = std::ceil((at - seconds_clock()) * 1000);
    return ms <= 0 ? 0 : ms > 1000 ? 1000 : static_cast<int>(ms);
}

namespace {

// The longest a pump may rest before it looks again: until the next moving picture is due, and no longer than
// longest_idle_ms where the window wakes for its events (a screen note's time running out shows that late at
// most) -- or `without_events` ms where nothing can end the rest early.
int rest_limit(int without_events) {
    const int limit = pump_wakes_for_events() ? longest_idle_ms : without_events;
    const int moving = ms_until_moving_picture();
    return std::max(1, std::min(limit, moving));
}

}  // namespace

void wait_ms(int n) {
    if (n < 0) n = 0;
    // A tone sequence being recorded is laid down on its sample timeline and played later by the audio
    // thread, so the game does not stop for it.
    if (speaker_recording()) {
        speaker_advance_timeline(n);
        return;
    }
    std::uint64_t frequency = clock_frequency();
    std::uint64_t end = clock_counts() + static_cast<std::uint64_t>(n) * frequency / 1000;
    for (;;) {
        pump_and_present();
        std::uint64_t now = clock_counts();
        if (now >= end || quit_requested()) return;
        // With under a millisecond left the idle is still one millisecond: a zero-length sleep returns at
        // once, and the last millisecond of every wait would spin the pump thousands of times a second.
        int remaining = static_cast<int>((end - now) * 1000 / frequency);
        if (remaining < 1) remaining = 1;
        pump_idle(std::min(remaining, rest_limit(longest_nap_ms)));
    }
}

void pump_and_nap() { pump_and_rest(longest_idle_ms); }

void pump_and_rest(int most_ms) {
    pump_and_present();
    pump_idle(std::min(most_ms, rest_limit(1)));
}

void nap_ms(int n) { sleep_for_ms(n); }

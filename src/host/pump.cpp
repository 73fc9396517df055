// pump.cpp -- the event pump and the quit request; a window plugs its own half in
#include "host/pump.h"

#include <cstdint>

#include "host/performance_clock.h"
#include "settings/settings.h"

namespace {

struct pump_record {
    const window_pump* window = nullptr;
    int refresh_rate = default_refresh_hz;
    bool redraw_requested = true;   // the first pump always presents
    bool quit_requested = false;
    std::uint64_t last_present = 0; // clock counts of the last pump that got past the rate limit
    bool last_present_smooth = false;
};

pump_record pump;

// True when enough time has passed since the last presentation, or a redraw was asked for. Smooth movement
// presents at the monitor's rate, but no faster than the CRT look can keep up with.
bool present_due(std::uint64_t now) {
    if (pump.redraw_requested) return true;
    int rate = present_hz;
    if (pump.last_present_smooth) {
        rate = pump.refresh_rate;
        if (active_settings.crt && rate > crt_max_refresh_hz) rate = crt_max_refresh_hz;
    }
    return now - pump.last_present >= clock_frequency() / static_cast<std::uint64_t>(rate);
}

}  // namespace

void pump_and_present() {
    start_clock();
    if (pump.window) pump.window->drain_events();
    std::uint64_t now = clock_counts();
    if (!present_due(now)) return;
    // Headless, the pump keeps only its clock; a window shows the picture (or skips this one when it could
    // not, and tries again at the next chance).
    bool smooth = pump.window ? pump.window->present() : false;
    pump.last_present_smooth = smooth;
    pump.last_present = now;
    pump.redraw_requested = false;
}

void request_redraw() { pump.redraw_requested = true; }
void request_quit() { pump.quit_requested = true; }
bool quit_requested() { return pump.quit_requested; }
bool has_window() { return pump.window != nullptr; }

void plug_window(const window_pump* window) {
    pump.window = window;
    pump.redraw_requested = true;
}

int refresh_rate() { return pump.refresh_rate; }

void set_refresh_rate(int hz) {
    if (hz <= 0) return;
    pump.refresh_rate = hz > max_refresh_hz ? max_refresh_hz : hz;
}

void reset_pump() {
    pump = {};
}

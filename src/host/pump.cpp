// pump.cpp -- the event pump, the pace of presents and the quit request; a window plugs its own half in
#include "host/pump.h"

#include <algorithm>
#include <cstdint>

#include "host/frame_trace.h"
#include "host/performance_clock.h"
#include "settings/settings.h"

namespace {

constexpr int wait_score_limit = 6;   // presents remembered in whether presents wait ...
constexpr int wait_score_trusted = 3; // ... and how many more waited than not before the pace relies on it
// A frame the game drew that came out as the one before, this many times running, is a still room: the game
// is then asked for a frame only every few refreshes (a key wakes it at once), and at each refresh again as
// soon as one differs.
constexpr int unchanged_frames_for_still = 30;
constexpr int refreshes_between_still_frames = 4;

// How the picture moves: not at all (presents at most 70 a second, when it changed), in the smooth glide the
// window makes between classic steps (the pump presents it at the display's rate), or in frames the game draws
// itself (the modern rules: the game presents each when moving_picture_due says so, and the pump only keeps
// the pace).
enum class motion { still, glide, drawn };

struct pump_record {
    const window_pump* window = nullptr;
    int refresh_rate = default_refresh_hz;
    bool redraw_requested = true;   // the first pump always presents
    bool quit_requested = false;
    std::uint64_t last_present = 0; // clock counts when the last present began
    motion picture = motion::still;
    std::uint64_t next_moving = 0;  // clock counts when the next moving picture is due
    std::uint64_t last_shown = 0;   // clock counts when the last present made came back
    int wait_score = 0;             // up for each present that waited for the refresh, down for each that did not
    int unchanged_frames = 0;       // frames the game drew, one after another, that showed nothing new
};

pump_record pump;

std::uint64_t refresh_counts() { return clock_frequency() / static_cast<std::uint64_t>(pump.refresh_rate); }

// Refreshes a moving picture stays on screen: one, or two where the CRT look would run past its limit.
int refreshes_a_picture() {
    return active_settings.crt && pump.refresh_rate > crt_max_refresh_hz ? 2 : 1;
}

bool present_due(std::uint64_t now) {
    if (pump.redraw_requested) return true;
    // A game that draws its own frames and let a whole refresh pass after one was due has stopped (a menu, a
    // question): its picture is still again.
    if (pump.picture == motion::drawn && now >= pump.next_moving + refresh_counts()) pump.picture = motion::still;
    switch (pump.picture) {
    case motion::glide: return now >= pump.next_moving;
    case motion::drawn: return false;
    case motion::still: break;
    }
    return now - pump.last_present >= clock_frequency() / present_hz;
}

// Books the next moving picture after a present that began at `began` and came back at `ended`. Presents that
// wait for the refresh come back on it: the next is asked for half a refresh before the refresh it is meant for,
// which lands it there however the pass's own work falls; a picture skipped as unchanged keeps that phase.
// Presents that do not wait keep a schedule of their own, a picture's length apart, from where a stall left it
// (or from now for the first picture that moves).
void book_next_moving(std::uint64_t began, std::uint64_t ended, bool shown, bool first) {
    const bool still_room = pump.picture == motion::drawn && pump.unchanged_frames >= unchanged_frames_for_still;
    const int refreshes = still_room ? refreshes_between_still_frames : refreshes_a_picture();
    const std::uint64_t period = refresh_counts() * static_cast<std::uint64_t>(refreshes);
    if (presents_wait_for_refresh()) {
        pump.next_moving = shown ? ended + period - refresh_counts() / 2 : began + period;
    } else if (first || began < pump.next_moving || began - pump.next_moving >= period) {
        pump.next_moving = began + period;
    } else {
        pump.next_moving += period;
    }
}

void learn_refresh_wait(std::uint64_t began, std::uint64_t ended) {
    const bool waited = ended - began >= refresh_counts() / 4;
    if (waited && pump.wait_score < wait_score_limit) ++pump.wait_score;
    if (!waited && pump.wait_score > 0) --pump.wait_score;
}

void present_now(std::uint64_t now, bool drawn_by_game) {
    pump.redraw_requested = false;
    pump.last_present = now;
    const present_outcome outcome = pump.window ? pump.window->present() : present_outcome::skipped;
    const std::uint64_t after = clock_counts();
    if (drawn_by_game)
        pump.unchanged_frames =
            outcome == present_outcome::skipped ? std::min(pump.unchanged_frames + 1, unchanged_frames_for_still) : 0;
    if (outcome != present_outcome::skipped) {
        learn_refresh_wait(now, after);
        pump.last_shown = after;
        trace_present(static_cast<double>(after) / static_cast<double>(clock_frequency()));
    }
    // The game's own frame moves even when it showed nothing new (a still moment of a modern room); otherwise
    // the window's word on the picture it showed decides, unless the game draws the frames.
    const bool was_moving = pump.picture != motion::still;
    if (drawn_by_game)
        pump.picture = motion::drawn;
    else if (outcome != present_outcome::skipped && pump.picture != motion::drawn)
        pump.picture = outcome == present_outcome::moving ? motion::glide : motion::still;
    // A skipped picture still keeps its turn: the next look comes a picture's length later, not at every pump.
    // (A redraw of a frame the game drew keeps the game's turns as they were.)
    if (pump.picture == motion::glide || drawn_by_game)
        book_next_moving(now, after, outcome != present_outcome::skipped, !was_moving);
}

}  // namespace

void pump_and_present() {
    start_clock();
    if (pump.window) pump.window->drain_events();
    const std::uint64_t now = clock_counts();
    if (present_due(now)) present_now(now, false);
}

void request_redraw() { pump.redraw_requested = true; }

void present_moving_picture() {
    start_clock();
    present_now(clock_counts(), true);
}

bool moving_picture_due() { return clock_counts() >= pump.next_moving; }

int ms_until_moving_picture() {
    if (pump.picture == motion::still) return no_moving_picture;
    const std::uint64_t now = clock_counts();
    if (now >= pump.next_moving) return 0;
    const std::uint64_t per_ms = std::max<std::uint64_t>(clock_frequency() / 1000, 1);
    return static_cast<int>((pump.next_moving - now + per_ms - 1) / per_ms);
}

double seconds_until_shown() {
    if (!presents_wait_for_refresh()) return 0;
    const std::uint64_t now = clock_counts();
    const std::uint64_t refresh = refresh_counts();
    if (now < pump.last_shown || refresh == 0) return 0;
    const std::uint64_t next_refresh = pump.last_shown + ((now - pump.last_shown) / refresh + 1) * refresh;
    return static_cast<double>(next_refresh - now) / static_cast<double>(clock_frequency());
}

void pump_idle(int n) {
    if (n <= 0) return;
    if (pump_wakes_for_events())
        pump.window->idle(n);
    else
        sleep_for_ms(n);
}

bool pump_wakes_for_events() { return pump.window && pump.window->idle; }

bool presents_wait_for_refresh() { return pump.wait_score >= wait_score_trusted; }

void request_quit() { pump.quit_requested = true; }
bool quit_requested() { return pump.quit_requested; }
bool has_window() { return pump.window != nullptr; }

void plug_window(const window_pump* window) {
    pump.window = window;
    pump.redraw_requested = true;
    pump.wait_score = 0;
}

int refresh_rate() { return pump.refresh_rate; }

void set_refresh_rate(int hz) {
    if (hz <= 0) return;
    pump.refresh_rate = hz > max_refresh_hz ? max_refresh_hz : hz;
}

void reset_pump() {
    pump = {};
}

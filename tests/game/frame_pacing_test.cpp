// frame_pacing_test.cpp -- a game on fake displays of 60, 75 and 144 Hz: a new picture each refresh, steps on time
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_fixture.h"
#include "game/play_session.h"
#include "host/dummy_window.h"
#include "host/frame_trace.h"
#include "host/performance_clock.h"
#include "host/presentation.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "settings/settings.h"

namespace {

constexpr std::uint64_t ns_per_second = 1'000'000'000;

// The test's own time: it passes only in sleeps and in presents that wait for the display.
std::uint64_t now_ns = 0;
std::uint64_t fake_counts() { return now_ns; }
void pass_ms(int ms) { now_ns += static_cast<std::uint64_t>(ms) * 1'000'000; }
const clock_plug fake_clock = {ns_per_second, fake_counts, pass_ms};
double now_seconds() { return static_cast<double>(now_ns) / ns_per_second; }

// The display the window shows on, and the player walking right and left by turns until the window closes.
struct display_record {
    int hz = 60;
    bool waits = true;       // a present waits for the next refresh, as with vsync
    double closes_at = 2.2;  // seconds
    int walk_turns = 0;
};
display_record display;

constexpr double walk_turn_seconds = 0.6;

// Each pump's events take a little of the machine's time, unevenly, as a real window's do.
constexpr int event_work_us[] = {300, 1100, 0, 900, 1400, 0, 200, 500};

void walk_by_turns() {
    static unsigned pumps = 0;
    now_ns += event_work_us[pumps++ % std::size(event_work_us)] * 1000ull;
    if (now_seconds() >= display.closes_at) request_quit();
    const int turn = static_cast<int>(now_seconds() / walk_turn_seconds);
    if (turn == display.walk_turns) return;
    display.walk_turns = turn;
    const bool right = turn % 2 == 0;
    feed_scan_code((right ? dos_left : dos_right) + 128);
    feed_scan_code(right ? dos_right : dos_left);
}

// The real presentation on SDL's dummy driver, every picture offered drawn as if new (whole pixels of a slow
// walk repeat, and an unchanged picture is not presented: that is tested with the window); a present comes back
// on the display's next refresh.
present_outcome present_on_display() {
    const long before = host.presents;
    host.stale = true;
    const present_outcome outcome = present_picture();
    if (host.presents != before && display.waits) {
        const double refresh = std::floor(now_seconds() * display.hz) + 1;
        now_ns = static_cast<std::uint64_t>(std::ceil(refresh * ns_per_second / display.hz));
    }
    return outcome;
}

const window_pump fake_display = {walk_by_turns, present_on_display, pass_ms};

struct traced_present {
    double seconds;
    std::uint64_t step;
    double part;
};

std::vector<traced_present> read_trace(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::vector<traced_present> presents;
    EXPECT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "# quil frame trace 1: seconds step part");
    while (std::getline(in, line)) {
        traced_present p{};
        std::istringstream fields(line);
        fields >> p.seconds >> p.step >> p.part;
        EXPECT_FALSE(fields.fail()) << line;
        presents.push_back(p);
    }
    return presents;
}

class FramePacing : public WindowOnDummyDriver {
protected:
    temp_folder folder;
    const game_hooks no_hooks;

    void TearDown() override {
        stop_frame_trace();
        plug_clock(nullptr);
        release_held_keys();
        WindowOnDummyDriver::TearDown();
    }

    // Plays the fixture's first level on the display and returns the presents of its second second.
    std::vector<traced_present> play_second(int physics, int crt) {
        game_fixture fixture;
        fixture.load();
        active_settings.physics = physics;
        active_settings.smooth = 1;
        active_settings.crt = crt;
        active_settings.record_replays = 0;
        now_ns = 0;
        plug_clock(&fake_clock);
        SDL_SetWindowSize(host.window, 320, 200);  // the picture's cost is not what is measured
        SDL_RenderSetVSync(host.renderer, 0);      // the fake display does the waiting, in its own time
        reset_pump();
        set_refresh_rate(display.hz);
        plug_window(&fake_display);
        display.walk_turns = -1;
        const std::string path = folder / "trace.txt";
        EXPECT_TRUE(start_frame_trace(path.c_str()));
        play_session(fixture.volume, 0, 5, no_hooks);
        stop_frame_trace();
        plug_window(nullptr);
        std::vector<traced_present> second;
        for (const traced_present& p : read_trace(path))
            if (p.seconds >= 1.0 && p.seconds < 2.0) second.push_back(p);
        return second;
    }
};

TEST_F(FramePacing, EachRefreshShowsOneNewPictureAndTheRulesKeepTheirOwnTime) {
    struct row {
        const char* what;
        int physics;
        int hz;
        bool waits;
        int crt;
        int pictures;             // in the second
        int refreshes_apart;      // between two pictures, on a display that waits
    } rows[] = {
        {"modern at 60 Hz", physics_modern, 60, true, 0, 60, 1},
        {"modern at 75 Hz", physics_modern, 75, true, 0, 75, 1},
        {"modern at 144 Hz", physics_modern, 144, true, 0, 144, 1},
        {"modern at 144 Hz with the CRT look: every second refresh", physics_modern, 144, true, 1, 72, 2},
        {"modern at 60 Hz on a display that does not wait", physics_modern, 60, false, 0, 60, 0},
        {"classic smooth movement at 60 Hz", physics_classic, 60, true, 0, 60, 1},
        {"classic smooth movement at 75 Hz", physics_classic, 75, true, 0, 75, 1},
        {"classic smooth movement at 144 Hz", physics_classic, 144, true, 0, 144, 1},
        {"classic smooth movement at 75 Hz on a display that does not wait", physics_classic, 75, false, 0, 75, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        display = {};
        display.hz = r.hz;
        display.waits = r.waits;
        const std::vector<traced_present> second = play_second(r.physics, r.crt);
        ASSERT_GE(second.size(), 2u);

        EXPECT_NEAR(static_cast<int>(second.size()), r.pictures, r.waits ? 1 : 2);
        const double period = 1.0 / r.hz;
        for (std::size_t i = 1; i < second.size(); ++i) {
            const double gap = second[i].seconds - second[i - 1].seconds;
            if (r.waits)
                ASSERT_NEAR(gap, r.refreshes_apart * period, 2e-6)
                    << "at " << second[i].seconds << " s, step " << second[i - 1].step << "+" << second[i - 1].part
                    << " then " << second[i].step << "+" << second[i].part;
            else  // a schedule of its own, off by no more than a rest's rounding and a pump's work
                ASSERT_NEAR(gap, period, 0.003) << "at " << second[i].seconds << " s";
        }

        // The rules' own clock, whatever the presents do: 120 steps a second, or the DOS timer's 18.2.
        const double steps = static_cast<double>(second.back().step - second.front().step);
        if (r.physics == physics_modern) {
            EXPECT_NEAR(steps, 120.0 * (second.back().seconds - second.front().seconds), 2.5);
            // Each picture glides on from the last, by the steps a refresh lasts.
            const double per_picture = 120.0 / r.pictures;
            for (std::size_t i = 1; i < second.size(); ++i) {
                const double moved = second[i].step + second[i].part - second[i - 1].step - second[i - 1].part;
                ASSERT_NEAR(moved, per_picture, 0.15) << "at " << second[i].seconds << " s";
            }
        } else {
            EXPECT_NEAR(steps, 18.2 * (second.back().seconds - second.front().seconds), 1.5);
        }
    }
}

}  // namespace

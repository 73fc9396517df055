// clock_test.cpp -- the tick arithmetic, waits with and without a recording, the pump's presentation rate
#include "host/clock.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>

#include "host/pump.h"
#include "host/screenshots.h"
#include "settings/settings.h"
#include "sound/speaker.h"
#include "support/test_files.h"

namespace {

// A stand-in for the window's half of the pump: counts pumps and presentations, and on a chosen pump
// closes the window.
struct fake_window_record {
    int drains = 0;
    int presents = 0;
    int quit_on_drain = 0;  // the drain on which the window is closed (0: never)
};
fake_window_record fake;

void fake_drain() {
    ++fake.drains;
    if (fake.drains == fake.quit_on_drain) request_quit();
}

bool fake_present() {
    ++fake.presents;
    return false;
}

const window_pump fake_window = {fake_drain, fake_present};

class Clock : public ::testing::Test {
protected:
    temp_folder folder;
    std::filesystem::path previous_folder = std::filesystem::current_path();

    void SetUp() override {
        std::filesystem::current_path(folder.path);
        reset_pump();
        reset_speaker();
        fake = {};
        active_settings = {};
        active_settings.crt = 0;
    }
    void TearDown() override {
        std::filesystem::current_path(previous_folder);
        set_wait_shot_base(nullptr);
        reset_pump();
        reset_speaker();
        active_settings = {};
    }
};

TEST(TickArithmetic, CountsBiosTicksFromThePerformanceCounter) {
    struct row {
        std::uint64_t counts, frequency, ticks;
        const char* why;
    } rows[] = {
        {0, 10'000'000, 0, "the clock starts at 0"},
        {10'000'000, 10'000'000, 18, "one second is 18.2 ticks"},
        {600'000'000, 10'000'000, 1092, "a minute is 1092.3 ticks"},
        {65535, pit_hz, 0, "one period short of the first tick"},
        {65536, pit_hz, 1, "a tick is 65536 periods of the timer"},
        {18'000ull * 1'000'000'000, 1'000'000'000, 327717, "five hours of a nanosecond counter"},
        {864'000ull * 1'000'000'000, 1'000'000'000, 15730426, "ten days of a nanosecond counter"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(ticks_in_counts(r.counts, r.frequency), r.ticks);
    }
}

TEST_F(Clock, AWaitPumpsAtLeastOnceAndEndsAtOnceAfterAQuit) {
    plug_window(&fake_window);
    for (int n : {-5, 0}) {
        SCOPED_TRACE(n);
        fake.drains = 0;
        wait_ms(n);
        EXPECT_EQ(fake.drains, 1);
    }
    fake.drains = 0;
    request_quit();
    wait_ms(60'000);
    EXPECT_EQ(fake.drains, 1);
}

TEST_F(Clock, AWaitTakesRealTimeEvenWithoutAWindow) {
    double before = seconds_clock();
    std::uint64_t ticks_before = tick_clock();
    wait_ms(120);
    EXPECT_GE(seconds_clock() - before, 0.120);
    EXPECT_GE(tick_clock() - ticks_before, 1u);  // 120 ms spans at least one 54.9 ms tick boundary
}

TEST_F(Clock, AWaitForTheNextTickEndsOnIt) {
    for (int i = 0; i < 3; ++i) {
        std::uint64_t tick = tick_clock();
        int ms = ms_until_tick(tick + 1);
        EXPECT_LE(ms, 55) << "a tick is 54.9 ms";
        wait_ms(ms);
        EXPECT_GE(tick_clock(), tick + 1);
    }
    EXPECT_EQ(ms_until_tick(0), 0) << "a tick gone by is no wait";
}

// With under a millisecond left a wait still sleeps, instead of pumping as fast as it can.
TEST_F(Clock, TheLastMillisecondOfAWaitIsSleptNotSpun) {
    plug_window(&fake_window);
    wait_ms(1);
    EXPECT_LE(fake.drains, 3);
}

TEST_F(Clock, WhileASoundIsRecordedAWaitOnlyAdvancesItsTimeline) {
    plug_window(&fake_window);
    struct row {
        int ms;
        std::uint32_t samples;
    } rows[] = {{1000, 44100}, {10, 441}, {1, 44}, {0, 0}, {-5, 0}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.ms);
        begin_sound_recording();
        double before = seconds_clock();
        wait_ms(r.ms);
        EXPECT_EQ(recording_timeline(), r.samples);
        EXPECT_EQ(fake.drains, 0);
        EXPECT_LT(seconds_clock() - before, 0.5);
        play_sound_recording(0);
    }
    begin_sound_recording();
    wait_ms(10);
    wait_ms(10);
    EXPECT_EQ(recording_timeline(), 882u);
}

TEST_F(Clock, ThePumpPresentsAtALimitedRateUnlessARedrawIsRequested) {
    plug_window(&fake_window);
    pump_and_present();
    EXPECT_EQ(fake.presents, 1);  // the first pump always presents
    std::uint64_t since = clock_counts();
    pump_and_present();
    if (clock_counts() - since < clock_frequency() / present_hz) {
        EXPECT_EQ(fake.presents, 1);
    }
    request_redraw();
    pump_and_present();
    EXPECT_EQ(fake.presents, 2);
    wait_ms(30);  // more than 1/70 s
    EXPECT_GE(fake.presents, 3);
}

TEST_F(Clock, PresentationRateFollowsTheMonitorAndTheCrtLook) {
    struct row {
        int reported, crt, refresh, present;
    } rows[] = {
        {0, 0, 60, 60},     {-1, 1, 60, 60},   {75, 1, 75, 75},      {144, 0, 144, 144},
        {144, 1, 144, 120}, {300, 0, 240, 240}, {300, 1, 240, 120},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.reported << " Hz, crt " << r.crt);
        reset_pump();
        active_settings.crt = r.crt;
        set_refresh_rate(r.reported);
        EXPECT_EQ(refresh_rate(), r.refresh);
        EXPECT_EQ(present_rate(), r.present);
    }
}

}  // namespace

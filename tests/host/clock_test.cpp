// clock_test.cpp -- the tick arithmetic, waits with and without a recording, the pump's presentation rate
#include "host/clock.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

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
// The pump is handed plain functions, which can carry no state, so their counts live here, and
// SetUp clears them for each test.
fake_window_record fake;

void fake_drain() {
    ++fake.drains;
    if (fake.drains == fake.quit_on_drain) request_quit();
}

// Answers `still`, neither `skipped` nor `moving`. The tests that need those answers plug windows
// of their own.
present_outcome fake_present() {
    ++fake.presents;
    return present_outcome::still;
}

const window_pump fake_window = {fake_drain, fake_present};

// The pump, the speaker, the settings and the current folder belong to the whole program, so they
// are put back after a test as well as before it. A test that ends early on a failed ASSERT then
// leaves nothing to the next.
class Clock : public ::testing::Test {
protected:
    temp_folder folder;
    // Taken while the fixture is constructed, before SetUp moves into the temporary folder.
    std::filesystem::path previous_folder = std::filesystem::current_path();

    void SetUp() override {
        std::filesystem::current_path(folder.path);
        reset_pump();
        reset_speaker();
        fake = {};
        active_settings = {};
        // The CRT look can halve the rate of moving pictures, so tests that count them start with
        // it off.
        active_settings.crt = 0;
    }
    void TearDown() override {
        // `folder` is destroyed only after TearDown, so the program steps out of it first.
        std::filesystem::current_path(previous_folder);
        set_wait_shot_base(nullptr);
        reset_pump();
        reset_speaker();
        active_settings = {};
    }
};

TEST(TickArithmetic, CountsBiosTicksFromThePerformanceCounter) {
    // Only whole ticks count: a second holds 18.2 and gives 18. The long rows guard against
    // overflow: five hours are 1.8e13 counts, and multiplied by the timer's rate of about 1.19 MHz
    // they come to some 2.1e19, past the 1.8e19 that 64 bits hold.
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
    // A full minute is asked for, so a wait that ignored the quit would pump far more than once.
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
        // The milliseconds must be rounded up, which is why 54.9 may come out as 55. Rounded down,
        // the wait could end just short of the tick and the check after it would fail.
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
    // Leaves room for a pump on either side of the sleep; a wait that spun would pump many times
    // in a millisecond.
    EXPECT_LE(fake.drains, 3);
}

TEST_F(Clock, WhileASoundIsRecordedAWaitOnlyAdvancesItsTimeline) {
    plug_window(&fake_window);
    // The timeline runs at 44100 samples a second: 10 ms are 441 samples, and 1 ms is 44.1, cut to
    // 44. Zero and negative waits add nothing.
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
        // Even the row of 1000 ms must come back in under half a second of real time.
        EXPECT_LT(seconds_clock() - before, 0.5);
        play_sound_recording(0);
    }
    // Waits within one recording add up: 441 and 441 samples make 882.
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

// Time of the test's own: it passes only when the pump sleeps or the test says so.
std::uint64_t fake_now_us = 0;
// One count is one microsecond, so the tests can write times as plain numbers. The functions
// capture nothing, which is why the time is a global.
const clock_plug microsecond_clock = {1'000'000, [] { return fake_now_us; },
                                      [](int ms) { fake_now_us += static_cast<std::uint64_t>(ms) * 1000; }};

// The moving pictures a game that asks every `pass_us` is given in one second of a display reporting `rate`.
int moving_pictures_in_a_second(int rate, int pass_us) {
    fake_now_us = 0;
    plug_clock(&microsecond_clock);
    // The pump is reset only once the fake clock is plugged and at 0, so no booking made by the
    // real clock is measured against fake times.
    reset_pump();
    set_refresh_rate(rate);
    plug_window(&fake_window);
    int pictures = 0;
    // The passes fall at 0, pass_us and so on, short of the full second, so a picture due at
    // exactly one second is left to the next.
    for (; fake_now_us < 1'000'000; fake_now_us += static_cast<std::uint64_t>(pass_us)) {
        if (!moving_picture_due()) continue;
        present_moving_picture();
        ++pictures;
    }
    EXPECT_FALSE(presents_wait_for_refresh()) << "these presents come back at once";
    plug_window(nullptr);
    plug_clock(nullptr);
    return pictures;
}

TEST_F(Clock, MovingPicturesFollowTheMonitorAndTheCrtLook) {
    // A rate of 0 or less counts as 60, and one above 240 is cut to 240. The CRT look leaves 75
    // and 120 alone but halves 144 to 72 and 240 to 120.
    struct row {
        int reported, crt, refresh, moving;
    } rows[] = {
        {0, 0, 60, 60},    {-1, 1, 60, 60},    {75, 1, 75, 75},     {120, 1, 120, 120},
        {144, 0, 144, 144}, {144, 1, 144, 72}, {300, 0, 240, 240}, {300, 1, 240, 120},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.reported << " Hz, crt " << r.crt);
        active_settings.crt = r.crt;
        EXPECT_EQ(moving_pictures_in_a_second(r.reported, 1000), r.moving);
        EXPECT_EQ(refresh_rate(), r.refresh);
    }
}

TEST_F(Clock, MovingPicturesKeepTheirRateWhateverTheGameLoopsPace) {
    // Pictures are booked on a fixed beat, not from the pass that showed the last one. At 60 Hz
    // with a pass every 4 ms, the picture due at 16.7 ms is shown at 20; booking from there would
    // space them 20 ms apart and give only 50.
    struct row {
        int rate;
        int pass_us;
        int pictures;
    } rows[] = {
        {60, 4000, 60},  {144, 4000, 144}, {240, 1000, 240}, {60, 1000, 60}, {120, 3000, 120},
        {60, 25000, 40},  // passes slower than the rate: a picture at every pass, none made up
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.rate << " Hz, a pass every " << r.pass_us << " us");
        EXPECT_EQ(moving_pictures_in_a_second(r.rate, r.pass_us), r.pictures);
    }
}

TEST_F(Clock, APictureLateByAWholePeriodBooksTheNextFromNow) {
    fake_now_us = 0;
    plug_clock(&microsecond_clock);
    reset_pump();
    set_refresh_rate(100);
    plug_window(&fake_window);
    // Jumps to a time and, like a game loop, presents only if a picture is due. Each true answer
    // therefore books the next one.
    const auto due_at = [](int us) {
        fake_now_us = static_cast<std::uint64_t>(us);
        const bool due = moving_picture_due();
        if (due) present_moving_picture();
        return due;
    };
    EXPECT_TRUE(due_at(0));
    EXPECT_FALSE(due_at(9000));
    EXPECT_EQ(ms_until_moving_picture(), 1);
    EXPECT_TRUE(due_at(10500)) << "due at 10 ms";
    EXPECT_FALSE(due_at(19500)) << "the next is booked at 20 ms, not 20.5";
    EXPECT_TRUE(due_at(20100));
    // This picture was booked for 30 ms and is 470 ms late. The beat starts again from now, with
    // the next at 510 ms, and the missed ones are dropped.
    EXPECT_TRUE(due_at(500000)) << "after a stall";
    EXPECT_FALSE(due_at(501000)) << "no burst of pictures to catch up";
    EXPECT_TRUE(due_at(510100));
    plug_window(nullptr);
    plug_clock(nullptr);
}

TEST_F(Clock, AGameWhoseFramesStopChangingIsAskedForOneEveryFewRefreshes) {
    fake_now_us = 0;
    plug_clock(&microsecond_clock);
    reset_pump();
    set_refresh_rate(100);
    static bool frame_changes;
    // A static is initialised only once, so it is set again here in case the test is repeated in
    // the same program.
    frame_changes = false;
    static const window_pump window = {
        fake_drain, [] { return frame_changes ? present_outcome::still : present_outcome::skipped; }};
    plug_window(&window);
    // The game draws a frame whenever one is due, as the modern rules do, for a second of a still room.
    std::vector<std::uint64_t> asked;
    for (; fake_now_us < 1'000'000; fake_now_us += 1000) {
        if (!moving_picture_due()) continue;
        asked.push_back(fake_now_us);
        present_moving_picture();
    }
    // Stops the test before asked[29] and asked[30] are read from a shorter list.
    ASSERT_GE(asked.size(), 31u);
    EXPECT_EQ(asked[29] - asked[28], 10'000u) << "thirty unchanged frames a refresh apart, to 290 ms";
    EXPECT_EQ(asked[30] - asked[29], 40'000u) << "then one every fourth refresh";
    EXPECT_EQ(asked.size(), 30u + 17u) << "330 ms to 970 ms: 17 more";

    frame_changes = true;  // something moves again: a frame each refresh from the next one on
    // Presented without asking whether it is due, so that the pump gets the window's new answer.
    // The next picture is then one refresh of 10 ms away, not four.
    present_moving_picture();
    fake_now_us += 10'000;
    EXPECT_TRUE(moving_picture_due());
    plug_window(nullptr);
    plug_clock(nullptr);
}

TEST_F(Clock, APumpRestsUntilTheNextMovingPictureOrAnEvent) {
    fake_now_us = 0;
    plug_clock(&microsecond_clock);
    reset_pump();
    set_refresh_rate(50);
    static std::vector<int> idles;
    static bool picture_moves;
    idles.clear();
    picture_moves = false;
    // This window has a third function, which the pump calls to rest. It notes the length asked
    // for and moves the fake time on by it, so no real time passes.
    static const window_pump waking_window = {
        fake_drain, [] { return picture_moves ? present_outcome::moving : present_outcome::still; },
        [](int ms) {
            idles.push_back(ms);
            fake_now_us += static_cast<std::uint64_t>(ms) * 1000;
        }};
    plug_window(&waking_window);
    EXPECT_EQ(ms_until_moving_picture(), no_moving_picture) << "nothing moves yet";
    pump_and_nap();
    EXPECT_EQ(idles, std::vector<int>{longest_idle_ms}) << "a still picture: a long rest, unless an event comes";

    picture_moves = true;  // the smooth glide, from 50 ms: a picture every 20 ms
    // Makes the next pump present at once and so learn from the window that the picture now moves;
    // until then no next picture is booked.
    request_redraw();
    idles.clear();
    pump_and_nap();
    pump_and_nap();
    EXPECT_EQ(idles, (std::vector<int>{20, 20})) << "rests up to the next picture";
    idles.clear();
    wait_ms(45);
    // The two rests before brought the time from 50 to 90 ms, and the wait adds its 45. Pictures
    // fall at 110 and 130 ms, which leaves a last rest of 5.
    EXPECT_EQ(fake_now_us, 135'000u);
    EXPECT_EQ(idles, (std::vector<int>{20, 20, 5})) << "a wait looks at each picture's turn and at its end";
    plug_window(nullptr);
    plug_clock(nullptr);
}

}  // namespace

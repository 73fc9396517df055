// modern_schedule_test.cpp -- the modern schedule's arithmetic on a clock the test moves by hand
#include "game/modern_schedule.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// Not zero, so a schedule that measured its first pass from zero and not from the given start
// would see a gap of 1000 s, a stall, and answer one step where the first row wants none.
constexpr double start = 1000.0;  // seconds on the given clock when the schedule starts
constexpr double step_seconds = 1.0 / 120;

TEST(ModernSchedule, PassesOfFourMillisecondsGatherTimeIntoSteps) {
    modern_schedule schedule;
    start_modern_schedule(schedule, start);
    struct row {
        double at_ms;
        int steps;
        double fraction_ms;
        const char* why;
    } rows[] = {
        {4, 0, 4, "4 ms is not a step yet"},
        {8, 0, 8, ""},
        {12, 1, 12 - 1000 * step_seconds, "the third pass runs one step and keeps about 3.67 ms"},
        {16, 0, 16 - 1000 * step_seconds, ""},
        {20, 1, 20 - 2000 * step_seconds, ""},
    };
    // The rows share one schedule and must stay in order, as each answer rests on the fraction the
    // row before left. At 20 ms the 7.67 ms left at 16 have grown to 11.67 ms, which gives one
    // step and leaves 3.33 ms.
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.at_ms << " ms: " << r.why);
        EXPECT_EQ(modern_steps_due(schedule, start + r.at_ms / 1000), r.steps);
        EXPECT_NEAR(schedule.fraction * 1000, r.fraction_ms, 1e-6);
        // The fraction as a share of a step: 4 ms is 0.004 * 120 = 0.48 of the way to the next
        // one.
        EXPECT_NEAR(modern_between(schedule), r.fraction_ms / 1000 * 120, 1e-4) << "the glide of the picture";
    }
}

TEST(ModernSchedule, AStallRunsOneStepAndNeverABurst) {
    struct row {
        double gap;
        int steps;
        const char* why;
    } rows[] = {
        {0.5, 1, "half a second: one step, the rest is not made up"},
        {3.0, 1, "three seconds (a dragged window): still one"},
        {0.099, 12, "just under a tenth of a second is still counted"},
        {0.1001, 1, "just over a tenth is a stall"},
        {0.05, 6, "a slow pass is made up in full"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        modern_schedule schedule;
        start_modern_schedule(schedule, start);
        // Leaves 4 ms in the fraction, for a stall to keep and a counted gap to add to: 0.004 +
        // 0.099 s is 12.36 steps, so 12 are due.
        ASSERT_EQ(modern_steps_due(schedule, start + 0.004), 0);
        const double kept = schedule.fraction;
        EXPECT_EQ(modern_steps_due(schedule, start + 0.004 + r.gap), r.steps);
        if (r.gap > longest_pass_gap) {
            EXPECT_NEAR(schedule.fraction, kept, 1e-12) << "the stall leaves the fraction";
        }
        EXPECT_EQ(modern_steps_due(schedule, start + 0.004 + r.gap + 0.001), 0) << "and the next pass goes on as usual";
    }
}

TEST(ModernSchedule, UnevenPassesRunExactly120StepsEverySecond) {
    // Gaps between passes that share no rhythm with the steps, among them a few longer than a step.
    static const double gaps_ms[] = {1.3, 7.9, 0.4, 16.7, 3.3, 9.1, 0.05, 25.0, 4.44, 2.0, 11.11, 6.6};
    modern_schedule schedule;
    start_modern_schedule(schedule, start);
    double now = start;
    long steps = 0;
    int gap = 0;
    for (int second = 1; second <= 10; ++second) {
        // Passes up to half a step past the second's end: the steps of the whole second are due by then.
        const double end = start + second + step_seconds / 2;
        // A gap that would reach the second's end is not used up: the closing pass at `end` stands
        // in for it, and the next second tries the same gap first. The longest, 25 ms, is far
        // below a stall, so no time is dropped.
        while (now + gaps_ms[gap] / 1000 < end) {
            now += gaps_ms[gap] / 1000;
            gap = (gap + 1) % static_cast<int>(std::size(gaps_ms));
            steps += modern_steps_due(schedule, now);
        }
        steps += modern_steps_due(schedule, end);
        now = end;
        EXPECT_EQ(steps, 120L * second) << "after " << second << " s";
    }
}

TEST(ModernSchedule, ASlowStepDropsTheRestOfItsBatch) {
    modern_schedule schedule;
    start_modern_schedule(schedule, start);
    // 0.06 s is 7.2 steps: seven are due and 0.2 of a step stays, so the drop below has a fraction
    // to clear.
    ASSERT_EQ(modern_steps_due(schedule, start + 0.06), 7);
    drop_modern_batch(schedule, start + 0.2);
    EXPECT_EQ(schedule.fraction, 0);
    EXPECT_EQ(modern_steps_due(schedule, start + 0.2 + 0.009), 1) << "the next pass measures from the slow step's end";
}

}  // namespace

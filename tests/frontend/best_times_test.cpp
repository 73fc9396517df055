// best_times_test.cpp -- the best-times file: kept whole, read back, and refused when damaged or foreign
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/best_times.h"

namespace {

// Offers times to a best_times table, encodes the table to bytes and decodes them again, both as
// written and after changing them. some_times() supplies the same two records to both tests, under
// a hash that ties them to one volume. Decoding is expected to end in one of three ways: 0 for a
// good file, 1 for another volume's file and -1 with a message for a refused one.
constexpr std::uint64_t volume_hash = 0x1234567890ABCDEFull;

// Levels count from 0, so 19 is level 20, and the flag picks the second index: the offers land in
// centiseconds[0][0] and centiseconds[19][1].
best_times some_times() {
    best_times times;
    times.volume_hash = volume_hash;
    EXPECT_TRUE(offer_best_time(times, 0, false, 4120));
    EXPECT_TRUE(offer_best_time(times, 19, true, 999999));
    return times;
}

TEST(BestTimes, OnlyABetterTimeReplacesALevelsBest) {
    best_times times = some_times();
    EXPECT_FALSE(offer_best_time(times, 0, false, 4120)) << "an equal time is no record";
    EXPECT_FALSE(offer_best_time(times, 0, false, 5000));
    EXPECT_TRUE(offer_best_time(times, 0, true, 5000)) << "each rule set has its own best";
    EXPECT_TRUE(offer_best_time(times, 0, false, 4119));
    EXPECT_EQ(times.centiseconds[0][0], 4119u);
    EXPECT_EQ(times.centiseconds[0][1], 5000u);
    EXPECT_FALSE(offer_best_time(times, 20, false, 10)) << "no level 21";
    EXPECT_FALSE(offer_best_time(times, -1, false, 10));
    EXPECT_FALSE(offer_best_time(times, 1, false, 0)) << "no time is no record";
}

TEST(BestTimes, TheFileReadsBackAsWrittenAndRefusesWhatItIsNot) {
    const std::vector<std::uint8_t> file = encode_best_times(some_times());
    best_times read;
    char error[best_times_error_capacity] = "";
    ASSERT_EQ(decode_best_times("T", file.data(), file.size(), volume_hash, read, error, sizeof error), 0) << error;
    EXPECT_EQ(read.centiseconds[0][0], 4120u);
    EXPECT_EQ(read.centiseconds[19][1], 999999u);
    EXPECT_EQ(read.centiseconds[5][0], 0u);

    EXPECT_EQ(decode_best_times("T", file.data(), file.size(), volume_hash + 1, read, error, sizeof error), 1)
        << "the times of another volume";
    // The earlier decode left 4120 in read, so a 0 here shows that the table was emptied and not
    // just left alone.
    EXPECT_EQ(read.centiseconds[0][0], 0u) << "start afresh";
    EXPECT_EQ(read.volume_hash, volume_hash + 1);

    std::vector<std::uint8_t> newer = file;
    // Byte 8 holds the version. Like flipped, newer differs from the good file in one byte, yet it
    // must get the message about a newer version and not the one about damage.
    newer[8] = 2;
    std::vector<std::uint8_t> flipped = file;
    flipped[30] ^= 1;
    std::vector<std::uint8_t> older = file;
    older[8] = 0;
    const std::string damaged = "the best times in T are damaged";
    struct row {
        std::vector<std::uint8_t> bytes;
        std::string message;
        const char* why;
    } rows[] = {
        {{}, damaged, "empty"},
        {std::vector<std::uint8_t>(file.begin(), file.end() - 1), damaged, "cut short"},
        {flipped, damaged, "a changed byte"},
        {older, damaged, "version 0"},
        {std::vector<std::uint8_t>(8, 'Q'), damaged, "another file"},
        {newer, "the best times in T were written by a newer version of quil", "a newer version"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        // Emptied so that the message of the row before can't pass for this one's.
        error[0] = '\0';
        EXPECT_EQ(decode_best_times("T", r.bytes.data(), r.bytes.size(), volume_hash, read, error, sizeof error),
                  -1);
        EXPECT_EQ(error, r.message);
    }
}

}  // namespace

// replay_file_test.cpp -- the replay file written and read back, and every damaged or foreign file refused
#include "game/replay_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A header the decoder must accept as it stands. The refusal tests spoil one thing at a time and
// mostly expect the same message, so a second bad value here would hide whether the intended one
// was refused. Start level 19 is the last that passes; 20 is refused further down.
replay_header sample_header() {
    replay_header header;
    header.volume_hash = 0x0123456789ABCDEFull;
    header.volume_number = 3;
    header.modern = 1;
    header.start_level = 19;
    header.shots = 20;
    header.random_seed = 0xDEADBEEF;
    header.quick_taps = 1;
    header.date = 1800000000;
    std::snprintf(header.program_version, sizeof header.program_version, "0.1.0");
    // What the game before left: the explorer facing left in mid-fall, a creature's clock, the modern timers.
    header.carry.player.facing_left = true;
    header.carry.player.frame = 33;
    header.carry.player.fall_speed = 6;
    header.carry.clocks.creatures[2] = {3, 384};
    header.carry.last_cell = 117;
    header.carry.saved_elevator_states[239] = elevator_stopped;
    header.carry.kind_timer[1] = 1234.5f;
    // These floats, like the timer above, are exact in binary, so the round trip can compare them
    // with plain equality and no tolerance.
    header.carry.drop_at = {1.25f, -2.5f, 1.0f, -3.0f};
    header.carry.sound_on = false;
    return header;
}

// One run stands for `count` equal passes. The count is narrowed to 16 bits, so 65535 is the most
// a run can hold and 65536 would wrap to 0, which the decoder refuses as a run of no passes.
replay_run run_of(int count, int scan_code, bool jump, bool right, bool caps = false) {
    replay_run run;
    run.count = static_cast<std::uint16_t>(count);
    run.pass.keys.scan_code = scan_code;
    run.pass.keys.jump = jump;
    run.pass.keys.right = right;
    run.pass.keys.caps_lock = caps;
    return run;
}

// Walking right, a restore answered yes that loaded a saved game, a quit answered no, the pause menu switching
// to the modern rules, then jumping with Caps Lock on.
std::vector<replay_run> sample_runs() {
    // The lines below reach into this list by index, so a run added or moved here has to be
    // followed there. The three runs that get an event hold one pass each, as an event in a run of
    // two is refused; the last holds the largest count that fits.
    std::vector<replay_run> runs = {run_of(500, dos_right, false, true), run_of(1, dos_r, false, false),
                                    run_of(1, dos_q, false, false), run_of(1, dos_esc, false, true),
                                    run_of(65535, dos_space, true, false, true)};
    runs[1].pass.event = replay_event::answered_yes;
    runs[1].pass.restored = true;
    runs[1].pass.level = 7;
    runs[1].pass.shots = 2;
    // Above 4294967295, so a score cut to 32 bits anywhere on the way would come back as
    // 3755744309 and fail the comparison.
    runs[1].pass.score = 12345678901ull;
    runs[2].pass.event = replay_event::answered_no;
    runs[3].pass.event = replay_event::menu_switched_rules;
    runs[3].pass.physics = 1;
    return runs;
}

replay_footer sample_footer() {
    replay_footer footer;
    std::snprintf(footer.summary, sizeof footer.summary, "frames 9: level 8, x 1, y 2, shots 2, score 5, deaths 1\n");
    footer.screen_hash = 42;
    return footer;
}

std::vector<std::uint8_t> sample_file() {
    const std::vector<replay_run> runs = sample_runs();
    return replay_encode(sample_header(), runs.data(), runs.size(), sample_footer());
}

// Turns a decode into one string to compare: empty when the file is accepted, the decoder's
// message when it is refused. The name given here comes back in the messages for files that are
// not replays, so the rows spell it out too.
std::string refusal(const std::vector<std::uint8_t>& bytes) {
    replay_contents contents;
    char error[200] = "";
    if (replay_decode("game.qrp", bytes.data(), bytes.size(), contents, error, sizeof error) == 0) return "";
    return error;
}

TEST(ReplayFile, WhatIsWrittenIsReadBackPassByPass) {
    const std::vector<std::uint8_t> bytes = sample_file();
    replay_contents contents;
    char error[200] = "";
    // The run of the test ends here if the decode fails, since all that follows reads `contents`.
    ASSERT_EQ(replay_decode("game.qrp", bytes.data(), bytes.size(), contents, error, sizeof error), 0) << error;

    const replay_header header = sample_header();
    EXPECT_EQ(contents.header.volume_hash, header.volume_hash);
    EXPECT_EQ(contents.header.volume_number, 3);
    EXPECT_EQ(contents.header.modern, 1);
    EXPECT_EQ(contents.header.start_level, 19);
    EXPECT_EQ(contents.header.shots, 20);
    EXPECT_EQ(contents.header.random_seed, 0xDEADBEEFu);
    EXPECT_EQ(contents.header.quick_taps, 1);
    EXPECT_EQ(contents.header.date, 1800000000);
    EXPECT_STREQ(contents.header.program_version, "0.1.0");
    const replay_carry& carry = contents.header.carry;
    EXPECT_TRUE(carry.player == header.carry.player);
    EXPECT_TRUE(carry.clocks == header.carry.clocks);
    EXPECT_EQ(carry.last_cell, 117);
    EXPECT_EQ(carry.saved_elevator_states[239], elevator_stopped);
    EXPECT_EQ(carry.kind_timer[1], 1234.5f);
    EXPECT_TRUE(carry.drop_at == header.carry.drop_at);
    EXPECT_FALSE(carry.sound_on);
    EXPECT_STREQ(contents.footer.summary, sample_footer().summary);
    EXPECT_EQ(contents.footer.screen_hash, 42u);
    EXPECT_EQ(contents.pass_count, 500u + 3u + 65535u);

    // Every pass comes back in order, the restore with what it loaded.
    std::vector<replay_pass> expected;
    // Unrolls the runs into single passes, 66038 in all, so the cursor is held to the order and
    // number of passes and not to how they were grouped in the file.
    for (const replay_run& run : sample_runs()) expected.insert(expected.end(), run.count, run.pass);
    replay_cursor cursor;
    start_replay_cursor(cursor, contents);
    replay_pass pass;
    std::size_t n = 0;
    // The bound is asserted before `expected[n]` is read, so a cursor that gives too many passes
    // stops the test. One that ends early leaves `n` short, which the comparison after the loop
    // catches.
    for (; next_replay_pass(cursor, pass); ++n) {
        ASSERT_LT(n, expected.size());
        ASSERT_TRUE(pass.keys == expected[n].keys) << "pass " << n;
        ASSERT_EQ(pass.restored, expected[n].restored) << "pass " << n;
        ASSERT_EQ(pass.event, expected[n].event) << "pass " << n;
        ASSERT_EQ(pass.physics, expected[n].physics) << "pass " << n;
        // Reached for the pass at index 500 alone, right after the 500 of walking: the assertion
        // on `restored` above has already tied it to the expected pass.
        if (pass.restored) {
            EXPECT_EQ(pass.level, 7);
            EXPECT_EQ(pass.shots, 2);
            EXPECT_EQ(pass.score, 12345678901ull);
        }
    }
    EXPECT_EQ(n, expected.size());
}

TEST(ReplayFile, DamagedTruncatedForeignAndNewerFilesAreRefusedWithTheirMessage) {
    const std::vector<std::uint8_t> good = sample_file();
    const std::string damaged = "the replay is damaged";
    // Byte 8, just past the eight of the magic word, is the low byte of the version. The newer
    // file is changed there without its hash being made again and still has to get its own
    // message, so the version must be judged before the check. The number in that row has to stay
    // above the version the decoder reads.
    struct row {
        const char* why;
        std::vector<std::uint8_t> bytes;
        std::string message;
    } rows[] = {
        {"an empty file", {}, "game.qrp is not a replay"},
        {"a picture", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13}, "game.qrp is not a replay"},
        {"the magic word alone", std::vector<std::uint8_t>(good.begin(), good.begin() + 8), damaged},
        {"cut after the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 53), damaged},
        {"cut before its check", std::vector<std::uint8_t>(good.begin(), good.end() - 1), damaged},
        {"a byte more at the end", [&] { auto b = good; b.push_back(0); return b; }(), damaged},
        {"a key flipped in the runs", [&] { auto b = good; b[64] ^= 0x01; return b; }(), damaged},
        {"the summary changed", [&] { auto b = good; b[b.size() - 30] ^= 0x20; return b; }(), damaged},
        {"version 0", [&] { auto b = good; b[8] = 0; return b; }(), damaged},
        {"a newer version", [&] { auto b = good; b[8] = 4; return b; }(),
         "the replay needs a newer quil (it is of version 4)"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(refusal(r.bytes), r.message);
    }
    // The unchanged file is still accepted, so the refusals above come from each row's change and
    // not from the sample itself.
    EXPECT_EQ(refusal(good), "");
}

// A file whose check was made again over its changed bytes is read field by field: what cannot be is refused.
TEST(ReplayFile, FieldsThatCannotBeAreRefusedEvenUnderAGoodCheck) {
    // The same event in a run of one pass is accepted in the sample file, so it is the count of
    // two that gets this one refused.
    replay_run event_run = run_of(2, dos_q, false, false);
    event_run.pass.event = replay_event::answered_no;
    struct row {
        const char* why;
        std::vector<replay_run> runs;
        void (*change)(replay_header&);
        // Unsigned, so a shorter length is written as -1 wrapped round; the 32-bit addition below
        // wraps again and takes one off. With 0 the length is written back as it was.
        std::size_t runs_length_change;  // added to the runs' recorded length
    } rows[] = {
        {"a run of no passes", {run_of(0, 1, false, false)}, nullptr, 0},
        {"an answer given in two passes at once", {event_run}, nullptr, 0},
        {"a start level past the twentieth", {run_of(1, 1, false, false)},
         [](replay_header& h) { h.start_level = 20; }, 0},
        {"a timer that is not a number", {run_of(1, 1, false, false)},
         [](replay_header& h) { h.carry.kind_timer[0] = std::nanf(""); }, 0},
        {"a place no game reaches", {run_of(1, 1, false, false)},
         [](replay_header& h) { h.carry.player.x = 2000000000; }, 0},
        {"runs longer than the file", {run_of(1, 1, false, false)}, nullptr, 1000},
        {"runs that end inside a run", {run_of(1, 1, false, false)}, nullptr, static_cast<std::size_t>(-1)},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        replay_header header = sample_header();
        // Changed before encoding, so the encoder writes the bad value in its proper place. Rows
        // without a change spoil the runs or their length instead.
        if (r.change) r.change(header);
        std::vector<std::uint8_t> bytes = replay_encode(header, r.runs.data(), r.runs.size(), sample_footer());
        // The runs' length is the four bytes before the runs, after the header and the pass count.
        const std::size_t header_length = bytes[10] | bytes[11] << 8;
        // Magic word 8, version 2, header length 2, then the header itself and 4 for the pass
        // count. A header of 300 bytes would put the runs' length at 316. A change to the layout
        // of the file has to be followed here, or the wrong bytes are overwritten.
        const std::size_t length_at = 8 + 2 + 2 + header_length + 4;
        std::uint32_t length = 0;
        // Copied and not read through a cast pointer, as the offset depends on the header's length
        // and need not be aligned for a 32-bit value.
        std::memcpy(&length, &bytes[length_at], 4);
        length += static_cast<std::uint32_t>(r.runs_length_change);
        std::memcpy(&bytes[length_at], &length, 4);
        // Made whole again: its length and hash as a writer would have put them.
        const std::size_t body = bytes.size() - 12;
        // The hash covers all that comes before it, the 4 length bytes included, so it has to be
        // taken after the runs' length is changed. With a stale hash the file would be refused for
        // its check, with the same message, and the field itself would go untested.
        std::uint64_t hash = replay_hash(bytes.data(), bytes.size() - 8);
        std::memcpy(&bytes[body + 4], &hash, 8);
        EXPECT_EQ(refusal(bytes), "the replay is damaged");
    }
}

}  // namespace

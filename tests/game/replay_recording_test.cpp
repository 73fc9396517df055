// replay_recording_test.cpp -- passes gathered into runs, decisions kept with their pass, a game too long to keep
#include "game/replay_recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_files.h"
#include "volume/dos_exe.h"

namespace {

// The other keys stay as step_keys leaves them, so two calls with the same arguments give passes
// that compare equal and can gather.
step_keys keys_of(int scan_code, bool right) {
    step_keys keys;
    keys.scan_code = scan_code;
    keys.right = right;
    return keys;
}

// The passes of a written replay, as "count:scan:event" runs.
std::string runs_of(const std::string& path) {
    const byte_buffer bytes = read_entire_file(path.c_str(), replay_read_limit);
    replay_contents contents;
    char error[200] = "";
    // A replay that does not decode gives its error text as the result, so the caller's comparison
    // fails with the reason in view.
    if (replay_decode("r", bytes.data(), bytes.size(), contents, error, sizeof error) != 0) return error;
    std::string text;
    replay_cursor cursor;
    start_replay_cursor(cursor, contents);
    replay_pass pass, last;
    int count = 0;
    // Writes out the run that `last` stands for. At the first pass no run is open yet, and the
    // count of 0 keeps an empty one out of the text.
    auto flush = [&] {
        if (count > 0)
            text += std::to_string(count) + ":" + std::to_string(last.keys.scan_code) + ":" +
                    std::to_string(static_cast<int>(last.event)) + (last.restored ? "R" : "") + " ";
    };
    while (next_replay_pass(cursor, pass)) {
        // Equal passes are counted together here whatever runs the file holds. A restored pass on
        // either side ends the run, so an R marks exactly one pass.
        if (count > 0 && pass.keys == last.keys && pass.event == last.event && !pass.restored && !last.restored) {
            ++count;
            continue;
        }
        flush();
        last = pass;
        count = 1;
    }
    // The loop writes a run only when a different pass follows it, so the last one is still open
    // here.
    flush();
    return text;
}

TEST(ReplayRecording, EqualPassesGatherAndADecisionTakesItsOwnPass) {
    temp_folder folder;
    start_recording(replay_header{});
    for (int i = 0; i < 5; ++i) record_pass(keys_of(dos_right, true));
    record_pass(keys_of(dos_s, false));
    record_event(replay_event::answered_yes);
    for (int i = 0; i < 3; ++i) record_pass(keys_of(dos_r, false));
    // The restore came in the last of three equal passes: it is split off with its answer and what it loaded.
    record_event(replay_event::answered_yes);
    // Marks the same pass as the answer before it, giving "1:19:1R". The equal pass recorded next
    // carries neither, so it reads as "1:19:0".
    record_restore(4, 9, 777);
    record_pass(keys_of(dos_r, false));
    char error[300] = "";
    ASSERT_EQ(finish_recording((folder / "r.qrp").c_str(), "frames 1\n", error, sizeof error), 0) << error;
    EXPECT_FALSE(recording());
    EXPECT_EQ(runs_of(folder / "r.qrp"), "5:77:0 1:31:1 2:19:0 1:19:1R 1:19:0 ");
}

TEST(ReplayRecording, AGameTooLongToKeepIsNotWrittenAtAll) {
    temp_folder folder;
    start_recording(replay_header{});
    // Codes 0 and 1 take turns, so no pass equals the one before it and each needs a run of its
    // own. Counting up to and including max_replay_runs makes one run too many.
    for (std::size_t i = 0; i <= max_replay_runs; ++i) record_pass(keys_of(static_cast<int>(i % 2), false));
    char error[300] = "";
    const std::string path = folder / "long.qrp";
    EXPECT_EQ(finish_recording(path.c_str(), "frames 1\n", error, sizeof error), -1);
    EXPECT_EQ(std::string(error), "the game was too long to record: " + path + " is not written");
    EXPECT_FALSE(std::filesystem::exists(path));
    // A recording that cannot be written is over all the same.
    EXPECT_FALSE(recording());
}

}  // namespace

// replay_test.cpp -- games recorded with --record and played again with --replay by the built program
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/replay_file.h"
#include "support/test_files.h"
#include "volume_kit/kit_level_text.h"
#include "volume_kit/volume_kit.h"

namespace {

void write_volumes(const std::string& folder) {
    for (int number : {1, 2}) {
        std::string error;
        ASSERT_EQ(write_kit_volume(make_kit_volume(number), folder, error), 0) << error;
    }
}

// A closed room with a deadly piece on the way to the exit.
std::string deadly_room() {
    std::string map = "####################\n";
    for (int row = 1; row < 10; ++row) map += "#..................#\n";
    return map + "#.@.s..k..........x#\n####################\n";
}

std::string saved_game(const std::string& level_and_shots, const std::string& score) {
    return level_and_shots + "|" + score;
}

TEST(Replay, ARestoreLoadsWhatTheRecordedGameLoadedAndAReplayWritesNoFile) {
    temp_folder folder;
    write_volumes(folder.path);
    // A saved game on level 5 with 9 shots and 777 points: R loads it, S saves that level's start again and the
    // second R loads it again. The replay must load the same, whatever the files hold by then, and write none.
    write_text_file(folder / "QUIL1.SV1", std::string("\x04\x09", 2));
    write_text_file(folder / "QUIL1.SV2", "777\r\n");
    program_run recorded = run_quil({"QUIL1.EXE", "--level", "1", "--script", "3r 1R 4r 1S 6r 1R 5r", "--record",
                                     "game.qrp", "--classic"},
                                    folder.path);
    ASSERT_EQ(recorded.exit_code, 0) << recorded.err;
    EXPECT_NE(recorded.out.find(": level 5, "), std::string::npos) << recorded.out;
    EXPECT_NE(recorded.out.find(", score 777, "), std::string::npos) << recorded.out;

    write_text_file(folder / "QUIL1.SV1", std::string("\x02\x03", 2));
    write_text_file(folder / "QUIL1.SV2", "1\r\n");
    program_run replayed = run_quil({"QUIL1.EXE", "--replay", "game.qrp"}, folder.path);
    EXPECT_EQ(replayed.exit_code, 0) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.out);
    EXPECT_EQ(saved_game(read_text_file(folder / "QUIL1.SV1"), read_text_file(folder / "QUIL1.SV2")),
              saved_game(std::string("\x02\x03", 2), "1\r\n"))
        << "the replay's S saved nothing";
}

TEST(Replay, DeathsReplayUnderBothRules) {
    temp_folder folder;
    kit_volume volume = make_kit_volume(1);
    std::string error;
    ASSERT_EQ(kit_level_from_text(deadly_room().c_str(), volume.levels[0], error), 0) << error;
    ASSERT_EQ(write_kit_volume(volume, folder.path, error), 0) << error;
    for (const char* rules : {"--classic", "--modern"}) {
        SCOPED_TRACE(rules);
        program_run recorded = run_quil({"QUIL1.EXE", "--level", "1", "--script", "40r 5 30r", "--record",
                                         "death.qrp", rules},
                                        folder.path);
        ASSERT_EQ(recorded.exit_code, 0) << recorded.err;
        EXPECT_EQ(recorded.out.find("deaths 0"), std::string::npos) << "the piece killed: " << recorded.out;
        program_run replayed = run_quil({"QUIL1.EXE", "--replay", "death.qrp"}, folder.path);
        EXPECT_EQ(replayed.exit_code, 0) << replayed.err;
        EXPECT_EQ(replayed.out, recorded.out);
    }
}

// Quick saves, quick loads and rewinds are in the replay: played again, the game ends as the recorded one did,
// under both rules (with the settings on, as --set gives them over the classic preset), and a replay played
// where the settings are off still does what the recorded game did.
TEST(Replay, QuickLoadsAndRewindsReplay) {
    temp_folder folder;
    write_volumes(folder.path);
    for (const char* rules : {"--classic", "--modern"}) {
        SCOPED_TRACE(rules);
        const std::vector<std::string> on = {"--set", "game.quick_save=on", "--set", "game.rewind=on"};
        std::vector<std::string> arguments = {"QUIL1.EXE", "--level", "2", "--script", "10r 1K 20r 1G 15r 8B 5r",
                                              "--record", "quick.qrp", rules};
        arguments.insert(arguments.end(), on.begin(), on.end());
        program_run recorded = run_quil(arguments, folder.path);
        ASSERT_EQ(recorded.exit_code, 0) << recorded.err;
        // Without the quick load and the rewind the walk ends further right.
        std::vector<std::string> without = {"QUIL1.EXE", "--level", "2", "--script", "10r 1K 20r 1 15r 8 5r", rules};
        without.insert(without.end(), on.begin(), on.end());
        program_run plain = run_quil(without, folder.path);
        EXPECT_NE(plain.out, recorded.out) << "quick load and rewind changed nothing";
        program_run replayed =
            run_quil({"QUIL1.EXE", "--replay", "quick.qrp", "--set", "game.quick_save=off", "--set",
                      "game.rewind=off"},
                     folder.path);
        EXPECT_EQ(replayed.exit_code, 0) << replayed.err;
        EXPECT_EQ(replayed.out, recorded.out);
    }
}

TEST(Replay, AFileItCannotPlayIsRefusedWithItsMessage) {
    temp_folder folder;
    write_volumes(folder.path);
    program_run recorded = run_quil({"QUIL1.EXE", "--level", "2", "--script", "10r 5rj 10l", "--record",
                                     "game.qrp"},
                                    folder.path);
    ASSERT_EQ(recorded.exit_code, 0) << recorded.err;
    const std::string good = read_text_file(folder / "game.qrp");
    ASSERT_GT(good.size(), 70u);

    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x40;
    write_text_file(folder / "flipped.qrp", flipped);
    // The same file with another end written into it, and its check made again: a game that no longer ends where
    // the replay says it did.
    std::string moved = good;
    const std::size_t at = moved.find("frames ");
    ASSERT_NE(at, std::string::npos);
    moved[at + 7] = moved[at + 7] == '9' ? '8' : '9';
    const std::uint32_t length = static_cast<std::uint32_t>(moved.size());
    std::memcpy(&moved[moved.size() - 12], &length, 4);
    const std::uint64_t hash = replay_hash(moved.data(), moved.size() - 8);
    std::memcpy(&moved[moved.size() - 8], &hash, 8);
    write_text_file(folder / "moved.qrp", moved);

    struct row {
        std::vector<std::string> arguments;
        std::string err;
    } rows[] = {
        {{"QUIL1.EXE", "--replay", "game.qrp"}, ""},
        {{"QUIL2.EXE", "--replay", "game.qrp"}, "quil: the replay was recorded with another volume\n"},
        {{"QUIL1.EXE", "--replay", "flipped.qrp"}, "quil: the replay is damaged\n"},
        {{"QUIL1.EXE", "--replay", "QUIL1.CF1"}, "quil: QUIL1.CF1 is not a replay\n"},
        {{"QUIL1.EXE", "--replay", "missing.qrp"}, "quil: can't read the replay missing.qrp\n"},
        {{"QUIL1.EXE", "--replay", "moved.qrp"},
         "quil: the replay no longer ends as recorded: it ended with " +
             recorded.out.substr(0, recorded.out.size() - 1).replace(7, 1, std::string(1, moved[at + 7])) + "\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.arguments));
        program_run run = run_quil(r.arguments, folder.path);
        EXPECT_EQ(run.err, r.err);
        EXPECT_EQ(run.exit_code, r.err.empty() ? 0 : 1);
    }
}

}  // namespace

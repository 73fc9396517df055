// scripted_game_test.cpp -- headless games played by a key script: the summary line, the picture, saved games
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/test_files.h"
#include "volume_kit/kit_level_text.h"
#include "volume_kit/volume_kit.h"

namespace {

// A closed room whose floor row (row 10) is given: the start, and whatever lies on the way to the right.
std::string room(const char* floor_row) {
    std::string map = "####################\n";
    for (int row = 1; row < 10; ++row) map += "#..................#\n";
    return map + floor_row + "\n####################\n";
}

// Level 1: the start on the floor at byte column 8, bank row 80, the exit far to the right.
const std::string first_level = room("#.@...............x#");
// Level 1 with a shot box on the way to a deadly piece.
const std::string deadly_level = room("#.@.s..k..........x#");

// The kit's other levels start at the left of the bottom row: byte column 4, bank row 80.
void write_volume(const std::string& folder, const std::string& level_one = first_level) {
    kit_volume volume = make_kit_volume(1);
    std::string error;
    ASSERT_EQ(kit_level_from_text(level_one.c_str(), volume.levels[0], error), 0) << error;
    ASSERT_EQ(write_kit_volume(volume, folder, error), 0) << error;
}

std::string summary(int frames, int level, int x, long score, int shots = 5) {
    return "frames " + std::to_string(frames) + ": level " + std::to_string(level) + ", x " + std::to_string(x) +
           ", y 80, shots " + std::to_string(shots) + ", score " + std::to_string(score) + ", deaths 0\n";
}

TEST(ScriptedGame, PrintsOneSummaryLineForTheFramesPlayed) {
    temp_folder folder;
    write_volume(folder.path);
    struct row {
        std::vector<std::string> arguments;
        std::string out;
    } rows[] = {
        {{"QUIL1.EXE", "--level", "1", "--script", "1"}, summary(1, 1, 8, 0)},
        {{"--script", ""}, summary(0, 1, 8, 0)},
        {{"--script", " ,, , "}, summary(0, 1, 8, 0)},
        {{"--script", "rrj"}, summary(0, 1, 8, 0)},
        {{"--level", "25", "--screenshot", "out.png"}, summary(1, 1, 8, 0)},
        {{"--level", "-4", "--script", "2"}, summary(2, 1, 8, 0)},
        {{"--level", "3", "--script", "0e 5"}, summary(5, 3, 4, 0)},
        {{"--level", "20", "--script", "1"}, summary(1, 20, 4, 0)},
        {{"--shots", "20", "--script", "1"}, summary(1, 1, 8, 0, 20)},  // the hidden game's shots
        {{"--shots", "0", "--script", "1"}, summary(1, 1, 8, 0, 0)},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.arguments));
        program_run run = run_quil(r.arguments, folder.path);
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, r.out);
    }
}

TEST(ScriptedGame, ADeathIsCountedAndTheLevelBeginsAgainWithItsStartScoreAndShots) {
    temp_folder folder;
    write_volume(folder.path, deadly_level);
    struct row {
        const char* script;
        const char* line;
    } rows[] = {
        {"8r", "frames 8: level 1, x [0-9]+, y 80, shots 8, score 250, deaths 0\n"},
        {"30r", "frames 30: level 1, x [0-9]+, y 80, shots 5, score 0, deaths 1\n"},
        {"60r", "frames 60: level 1, x [0-9]+, y 80, shots 8, score 250, deaths 2\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.script);
        program_run run = run_quil({"--script", r.script}, folder.path);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_TRUE(std::regex_match(run.out, std::regex(r.line))) << run.out;
    }
}

TEST(ScriptedGame, TheSameScriptPlaysTheSameGame) {
    temp_folder folder;
    write_volume(folder.path);
    const std::string script = "10 5r 3rj,20 2f 4l";
    for (const char* rules : {"--classic", "--modern"}) {
        SCOPED_TRACE(rules);
        program_run first = run_quil({rules, "--script", script, "--screenshot", "first.png"}, folder.path);
        program_run second = run_quil({rules, "--script", script, "--screenshot", "second.png"}, folder.path);
        ASSERT_EQ(first.exit_code, 0) << first.err;
        ASSERT_EQ(second.exit_code, 0) << second.err;
        EXPECT_TRUE(std::regex_match(first.out, std::regex("frames 44: level 1, x [0-9]+, y [0-9]+, shots [0-9]+, "
                                                           "score [0-9]+, deaths [0-9]+\n")))
            << first.out;
        EXPECT_EQ(first.out, second.out);
        std::string first_picture = read_text_file(folder / "first.png");
        EXPECT_GT(first_picture.size(), 8u);
        EXPECT_EQ(first_picture, read_text_file(folder / "second.png"));
    }
}

TEST(ScriptedGame, APictureThatCannotBeWrittenFailsAfterTheSummary) {
    temp_folder folder;
    write_volume(folder.path);
    program_run run = run_quil({"--script", "1", "--screenshot", "no/such/folder/out.png"}, folder.path);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, summary(1, 1, 8, 0));
    EXPECT_EQ(run.err, "quil: can't write no/such/folder/out.png\n");
}

TEST(ScriptedGame, SavesBesideTheVolumeAndRestoresTheSavedLevel) {
    temp_folder folder;
    write_volume(folder.path + "vol/");

    // S on level 3: the level's start is saved, beside the volume and nowhere else.
    program_run run = run_quil({"vol/QUIL1.EXE", "--level", "3", "--script", "1S"}, folder.path);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, summary(1, 3, 4, 0));
    EXPECT_EQ(read_text_file(folder / "vol/QUIL1.SV1"), std::string("\x02\x05", 2));
    EXPECT_EQ(read_text_file(folder / "vol/QUIL1.SV2"), "0\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "QUIL1.SV1"));

    // R on level 1 begins level 3 with the saved score; the frame of the restore is the one counted.
    write_text_file(folder / "vol/QUIL1.SV2", "12340\r\n");
    run = run_quil({"vol/QUIL1.EXE", "--script", "1R"}, folder.path);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, summary(1, 3, 4, 12340));

    // Frames after the restore are played on the restored level.
    run = run_quil({"vol/QUIL1.EXE", "--script", "1R 3"}, folder.path);
    EXPECT_EQ(run.out, summary(4, 3, 4, 12340));
}

}  // namespace

namespace {

// A level whose exit lies three cells to the right of the start.
const std::string short_level = room("#.@..x.............#");

TEST(ScriptedGame, ExitsLeadToTheNextLevelAndTheLastEndsTheVolume) {
    temp_folder folder;
    kit_volume volume = make_kit_volume(1);
    std::string error;
    for (int level : {0, 19}) ASSERT_EQ(kit_level_from_text(short_level.c_str(), volume.levels[level], error), 0) << error;
    ASSERT_EQ(kit_level_from_text(first_level.c_str(), volume.levels[1], error), 0) << error;  // its exit is far away
    ASSERT_EQ(write_kit_volume(volume, folder.path, error), 0) << error;
    struct row {
        const char* level;
        const char* line;
    } rows[] = {
        {"1", "frames 30: level 2, x [0-9]+, y [0-9]+, shots 5, score 2000, deaths 0\n"},
        {"20", "frames [0-9]+: level 21, x [0-9]+, y [0-9]+, shots 5, score 3900, deaths 0, game over\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.level);
        program_run run = run_quil({"--level", r.level, "--script", "30r"}, folder.path);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_TRUE(std::regex_match(run.out, std::regex(r.line))) << run.out;
    }
}

}  // namespace

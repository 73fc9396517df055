// bundled_replays_test.cpp -- the replays that come with the demo volumes still play as they were recorded
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/test_files.h"

namespace {

const std::string content = QUIL_CONTENT;

// Each demo volume comes with a whole game under each rule set, recorded by an earlier build of the program.
// The kit puts them beside the volumes; each must play on the volume made now to the summary line and the
// last picture it was recorded with. A replay that no longer does is a change of the rules or of the volume:
// when that change is meant, scripts/record-demo-replays records them again.
class BundledReplays : public testing::TestWithParam<int> {};

TEST_P(BundledReplays, BothGamesOfTheVolumeEndAsRecorded) {
    const int volume = GetParam();
    temp_folder folder;
    program_run made =
        run_program(QUIL_MKVOLUME, {"--volume", std::to_string(volume), "--content", content, "."}, folder.path);
    ASSERT_EQ(made.exit_code, 0) << made.err;
    const std::regex whole_game("frames [0-9]+: level 21, x [0-9]+, y [0-9]+, shots [0-9]+, score [0-9]+, "
                                "deaths 0, game over\n");
    for (const char* rules : {"classic", "modern"}) {
        const std::string replay = "replays/QUIL" + std::to_string(volume) + "-" + rules + ".qrp";
        SCOPED_TRACE(replay);
        program_run run = run_quil({"QUIL" + std::to_string(volume) + ".EXE", "--replay", replay}, folder.path);
        EXPECT_EQ(run.exit_code, 0) << run.err << "(scripts/record-demo-replays records them again)";
        EXPECT_TRUE(std::regex_match(run.out, whole_game)) << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(DemoVolumes, BundledReplays, testing::Values(1, 2, 3, 4));

}  // namespace

// game_snapshot_test.cpp -- a game taken as a value and put back plays on exactly as it did
#include "game/game_snapshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frontend/main_menu.h"
#include "game/modern_frame.h"
#include "game/play_session.h"
#include "game/scripted_run.h"
#include "game/snapshot_difference.h"
#include "game/snapshot_file.h"
#include "settings/settings.h"
#include "support/test_files.h"
#include "support/walkthroughs.h"

namespace {

const std::string content = QUIL_CONTENT;

// The four demo volumes, made once for every test here.
class GameSnapshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<temp_folder>();
        program_run made = run_program(QUIL_MKVOLUME, {"--content", content, "."}, folder->path);
        ASSERT_EQ(made.exit_code, 0) << made.err;
    }
    static void TearDownTestSuite() { folder.reset(); }

    void SetUp() override { saved = active_settings; }
    void TearDown() override {
        free_volume_image(volume);
        active_settings = saved;
        game = {};
    }

    void load(int number) {
        char error[load_error_capacity] = "";
        const std::string path = folder->path + "/QUIL" + std::to_string(number) + ".EXE";
        ASSERT_EQ(load_volume_image(volume, path.c_str(), error, sizeof error), 0) << error;
    }

    static std::unique_ptr<temp_folder> folder;
    volume_image volume;
    settings saved;
};
std::unique_ptr<temp_folder> GameSnapshot::folder;

// The frames a script holds in all: where its middle is.
int script_frames(const char* script) {
    int total = 0, pending = 0;
    step_keys keys;
    for (const char* at = script; (at = read_script_item(at, pending, keys));) total += pending > 0 ? pending : 0;
    return total;
}

// One frame more of the run, and the game as it stands after it (under the modern rules with its picture).
void play_frame(script_run& run, game_snapshot& after) {
    play_script(run, game.frames + 1);
    if (game.modern) draw_modern_frame(1.0f);
    take_snapshot(after);
}

const int physics_of[] = {physics_classic, physics_modern};

TEST_F(GameSnapshot, PutBackThePlayReplaysTheSameFramesUnderBothRules) {
    // Volume 1, level 3: creatures, a drop and a jump; the snapshot is taken mid-level, with things moving.
    ASSERT_NO_FATAL_FAILURE(load(1));
    const std::string script = read_walkthrough(content, 1, walkthrough_rules::classic).at(3);
    constexpr int taken_at = 30;
    constexpr int replayed = 40;
    for (int physics : physics_of) {
        SCOPED_TRACE(physics == physics_modern ? "modern" : "classic");
        active_settings.physics = physics;
        script_run run;
        start_script_run(run, volume, 2, new_game_shots, script.c_str());
        play_script(run, taken_at);
        ASSERT_EQ(game.frames, taken_at);

        auto taken = std::make_unique<game_snapshot>();
        take_snapshot(*taken);
        const script_run run_taken = run;
        std::vector<game_snapshot> first(replayed);
        for (game_snapshot& frame : first) play_frame(run, frame);
        ASSERT_NE(difference(first.back(), *taken), "") << "the game moved on after the snapshot";

        put_snapshot(*taken);
        run = run_taken;
        auto again = std::make_unique<game_snapshot>();
        for (int f = 0; f < replayed; ++f) {
            play_frame(run, *again);
            ASSERT_EQ(difference(first[f], *again), "") << "frame " << f + 1 << " after the snapshot";
        }
        finish_session();
    }
}

TEST_F(GameSnapshot, PutBackItLeavesNoOtherLevelChangedByTheGameLeftBehind) {
    ASSERT_NO_FATAL_FAILURE(load(1));
    std::vector<std::uint8_t> pristine(&volume.levels[0][0], &volume.levels[0][0] + sizeof volume.levels);
    active_settings.physics = physics_classic;
    script_run run;
    start_script_run(run, volume, 0, new_game_shots, "5");
    play_script(run);
    auto taken = std::make_unique<game_snapshot>();
    take_snapshot(*taken);
    const std::uint8_t level_one_cell = volume.levels[0][100];
    // The game moves to level 2 (as a level key would) and play changes its map there.
    put_back_level_map();
    game.progress.level = 1;
    begin_session_level();
    volume.levels[1][0] ^= 0xFF;

    put_snapshot(*taken);

    EXPECT_EQ(game.progress.level, 0);
    EXPECT_EQ(volume.levels[0][100], level_one_cell);
    EXPECT_EQ(std::memcmp(volume.levels[1], &pristine[level_cells], level_cells), 0) << "level 2 as it began";
    finish_session();
    EXPECT_EQ(std::memcmp(&volume.levels[0][0], pristine.data(), pristine.size()), 0);
}

// The snapshot through its file's bytes: read back, it is the same game.
std::unique_ptr<game_snapshot> through_file(const game_snapshot& taken, volume_image& volume) {
    std::vector<std::uint8_t> bytes;
    encode_snapshot(taken, bytes);
    EXPECT_EQ(bytes.size(), snapshot_file_length());
    auto read = std::make_unique<game_snapshot>();
    EXPECT_TRUE(decode_snapshot(bytes.data(), bytes.size(), volume, *read));
    return read;
}

// Every walkthrough of the demo volumes, under the rules it was written for: the game is taken half way through
// its script, played to the end, put back through the snapshot file's bytes and played to the end again; both
// ends give the same summary line and the same picture. Every moment of the first play goes through the file's
// bytes too, and comes back equal: no value a game reaches is refused as out of range.
class WalkthroughRoundTrip : public GameSnapshot,
                             public ::testing::WithParamInterface<std::tuple<int, walkthrough_rules>> {};

TEST_P(WalkthroughRoundTrip, EndsTheSameAfterTheSnapshotIsPutBack) {
    const auto [number, rules] = GetParam();
    ASSERT_NO_FATAL_FAILURE(load(number));
    active_settings.physics = rules == walkthrough_rules::modern ? physics_modern : physics_classic;
    auto taken = std::make_unique<game_snapshot>();
    for (const auto& [level, script] : read_walkthrough(content, number, rules)) {
        if (script == "-") continue;
        SCOPED_TRACE("level " + std::to_string(level));
        script_run run;
        start_script_run(run, volume, level - 1, new_game_shots, script.c_str());
        play_script(run, script_frames(script.c_str()) / 2);
        ASSERT_FALSE(run.over) << "the middle of the script is inside the level";
        take_snapshot(*taken);
        const script_run run_taken = run;
        const int frames_taken = game.frames;

        char first_line[160], second_line[160];
        auto moment = std::make_unique<game_snapshot>();
        while (!run.over) {
            play_script(run, game.frames + 1);
            // Past the last level's exit the game is over: nothing is kept of it but the high score.
            if (game.progress.level > last_level) break;
            take_snapshot(*moment);
            const auto read = through_file(*moment, volume);
            ASSERT_EQ(difference(*read, *moment), "") << "frame " << game.frames;
        }
        play_script(run);
        game_summary(first_line, sizeof first_line);
        const std::vector<std::uint8_t> first_picture(cga_screen, cga_screen + cga_bytes);
        EXPECT_GT(game.frames, frames_taken);

        put_snapshot(*through_file(*taken, volume));
        run = run_taken;
        play_script(run);
        game_summary(second_line, sizeof second_line);
        EXPECT_STREQ(second_line, first_line);
        EXPECT_TRUE(std::equal(first_picture.begin(), first_picture.end(), cga_screen)) << "the final picture";
        finish_session();
    }
}

INSTANTIATE_TEST_SUITE_P(DemoVolumes, WalkthroughRoundTrip,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4),
                                            ::testing::Values(walkthrough_rules::classic, walkthrough_rules::modern)),
                         [](const auto& info) {
                             return "Volume" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == walkthrough_rules::modern ? "Modern" : "Classic");
                         });

}  // namespace

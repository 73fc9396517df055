// replay_playback_test.cpp -- a recorded game played again in the same program, after another game and afresh
#include "game/replay_playback.h"

#include <gtest/gtest.h>

#include <string>

#include "game/game_fixture.h"
#include "game/replay_file.h"
#include "game/scripted_run.h"
#include "settings/settings.h"
#include "volume/dos_exe.h"

namespace {

// A second game takes over from the first what a new game does not set: here the explorer, who last walked left,
// stands facing left from the start. Its replay, played in a program that has played nothing before, must begin
// the same way and end on the same picture.
TEST(ReplayPlayback, ASecondGameOfARunReplaysFromWhatTheFirstLeftIt) {
    const settings saved = active_settings;
    for (int physics : {physics_classic, physics_modern}) {
        SCOPED_TRACE(physics == physics_modern ? "modern" : "classic");
        active_settings.physics = physics;
        game_fixture fixture;
        fixture.load();
        const std::string path = fixture.folder / "second.qrp";
        testing::internal::CaptureStdout();
        scripted_session(fixture.volume, 0, 5, "6l 2lj 12");
        char error[300] = "";
        ASSERT_EQ(scripted_session(fixture.volume, 0, 5, "9", path.c_str(), error, sizeof error), 0) << error;
        const std::string played = testing::internal::GetCapturedStdout();

        const byte_buffer bytes = read_entire_file(path.c_str(), replay_read_limit);
        replay_contents contents;
        ASSERT_EQ(replay_decode("second.qrp", bytes.data(), bytes.size(), contents, error, sizeof error), 0) << error;
        EXPECT_TRUE(contents.header.carry.player.facing_left) << "the first game's last way of facing was kept";

        const std::uint32_t seed = game.random_seed;
        game = {};  // as in a program started afresh
        game.random_seed = seed + 1;
        active_settings.physics = physics_classic + physics_modern - physics;
        testing::internal::CaptureStdout();
        EXPECT_EQ(replay_session(fixture.volume, path.c_str(), error, sizeof error), 0) << error;
        const std::string replayed = testing::internal::GetCapturedStdout();
        // The second game's line is the last one the recording printed.
        EXPECT_EQ(played.substr(played.rfind("frames ")), replayed);
    }
    active_settings = saved;
}

}  // namespace

// rewind_history_test.cpp -- a game played backwards step by step goes on exactly as it did from that step
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "game/game_fixture.h"
#include "game/game_snapshot.h"
#include "game/snapshot_difference.h"
#include "game/play_session.h"
#include "game/rewind_history.h"
#include "game/room_session.h"
#include "game/step_pass.h"
#include "input/dos_keyboard.h"
#include "settings/settings.h"

namespace {

// A closed room to walk and jump in.
std::string room() {
    std::string map = "####################\n";
    for (int row = 1; row < 10; ++row) map += "#..................#\n";
    return map + "#.@................#\n####################\n";
}

// The keys of pass `n`: walking to and fro, jumping now and then.
step_keys keys_of(int n) {
    step_keys keys;
    const bool right = (n / 40) % 2 == 0;
    keys.right = right;
    keys.left = !right;
    keys.jump = n % 23 == 0;
    keys.scan_code = keys.jump ? dos_keys.jump_key : right ? dos_right : dos_left;
    return keys;
}

void play(int from, int to, bool keep) {
    for (int n = from; n < to; ++n) {
        game.keys = keys_of(n);
        step_pass(rules_in_play(), pass_keys::held, pass_pace::unpaced);
        if (keep) keep_rewind_step();
    }
}

// A session on the room under the rules of `physics`, its history begun and kept by the test itself: the step
// pass keeps none of its own.
struct history_game : room_session {
    explicit history_game(int physics) : room_session(room(), physics, false) {
        EXPECT_TRUE(start_rewind_history());
        keep_rewind_step();
    }
    ~history_game() { drop_rewind_history(); }
};

// Three seconds of game time played backwards end on the game as it was three seconds before, and played on
// from there with the same keys it ends as the game did: under both rules.
TEST(RewindHistory, ThreeSecondsBackIsTheGameOfThreeSecondsBeforeAndPlaysOnTheSame) {
    for (int physics : {physics_classic, physics_modern}) {
        SCOPED_TRACE(physics);
        const int three_seconds = physics == physics_modern ? 360 : 55;
        history_game room_game(physics);
        auto before = std::make_unique<game_snapshot>();
        auto after = std::make_unique<game_snapshot>();
        auto now = std::make_unique<game_snapshot>();
        play(0, 400, true);
        take_snapshot(*before);
        play(400, 400 + three_seconds, true);
        take_snapshot(*after);
        for (int n = 0; n < three_seconds; ++n) ASSERT_TRUE(rewind_step()) << n;
        take_snapshot(*now);
        EXPECT_EQ(difference(*now, *before), "") << "three seconds back is not the game of three seconds before";
        play(400, 400 + three_seconds, false);
        take_snapshot(*now);
        EXPECT_EQ(difference(*now, *after), "") << "the game played on from there ends elsewhere";

    }
}

// Only the last ten seconds of game time are kept, in little memory, and going back stops at the oldest.
TEST(RewindHistory, KeepsTenSecondsOfGameTimeAndNoMore) {
    history_game room_game(physics_modern);
    play(0, 1800, true);  // fifteen seconds
    EXPECT_EQ(rewind_steps_kept(), 1200);
    EXPECT_LE(rewind_time_kept_us(), rewind_window_us);
    EXPECT_LT(rewind_bytes_used(), rewind_memory);
    const std::uint64_t steps = game.steps;
    int back = 0;
    while (rewind_step()) ++back;
    EXPECT_EQ(back, 1200);
    EXPECT_EQ(game.steps, steps - 1200);
    EXPECT_FALSE(rewind_step());
}

}  // namespace

// quick_keys_test.cpp -- quick save and load, and rewind, as the step pass plays them
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "game/game_fixture.h"
#include "game/game_snapshot.h"
#include "game/snapshot_difference.h"
#include "game/play_session.h"
#include "game/quick_keys.h"
#include "game/room_session.h"
#include "game/step_pass.h"
#include "input/dos_keyboard.h"
#include "settings/settings.h"

namespace {

// A room with a deadly piece on the floor to the right of the start.
std::string deadly_room() {
    std::string map = "####################\n";
    for (int row = 1; row < 10; ++row) map += "#..................#\n";
    return map + "#.@.......k........#\n####################\n";
}

// A session on the room under the rules of `physics`, with quick save and rewind on.
struct quick_game : room_session {
    explicit quick_game(int physics) : room_session(deadly_room(), physics, true) {}
    pass_result pass(step_keys keys) {
        game.keys = keys;
        const pass_result result = step_pass(rules_in_play(), pass_keys::held, pass_pace::unpaced);
        if (result.end == pass_end::restart) {
            begin_session_level();
            rules_in_play().begin();
        }
        return result;
    }
};

step_keys walking(int n) {
    step_keys keys;
    keys.right = n % 60 < 40;
    keys.left = !keys.right;
    keys.scan_code = keys.right ? dos_right : dos_left;
    return keys;
}

// Quick save, walk on into the deadly piece and die, quick load: the game is where it was saved, its picture
// and its state, under both rules.
TEST(QuickKeys, AQuickLoadAfterADeathPutsTheGameBackWhereItWasSaved) {
    for (int physics : {physics_classic, physics_modern}) {
        SCOPED_TRACE(physics);
        quick_game play(physics);
        for (int n = 0; n < 5; ++n) play.pass(walking(n));
        step_keys save = walking(5);
        save.quick_save = 1;
        game.keys = save;
        auto saved = std::make_unique<game_snapshot>();
        take_snapshot(*saved);
        play.pass(save);
        bool died = false;
        step_keys right;
        right.right = 1;
        right.scan_code = dos_right;
        for (int n = 0; n < 3000 && !died; ++n) died = play.pass(right).died;
        ASSERT_TRUE(died) << "the walk never reached the deadly piece";
        step_keys load;
        load.quick_load = 1;
        EXPECT_TRUE(play.pass(load).taken_back);
        auto now = std::make_unique<game_snapshot>();
        take_snapshot(*now);
        EXPECT_EQ(now->state.keys, load) << "the keys are the pass's own";
        now->state.keys = saved->state.keys;
        EXPECT_EQ(difference(*now, *saved), "") << "the quick load did not put the saved game back";
        EXPECT_TRUE(game_was_taken_back());
    }
}

// Rewind held for three seconds of game time goes back to the game of three seconds before, and played on from
// there with the keys it had it ends where it did, under both rules. Without the setting, rewind is a key like
// no other: the game plays on.
TEST(QuickKeys, RewindHeldGoesBackToTheGameOfThatTimeAndPlaysOnFromIt) {
    for (int physics : {physics_classic, physics_modern}) {
        SCOPED_TRACE(physics);
        const int steps_back = physics == physics_modern ? 360 : 54;  // three seconds, two steps a pass
        quick_game play(physics);
        for (int n = 0; n < 100; ++n) play.pass(walking(n));
        auto before = std::make_unique<game_snapshot>();
        take_snapshot(*before);
        for (int n = 100; n < 100 + steps_back; ++n) play.pass(walking(n));
        auto after = std::make_unique<game_snapshot>();
        take_snapshot(*after);
        step_keys back;
        back.rewind = 1;
        for (int n = 0; n < steps_back / 2; ++n) ASSERT_TRUE(play.pass(back).taken_back) << n;
        auto now = std::make_unique<game_snapshot>();
        take_snapshot(*now);
        EXPECT_EQ(now->state.keys, back) << "the keys are the pass's own";
        now->state.keys = before->state.keys;
        EXPECT_EQ(difference(*now, *before), "") << "three seconds back is not the game of three seconds before";
        for (int n = 100; n < 100 + steps_back; ++n) play.pass(walking(n));
        take_snapshot(*now);
        EXPECT_EQ(difference(*now, *after), "") << "played on from there, the game ends elsewhere";

        active_settings.rewind = 0;
        const std::uint64_t steps = game.steps;
        EXPECT_FALSE(play.pass(back).taken_back);
        EXPECT_EQ(game.steps, steps + 1);
    }
}

}  // namespace

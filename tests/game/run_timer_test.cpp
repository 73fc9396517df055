// run_timer_test.cpp -- the level's and the game's time, counted in game time and handed out at the level's exit
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_fixture.h"
#include "game/play_session.h"
#include "game/run_timer.h"
#include "game/step_pass.h"
#include "input/dos_keyboard.h"
#include "settings/settings.h"

namespace {

// A closed room with its exit at the right end of the floor.
std::string corridor() {
    std::string map = "####################\n";
    for (int row = 1; row < 10; ++row) map += "#..................#\n";
    return map + "#.@..............x#\n####################\n";
}

std::vector<finished_level> finished;
void collect(const finished_level& level) { finished.push_back(level); }

// Walks right until the level is left; the passes played.
int walk_to_exit() {
    begin_session_level();
    rules_in_play().begin();
    for (int pass = 1; pass < 20000; ++pass) {
        game.keys = {};
        game.keys.right = 1;
        game.keys.scan_code = dos_right;
        if (step_pass(rules_in_play(), pass_keys::held, pass_pace::unpaced).end != pass_end::next_pass) return pass;
    }
    return -1;
}

TEST(RunTimer, EachLevelsExitHandsOutItsTimeInTheStepsOfItsRules) {
    for (int physics : {physics_classic, physics_modern}) {
        SCOPED_TRACE(physics);
        game_fixture fixture;
        fixture.set_level(0, corridor().c_str());
        fixture.set_level(1, corridor().c_str());
        fixture.set_level(2, corridor().c_str());
        fixture.load();
        const settings saved = active_settings;
        active_settings.physics = physics;
        finished.clear();
        const game_hooks hooks = {nullptr, collect};
        start_session(fixture.volume, 0, 5, hooks);
        session.scripted = true;

        const int first = walk_to_exit();
        // With Caps Lock on, Page Down moves from level 2 to 3: that level's time is no record.
        begin_session_level();
        rules_in_play().begin();
        game.keys = {};
        game.keys.caps_lock = true;
        game.keys.scan_code = dos_page_down;
        ASSERT_EQ(step_pass(rules_in_play(), pass_keys::held, pass_pace::unpaced).end, pass_end::restart);
        const int third = walk_to_exit();
        finish_session();
        active_settings = saved;

        ASSERT_GT(first, 0);
        ASSERT_GT(third, 0);
        ASSERT_EQ(finished.size(), 2u);
        const bool modern = physics == physics_modern;
        EXPECT_EQ(finished[0].level, 0);
        EXPECT_TRUE(finished[0].counts);
        EXPECT_EQ(finished[0].modern, modern);
        // Every pass of the walk was a step of the rules in play, the last one the exit's.
        const game_time walked = modern ? game_time{0, first} : game_time{first, 0};
        EXPECT_EQ(finished[0].on_level, walked);
        EXPECT_EQ(finished[0].in_game, walked);
        EXPECT_EQ(finished[1].level, 2);
        EXPECT_FALSE(finished[1].counts);
        const game_time third_walk = modern ? game_time{0, third} : game_time{third, 0};
        EXPECT_EQ(finished[1].on_level, third_walk);
        // The game's time runs on over the level key's step.
        const game_time whole = modern ? game_time{0, first + 1 + third} : game_time{first + 1 + third, 0};
        EXPECT_EQ(finished[1].in_game, whole);
    }
}

TEST(RunTimer, TimesReadInHundredthsOfASecond) {
    struct row {
        game_time time;
        long centiseconds;
        const char* shown;
    } rows[] = {
        {{0, 0}, 0, "0:00.00"},
        {{1, 0}, 5, "0:00.05"},            // a tick of the DOS timer is 54.9 ms
        {{182, 0}, 1000, "0:10.00"},       // 18.2065 ticks a second
        {{0, 120}, 100, "0:01.00"},
        {{0, 7200 * 61}, 366000, "1:01:00.00"},
        {{18, 60}, 149, "0:01.49"},        // a level played under both rules
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.shown);
        EXPECT_EQ(centiseconds(r.time), r.centiseconds);
        char text[16];
        format_run_time(r.centiseconds, text, sizeof text);
        EXPECT_STREQ(text, r.shown);
    }
}

}  // namespace

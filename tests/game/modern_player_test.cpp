// modern_player_test.cpp -- the player under the modern rules, step by step on small kit levels
#include "game/modern_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "game/game_state.h"
#include "game/modern_fixture.h"

namespace {

// 8/3 pixels a tick times about 0.15172 tick a step; 120 steps give 48.55 pixels.
constexpr float walk_step = 0.40458918f;  // pixels a step: 8/3 a tick
constexpr float ticks = ticks_per_step;

// The player begins in cell 5 of map row 10, at x 80 and y 160, with the floor's top at 176.
const std::string flat_floor = bottom_rows(
    ".....@\n"
    "####################\n");

using ModernPlayer = ModernRules;

TEST_F(ModernPlayer, WalkingMovesEightThirdsOfAPixelATickAndTurnsWithoutAPause) {
    start(flat_floor);
    // One step without keys lets the player settle on the floor, so that the rows below begin from
    // standing.
    step();
    ASSERT_TRUE(game.player.on_ground);
    ASSERT_FLOAT_EQ(player().y, 160);
    struct row {
        unsigned keys;
        int steps;
        float x;
        int frame;
        bool facing_left;
        const char* why;
    } rows[] = {
        {right_key, 120, 80 + 120 * walk_step, 27, false, "a second of walking: 48.55 pixels"},
        {left_key, 1, 80 + 119 * walk_step, 33, true, "the turn and the first move in one step"},
        {left_key, 9, 80 + 110 * walk_step, 34, true, "the next walking picture after four pixels"},
        {left_key | right_key, 5, 80 + 110 * walk_step, 34, true, "both keys: no walk"},
        {no_keys, 5, 80 + 110 * walk_step, 34, true, "nothing held"},
    };
    // The rows are one continuous walk without a new start, so each x counts on from the row
    // before: 120 steps right, 1 back leaves 119, 9 more leave 110. Changing their order would
    // change every expected value.
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        steps(r.steps, r.keys);
        EXPECT_NEAR(player().x, r.x, 0.01);
        EXPECT_EQ(game.player.frame, r.frame);
        EXPECT_EQ(game.player.facing_left, r.facing_left);
        EXPECT_FLOAT_EQ(player().y, 160) << "walking on the flat";
        EXPECT_EQ(game.player.x, static_cast<int>(player().x / 4 + 0.5f)) << "the byte column follows";
    }
}

// 200 steps could cover 80.9 pixels, more than any of these ways is long, so the player has surely
// been stopped by then. The row with 16 steps is the free walk, 288 + 6.47.
TEST_F(ModernPlayer, TheWalkStopsAtTheEdgesOfThePlayAreaAndAtWalls) {
    struct row {
        const char* floor_row;
        unsigned keys;
        int steps;
        float x;
        const char* why;
    } rows[] = {
        {"@", left_key, 200, 0, "at the left edge"},
        {"..................@", right_key, 16, 288 + 16 * walk_step, "walking right from 288"},
        {"..................@", right_key, 200, 304, "the right edge: 304"},
        {"@.#", right_key, 200, 20.2f, "a wall's first column stops the player's column 12"},
        {"#....@", left_key, 200, 12.8f, "and on the left the player's column 3"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        start(bottom_rows((std::string(r.floor_row) + "\n####################\n").c_str()));
        step();
        steps(r.steps, r.keys);
        // The player stops on a whole number of steps, so the tolerance is a little over half a
        // step of 0.4046. Before the wall at 32 the walk ends at 50 * 0.4046 = 20.23.
        EXPECT_NEAR(player().x, r.x, 0.21);
        EXPECT_GE(player().x, 0);
        EXPECT_LE(player().x, 304);
    }
}

TEST_F(ModernPlayer, WalkingDownAStepOfUpToFiveRowsKeepsTheFeetOnTheGround) {
    for (int depth : {1, 5, 6}) {
        SCOPED_TRACE(testing::Message() << "a step down of " << depth << " rows");
        // The rubble is solid from row `depth` down, so its surface lies that many rows below the
        // top of the wall cells beside it.
        paint(tile_rubble, 1, depth);
        start(bottom_rows("@\n##******************\n"));
        step();
        bool left_the_ground = false;
        // 100 steps take the player from x 0 to about 40, past the end of the walls at 32, with
        // time left to land after a real fall.
        for (int i = 0; i < 100; ++i) {
            step(right_key);
            // Remembered over the whole walk, because after the deeper step the player stands
            // again by the end and the last state alone would not show the fall.
            left_the_ground = left_the_ground || !game.player.on_ground;
        }
        EXPECT_EQ(left_the_ground, depth > 5);
        EXPECT_TRUE(game.player.on_ground);
        EXPECT_FLOAT_EQ(player().y, 160.0f + depth);
    }
}

// The heights of a jump from the flat floor, step by step from the press: the highest point and the landing.
struct jump_path {
    // The smallest y, as y grows downward; 1000 lies below every place, so the first height
    // measured replaces it.
    float highest = 1000;
    int highest_step = 0;
    // Counted with the press as step 1. It stays 0 if the player never left the ground.
    int landing_step = 0;
    bool rise_over_when_landed = true;
};

// Jumps (the jump key held for one step) with `keys` held all along, until the player stands again.
jump_path jump_and_land(ModernRules& rules, unsigned keys = no_keys) {
    // The player must be standing when this is called. After the press, each turn of the loop
    // notes the height and then runs a step, so the height in the landing step itself is not
    // noted. The limit of 400 ends a jump that never lands.
    jump_path path;
    rules.step(jump_key | keys);
    for (int n = 1; n < 400 && !game.player.on_ground; ++n) {
        const float y = game.modern_rules.player.y;
        // Strictly less, so highest_step is the first step at the top and not the last.
        if (y < path.highest) {
            path.highest = y;
            path.highest_step = n;
        }
        rules.step(keys);
        path.landing_step = n + 1;
    }
    path.rise_over_when_landed = game.player.rise_over;
    return path;
}

TEST_F(ModernPlayer, AJumpRisesAtFourAndAThirdRowsATickSlowingToItsTopAndLands) {
    start(flat_floor);
    step();
    step(jump_key);
    EXPECT_FALSE(game.player.on_ground);
    // The speed counts in pairs of rows, hence the factor 2: 4.3333 * 2 * 0.1517 = 1.315 rows of
    // the screen in the first step.
    EXPECT_NEAR(160 - player().y, 4.3333335f * 2 * ticks, 0.01) << "the first step's rise: 4.33 rows a tick";
    EXPECT_EQ(game.player.frame, 31) << "the jumping picture";

    // A new start, because the jump above is still in the air and would spoil the measured path.
    start(flat_floor);
    step();
    const jump_path path = jump_and_land(*this);
    // The climb slows by a row a tick every six ticks while the fall, from -1, gathers a row a tick (halved):
    // the player stops rising after 7.25 ticks, 17.3 rows (34.6 pixels) up, and is down again after 17.7 ticks.
    EXPECT_NEAR(160 - path.highest, 34.8f, 0.1);
    // 48 steps are 7.28 ticks, and the 117 steps to the landing are 17.75.
    EXPECT_NEAR(path.highest_step, 48, 1);
    EXPECT_EQ(path.landing_step, 117);
    EXPECT_FLOAT_EQ(player().y, 160);
    EXPECT_FALSE(path.rise_over_when_landed) << "the landing lets the next jump start";
    EXPECT_TRUE(game.player.jump_armed);
    EXPECT_EQ(game.modern_rules.fall_vel, 0);
}

TEST_F(ModernPlayer, PickupsDoNotEndTheClimbButAWallOverTheHeadDoes) {
    struct row {
        const char* above;  // the map row two cells over the player's
        unsigned keys;
        float highest;      // 0: as high as with nothing above
        long score;
        const char* why;
    } rows[] = {
        {".....$", no_keys, 0, 1000, "the treasure over the head is taken on the way up and the climb goes on"},
        {".....c", no_keys, 0, 5000, "so is the card"},
        {".......c", right_key, 0, 5000, "a card met by walking during the climb: the climb's own touch takes it"},
        {".....#", no_keys, 144, 0, "a wall stops the head at its bottom row"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        // The same jump with the same keys but nothing overhead gives the path to compare with, so
        // the rows with pickups need no heights of their own.
        start(bottom_rows("\n\n.....@\n####################\n"));
        step();
        const jump_path open = jump_and_land(*this, r.keys);
        start(bottom_rows((std::string(r.above) + "\n\n.....@\n####################\n").c_str()));
        step();
        const jump_path path = jump_and_land(*this, r.keys);
        EXPECT_EQ(game.progress.score, r.score);
        EXPECT_TRUE(game.player.on_ground);
        if (r.highest == 0) {
            // Equal height and equal landing step: taking something must not cost the climb even a
            // single step.
            EXPECT_FLOAT_EQ(path.highest, open.highest);
            EXPECT_EQ(path.landing_step, open.landing_step);
        } else {
            // The wall is in map row 8, rows 128 to 143 of the play area, so the head stops at
            // 144. The open jump would have gone up to about 125.
            EXPECT_NEAR(path.highest, r.highest, 0.1);
        }
    }
}

TEST_F(ModernPlayer, TheClimbEndsAfterNinetySixTicksAtTheLatest) {
    struct row {
        float jump_time;
        bool rise_over;
    } rows[] = {{95.8f, false}, {96 - ticks / 2, true}};
    // One step adds about 0.152 tick: 95.8 becomes 95.95, still under 96, while half a step under
    // 96 becomes 96.08 and ends the climb.
    for (const row& r : rows) {
        SCOPED_TRACE(r.jump_time);
        start(flat_floor);
        step();
        step(jump_key);
        steps(40);
        ASSERT_FALSE(game.player.rise_over);
        ASSERT_LT(player().y, 130) << "high in the air, where the next step cannot land";
        // Set by hand, because a jump from the flat floor is over after about 17.7 ticks and would
        // never come near the limit.
        game.modern_rules.jump_time = r.jump_time;
        step();
        EXPECT_EQ(game.player.rise_over, r.rise_over);
        EXPECT_EQ(game.player.frame, r.rise_over ? 27 : 31) << "the walking picture once the climb is over";
    }
}

TEST_F(ModernPlayer, AJumpPressedUpToTwoTicksBeforeLandingStartsOnLanding) {
    const std::string high_start = bottom_rows(".....@\n\n\n\n####################\n");
    // The first fall only measures the landing step. Each row then repeats the same fall, so the
    // press can be placed an exact number of steps before it.
    start(high_start);
    int landing = 0;
    for (int n = 1; n < 200 && landing == 0; ++n) {
        step();
        if (game.player.on_ground) landing = n;
    }
    // The earliest press comes 13 steps before the landing, so the fall has to be longer than
    // that.
    ASSERT_GT(landing, 20);
    struct row {
        int early;  // steps between the press and the landing step
        bool jumps;
        const char* why;
    } rows[] = {
        {0, true, "pressed in the landing step"},
        {1, true, "pressed 0.15 ticks before: 0.2 ticks is remembered"},
        {12, true, "13 steps remembered: 1.97 ticks"},
        {13, false, "14 steps: 2.1 ticks, forgotten"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        start(high_start);
        for (int n = 1; n <= landing; ++n) step(n == landing - r.early ? jump_key : no_keys);
        ASSERT_TRUE(game.player.on_ground);
        // No key is held in this step, so a jump can come only from the remembered press.
        step();
        EXPECT_EQ(!game.player.on_ground, r.jumps);
        EXPECT_EQ(player().y < 160, r.jumps);
    }
}

// Steps until the shot in flight ends, with its last place in flight and where it ended.
struct flight {
    int steps = 0;
    // last_x is the place before the step that ended the shot and end_x the place after it, so
    // their difference is the last move.
    float last_x = 0, end_x = 0;
};

// Runs steps with no keys held, so the player neither walks nor fires again. The shot's place is
// read once more after it has ended, which relies on it being left as it was.
flight fly(ModernRules& rules) {
    flight f;
    while (game.shot.active && f.steps < 1000) {
        f.last_x = game.modern_rules.shot.x;
        rules.step();
        ++f.steps;
    }
    f.end_x = game.modern_rules.shot.x;
    return f;
}

TEST_F(ModernPlayer, AShotFliesEightPixelsATickUntilPastTheEdgeOrAWall) {
    struct row {
        const char* floor_row;
        bool left;
        float start_x;
        int steps;  // of flight after the firing step
        const char* why;
    } rows[] = {
        {"@", false, 8, 250, "from the player's x + 8, ends beyond 312"},
        {"...................@", true, 304 - walk_step, 250, "to the left from the player's x, ends below 0"},
        {"@.....#", false, 8, 61, "the wall's cell ends it when its look-ahead meets the wall"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        start(bottom_rows((std::string(r.floor_row) + "\n####################\n").c_str()));
        step();
        // This turns the player to the left but also walks one step, which is why the starting x
        // in that row is 304 - walk_step.
        if (r.left) step(left_key);
        step(fire_key);
        ASSERT_TRUE(game.shot.active);
        EXPECT_EQ(game.progress.shots, 4);
        EXPECT_EQ(game.shot.dir, r.left ? -2 : 2);
        EXPECT_FLOAT_EQ(game.modern_rules.shot.y, 160);
        // 8 pixels a tick times 0.15172. The firing step already moves the shot once, so after 250
        // more it is at 8 + 251 * 1.21377 = 312.66, just past 312; one step earlier it was at
        // 311.44.
        const float dx = 1.2137675f;
        EXPECT_NEAR(game.modern_rules.shot.x, r.start_x + (r.left ? -dx : dx), 1e-4) << "flies in its first step";
        EXPECT_FLOAT_EQ(game.modern_rules.shot.prev_x, r.start_x);
        const flight f = fly(*this);
        EXPECT_EQ(f.steps, r.steps);
        EXPECT_NEAR(f.end_x - f.last_x, r.left ? -dx : dx, 1e-4);
        if (r.left) {
            EXPECT_GE(f.last_x, 0);
            EXPECT_LT(f.end_x, 0);
        } else if (r.steps == 250) {
            EXPECT_LE(f.last_x, 312);
            EXPECT_GT(f.end_x, 312);
        } else {
            EXPECT_GT(f.last_x + 16, 96) << "ahead of its middle: the wall's first column";
            EXPECT_LT(f.end_x, 96);
        }
        EXPECT_EQ(game.shot.dir, 0);
    }
}

// A press while a shot is in flight cannot fire at once. It is kept for just under two ticks: 13
// steps are 1.97 ticks and still count, 14 are 2.12 and do not.
TEST_F(ModernPlayer, FirePressedUpToTwoTicksBeforeTheShotEndsFiresWhenItDoes) {
    const std::string map = bottom_rows("@\n####################\n");
    start(map);
    step();
    step(fire_key);
    // The length of the undisturbed flight, needed to place the press in the repeated flights
    // below.
    const int flight_steps = fly(*this).steps;
    ASSERT_EQ(flight_steps, 250);
    struct row {
        int early;  // steps between the press and the step the shot ends in
        bool fires;
    } rows[] = {{0, true}, {1, true}, {12, true}, {13, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.early);
        start(map);
        step();
        step(fire_key);
        for (int n = 1; n <= flight_steps; ++n) step(n == flight_steps - r.early ? fire_key : no_keys);
        ASSERT_FALSE(game.shot.active);
        step();
        EXPECT_EQ(game.shot.active, r.fires);
        // The first shot leaves 4, so 3 shows that the remembered press fired exactly one more.
        EXPECT_EQ(game.progress.shots, r.fires ? 3 : 4);
    }
}

TEST_F(ModernPlayer, TheHeightStaysWithinTheTopAndTheBottomOfThePlayArea) {
    struct row {
        // These maps are not padded by bottom_rows. The first has no leading line feed, so the
        // player is in row 0; in the second one of three is skipped, which leaves row 2, y 32.
        std::string map;
        unsigned keys;
        float highest, lowest;
        const char* why;
    } rows[] = {
        {"@\n####################\n", jump_key, 0, 0, "a jump from the top row"},
        {"\n\n\n@\n", no_keys, 32, 176, "a fall with no floor ends at the bottom"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        start(r.map);
        float highest = 1000, lowest = -1000;
        for (int n = 0; n < 300; ++n) {
            // The key goes down in the second step, once the player has settled in the first.
            step(n == 1 ? r.keys : no_keys);
            highest = std::min(highest, player().y);
            lowest = std::max(lowest, player().y);
        }
        EXPECT_FLOAT_EQ(highest, r.highest);
        EXPECT_FLOAT_EQ(lowest, r.lowest);
        // The bottom of the play area counts as ground even where the map has no floor.
        EXPECT_TRUE(game.player.on_ground);
    }
}

TEST_F(ModernPlayer, ThePlayerLandsOnAnElevatorAndRidesItUpAndDown) {
    start(
        "\n"
        "....................\n"
        ".....=..............\n"
        "\n"
        ".....@..............\n"
        "\n"
        ".....E..............\n"
        "\n"
        "\n"
        ".....=..............\n");
    // The elevator starts at y 80 and the player two cells higher at 48, so the player falls to 64
    // before the feet meet its top.
    const float_position& lift = game.modern_rules.movers.elevators[0];
    int n = 0;
    while (game.modern_rules.standing_id != touches_elevator && n++ < 100) step();
    ASSERT_EQ(game.modern_rules.standing_id, touches_elevator) << "landed on it";
    float top = 1000, bottom = 0;
    // 700 steps are about 106 ticks at a row a tick, enough to go up from 80 to the upper turn and
    // then down to the lower one.
    for (int i = 0; i < 700; ++i) {
        step();
        SCOPED_TRACE(testing::Message() << "riding, step " << i);
        ASSERT_TRUE(game.player.on_ground);
        ASSERT_EQ(game.modern_rules.standing_id, touches_elevator);
        ASSERT_NEAR(player().y, lift.y - 16, 1e-3) << "the feet on its top, without jitter";
        ASSERT_FLOAT_EQ(player().x, 80);
        top = std::min(top, lift.y);
        bottom = std::max(bottom, lift.y);
    }
    // With the marks in rows 1 and 8 the turns lie near 31 + 28 = 59 and a little under 128 - 22 =
    // 106, so the two limits are passed only if the ride reaches both ends.
    EXPECT_LT(top, 60) << "it went up";
    EXPECT_GT(bottom, 104) << "and down";
}

}  // namespace

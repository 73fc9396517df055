// modern_movers_test.cpp -- creatures, the drop, elevators, platforms, boulders and the turret under the modern rules
#include "game/modern_movers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/game_state.h"
#include "game/modern_fixture.h"

namespace {

using ModernMovers = ModernRules;

// A step is about 0.1517 tick: 120 steps make 18.2065 ticks, which the tests count as a second. A
// rate in pixels a tick times this gives pixels a step, for example 2 * 0.1517 = 0.303.
constexpr float ticks = ticks_per_step;

// The three kinds, each with its list and places.
struct kind_row {
    const char* name;
    char letter;
    // Pointers to members, so that one table row can reach both records of a kind: its entry in
    // game.things here and its exact place in game.modern_rules.movers below.
    mover_list level_things::*list;
    float_position (mover_positions::*positions)[max_level_entries];
    float pixels_a_tick;
    // Ticks between two changes of the kind's picture.
    int period;
    long points;
};
// The order matters: a row's index here is also used as the index into
// game.modern_rules.kind_frame.
const kind_row kinds[] = {
    {"crawler", 'C', &level_things::crawlers, &mover_positions::crawlers, 4.0f / 3, 3, 500},
    {"flyer", 'F', &level_things::flyers, &mover_positions::flyers, 2, 2, 500},
    {"walker", 'G', &level_things::walkers, &mover_positions::walkers, 2, 2, 250},
};

// The brackets are needed because .* binds less tightly than the dot before entries. Only the
// first entry is looked at, so a test's map should hold one creature of the kind.
mover& entry(const kind_row& kind) { return (game.things.*kind.list).entries[0]; }
float_position& place(const kind_row& kind) { return (game.modern_rules.movers.*kind.positions)[0]; }

// A creature on the player's row, with a ceiling over the row for the crawler and the floor under it. The
// player stands `player_column` cells from the left, the creature `creature_column`.
std::string creature_row(char letter, int creature_column, int player_column) {
    // The player is written last and would replace the creature if both columns were equal. With
    // three rows given, bottom_rows puts the ceiling in map row 9, the creature and the player in
    // row 10 (y 160) and the floor in row 11.
    std::string row(20, '.');
    row[creature_column] = letter;
    row[player_column] = '@';
    return bottom_rows(("####################\n" + row + "\n####################\n").c_str());
}

// The creature starts at x 32 and the player stands far off at cell 19. In 120 steps the crawler
// covers 4/3 * 18.2 = 24.3 pixels and the others 36.4, so nothing turns them or ends the level
// during the count.
TEST_F(ModernMovers, EachKindMovesAtItsClassicRateAndChangesPictureEveryPeriod) {
    for (const kind_row& kind : kinds) {
        SCOPED_TRACE(kind.name);
        start(creature_row(kind.letter, 2, 19));
        const float x0 = place(kind).x;
        int changes = 0;
        int phase = game.modern_rules.kind_frame[&kind - kinds];
        for (int n = 0; n < 120; ++n) {
            step();
            const int now = game.modern_rules.kind_frame[&kind - kinds];
            if (now != phase) ++changes;
            phase = now;
        }
        EXPECT_NEAR(place(kind).x - x0, kind.pixels_a_tick * 120 * ticks, 0.01) << "a second to the right";
        // The entry keeps x in units of four pixels, rounded to the nearest: a crawler at 56.27
        // gives 14.07 and so column 14.
        EXPECT_EQ(entry(kind).x, static_cast<int>(place(kind).x / 4 + 0.5f)) << "the byte column follows";
        // One change more or less is allowed because the count need not begin at the start of a
        // period. For the crawler 18.2065 / 3 is about 6.07 changes.
        EXPECT_NEAR(changes, 18.2065 / kind.period, 1) << "a picture every period";
        EXPECT_FALSE(game.player.hit);
    }
}

// Each map keeps the player in the bottom left corner, many rows below the creature, so that the
// whole way can be walked without a touch. Cells are 16 pixels wide: a ceiling over cells 3-8
// gives places from 48 to 128.
TEST_F(ModernMovers, CreaturesTurnAtTheEndsOfTheirWay) {
    struct row {
        const kind_row& kind;
        std::string map;
        float leftmost, rightmost;
        const char* why;
    } rows[] = {
        {kinds[0], bottom_rows("...######\n.....C\n\n\n\n\n\n\n\n@\n####################\n"), 48, 128,
         "along a ceiling over cells 3-8"},
        {kinds[1], bottom_rows("..#..F...#\n\n\n\n\n\n\n\n@\n####################\n"), 44, 132,
         "between walls at cells 2 and 9, their pictures reaching four pixels into them"},
        {kinds[1], bottom_rows(".....F\n\n\n\n\n\n\n\n@\n####################\n"), 0, 300.2f, "in the open"},
        {kinds[2], bottom_rows("..#..G...#\n..########\n\n\n\n\n\n\n@\n####################\n"), 48, 128,
         "on a floor between walls"},
        {kinds[2], bottom_rows(".....G\n...#####\n\n\n\n\n\n\n@\n####################\n"), 43.9f, 116.1f,
         "on a floor over cells 3-7, overhanging it by four pixels"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.kind.name << " " << r.why);
        start(r.map);
        // Start values outside the play area, so that the first place measured replaces both.
        float leftmost = 1000, rightmost = -1000;
        int turns = 0;
        int state = entry(r.kind).state;
        // 3000 steps are about 455 ticks, or 910 pixels at 2 a tick, enough for the open way of
        // some 300 pixels to be flown there and back.
        for (int n = 0; n < 3000; ++n) {
            step();
            leftmost = std::min(leftmost, place(r.kind).x);
            rightmost = std::max(rightmost, place(r.kind).x);
            // A change of the entry's state is counted as a turn, since nothing is fired here that
            // could kill the creature.
            turns += entry(r.kind).state != state;
            state = entry(r.kind).state;
        }
        // A creature turns on a whole step, up to 0.3 pixel long, so the end of its way is not met
        // exactly.
        EXPECT_NEAR(leftmost, r.leftmost, 0.7);
        EXPECT_NEAR(rightmost, r.rightmost, 0.7);
        // Two turns mean that both ends were reached; with fewer, one of the extremes could be
        // just the starting place.
        EXPECT_GE(turns, 2);
        EXPECT_FALSE(game.player.hit);
    }
}

TEST_F(ModernMovers, CreaturesKillThePlayerTheyTouch) {
    for (const kind_row& kind : kinds) {
        SCOPED_TRACE(kind.name);
        start(creature_row(kind.letter, 1, 6));
        // The count only keeps a creature that never arrives from hanging the test. The crawler,
        // the slowest, needs 65 pixels, about 49 ticks or 322 steps.
        int n = 0;
        while (!game.player.hit && n++ < 600) step();
        ASSERT_TRUE(game.player.hit);
        // The pictures' frames meet when the creature's right column reaches the player's left one.
        EXPECT_GE(place(kind).x + 15, 96);
        // No more than one step's travel past the first contact, so the touch has to be noticed in
        // the very step in which it happens.
        EXPECT_LT(place(kind).x + 15, 96 + kind.pixels_a_tick * ticks);
        // The place of death is kept in the coarse units: 96 / 4 = 24 across and 160 / 2 = 80
        // down.
        EXPECT_EQ(game.player.death_x, 24);
        EXPECT_EQ(game.player.death_y, 80);
    }
}

TEST_F(ModernMovers, TheShotKillsACreatureForItsPointsAndLeavesAnExplosion) {
    for (const kind_row& kind : kinds) {
        SCOPED_TRACE(kind.name);
        start(creature_row(kind.letter, 10, 0));
        step();
        step(fire_key);
        // The creature moves away at up to 2 pixels a tick while the shot follows at 8, so a gap
        // of about 150 pixels closes in some 25 ticks, or 165 steps.
        int n = 0;
        while (entry(kind).state != creature_dead && n++ < 300) step();
        ASSERT_EQ(entry(kind).state, creature_dead);
        EXPECT_FALSE(game.shot.active);
        // This is the whole score and not a gain, so each round relies on start leaving the score
        // at 0.
        EXPECT_EQ(game.progress.score, kind.points);
        ASSERT_EQ(game.modern_rules.explosion_count, 1);
        EXPECT_FLOAT_EQ(game.modern_rules.explosions[0].x, place(kind).x);
        EXPECT_FLOAT_EQ(game.modern_rules.explosions[0].y, place(kind).y);
        // Twenty further steps are about three ticks; in that time the dead creature must neither
        // move nor count as a touch.
        const float x = place(kind).x;
        steps(20);
        EXPECT_FLOAT_EQ(place(kind).x, x) << "a dead creature stays";
        EXPECT_FALSE(game.player.hit);
    }
}

TEST_F(ModernMovers, AnExplosionLastsFiveTicks) {
    start(bottom_rows("@\n####################\n"));
    add_explosion(40, 50);
    // 32 steps are 4.86 ticks and 33 are 5.01, so the explosion goes in the 33rd. age_explosions
    // is called directly, without the rest of a step.
    for (int n = 1; n <= 33; ++n) {
        age_explosions();
        EXPECT_EQ(game.modern_rules.explosion_count, n < 33 ? 1 : 0) << "after " << n << " steps";
    }
    // The list is empty again by now, so the first eight calls fill it and the ninth must not make
    // it longer.
    for (int n = 0; n < 9; ++n) add_explosion(n, 0);
    EXPECT_EQ(game.modern_rules.explosion_count, 8) << "eight at most";
}

TEST_F(ModernMovers, TheDropFallsTwoRowsATickAndKillsThePlayerItMeets) {
    // The drop gathers in the same row as the two marks, at y 32. Painted in colour 0, their cells
    // hold no coloured pixels there.
    paint(tile_drip_span_left, 0);
    paint(tile_drip_span_right, 0);
    start(bottom_rows("..<.>\n\n\n\n\n\n\n\n....@\n####################\n"));
    step();
    ASSERT_TRUE(game.drop.active) << "a drop gathers at once";
    // The reference stays good across the second start below, because it names a member of the
    // global game, whose contents change but not its place.
    const float_position& drop = game.modern_rules.drop;
    EXPECT_FLOAT_EQ(drop.y, 32);
    // The drop may gather at any x between the marks, so the test checks a range and later moves
    // the player to wherever the drop is.
    EXPECT_GE(drop.x, 32);
    EXPECT_LE(drop.x, 64);
    step();
    game.modern_rules.player.x = drop.x;  // the player walks under it
    // With the step above this makes 120 steps of falling: 36.4 rows, from 32 to about 68.4, still
    // far over the player at 160.
    steps(119);
    EXPECT_NEAR(drop.y, 32 + 120 * 2 * ticks, 0.01);
    EXPECT_FALSE(game.player.hit);
    int n = 0;
    while (!game.player.hit && n++ < 300) step();
    ASSERT_TRUE(game.player.hit);
    EXPECT_GE(drop.y + 15, 160) << "where its picture meets the player's";
    // The drop falls 0.3 row a step, so the hit must come in the first step in which the pictures
    // meet.
    EXPECT_LT(drop.y + 15, 161);
    steps(3);
    EXPECT_GT(drop.y, 145) << "and falls on";

    // Without the player under it, the drop ends on the floor and the next one gathers.
    start(bottom_rows("..<.>\n\n\n\n\n\n\n\n...............@\n####################\n"));
    n = 0;
    // The test of n lets the loop begin before the first drop has gathered. The fall from 32 to
    // 160 takes about 422 steps, so 600 is reached only if the drop never ends.
    while (game.drop.active || n == 0) {
        step();
        if (++n > 600) break;
    }
    EXPECT_NEAR(drop.y + 16, 176, 1) << "ends where its bottom reaches the floor";
    step();
    EXPECT_TRUE(game.drop.active);
    EXPECT_FLOAT_EQ(drop.y, 32);
    EXPECT_FALSE(game.player.hit);
}

TEST_F(ModernMovers, ElevatorsTurnAtWhiteMarksOrTheTop) {
    // These maps do not go through bottom_rows, so each begins with the one line feed that the map
    // reader skips. That puts the upper mark in row 0, the elevator in row 4 and the lower mark in
    // row 7.
    struct row {
        std::string map;
        // The turning places follow from the marks: the upper one ends at row 15, and 15 + 28 =
        // 43.
        float top, bottom;
        const char* why;
    } rows[] = {
        // The marks' rows: 0-15 above, 112-127 below an elevator starting at 64.
        {"\n.....=\n\n\n\n.....E\n\n\n.....=\n", 42.9f, 89.07f, "white marks 28 rows over its top, 22 under"},
        {"\n.....#\n\n\n\n.....E\n\n\n.....=\n", 15.92f, 89.07f, "a mark of another colour is no mark: the top"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        start(r.map + "\n\n.................@\n####################\n");
        const float_position& lift = game.modern_rules.movers.elevators[0];
        float top = 1000, bottom = -1000;
        float prev = lift.y;
        for (int n = 0; n < 2000; ++n) {
            step();
            top = std::min(top, lift.y);
            bottom = std::max(bottom, lift.y);
            const float moved = lift.y - prev;
            prev = lift.y;
            // Taking the absolute value twice accepts a move up or down by the same amount, about
            // 0.152 row a step; a step without a move is accepted as well.
            ASSERT_TRUE(moved == 0 || std::abs(std::abs(moved) - ticks) < 1e-4) << "a row every two ticks";
        }
        EXPECT_NEAR(top, r.top, 0.1);
        EXPECT_NEAR(bottom, r.bottom, 0.1);
    }
}

TEST_F(ModernMovers, APlatformWaitsSixTicksAfterTurningAndCarriesItsRider) {
    paint(tile_ledge, 3, 2);  // marks that start at the row the platform looks at, under its rider's feet
    start(bottom_rows("\n.....@\n\n..=..P......=\n\n\n\n\n####################\n"));
    const float_position& platform = game.modern_rules.movers.platforms[0];
    // The player starts a cell above the platform and has to fall onto it first; the ride is
    // measured only from there.
    int n = 0;
    while (game.modern_rules.standing_id != touches_platform && n++ < 100) step();
    ASSERT_EQ(game.modern_rules.standing_id, touches_platform);
    // The rider may stand anywhere on the platform, so this distance is what has to stay the same
    // through moves, waits and turns.
    const float offset = game.modern_rules.player.x - platform.x;
    int turns = 0, still = 0;
    bool turned = false;
    std::uint8_t state = game.things.platforms.entries[0].state;
    for (n = 0; n < 1600; ++n) {
        const float before = platform.x;
        step();
        SCOPED_TRACE(testing::Message() << "step " << n);
        ASSERT_EQ(game.modern_rules.standing_id, touches_platform);
        ASSERT_NEAR(game.modern_rules.player.x - platform.x, offset, 1e-3) << "the rider moves with it";
        // The step of the turn itself is not counted in still. The 40 steps after it are 6.07
        // ticks, while 39 would be only 5.92.
        if (game.things.platforms.entries[0].state != state) {
            state = game.things.platforms.entries[0].state;
            ++turns;
            turned = true;
            still = 0;
        } else if (platform.x == before) {
            ++still;
        } else {
            // The wait is checked once, at the first move after a turn; the flag keeps the moves
            // that follow from being compared with 40.
            if (turned) {
                EXPECT_EQ(still, 40) << "six ticks still after a turn";
            }
            turned = false;
            still = 0;
            ASSERT_NEAR(std::abs(platform.x - before), 4.0f / 3 * ticks, 1e-4);
        }
    }
    EXPECT_GE(turns, 2);
}

TEST_F(ModernMovers, ABoulderRollsOffALedgeFallsAndRestsOnTheFloorOrThePlayersHead) {
    // Solid in columns 0-7 only. The boulder at x 80 lies on the solid half, up to column 87, and
    // is clear of it from x 88, close to the 88.5 expected.
    paint(tile_rubble, 1, 0, 7);  // a ledge whose right half is empty
    struct row {
        std::string map;
        // The resting place is the support's top less 16: the floor at 176 gives 160 and the
        // player's head at 160 gives 144.
        float x, y;
        bool rolled;
        const char* why;
    } rows[] = {
        {bottom_rows(".....O\n#####*\n\n\n\n\n...............@\n####################\n"), 88.5f, 160, true,
         "rolls right off the ledge, then falls to the floor"},
        {bottom_rows(".....O\n\n\n\n\n\n.....@\n####################\n"), 80, 144, false,
         "falls onto the player's head and stays there"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        start(r.map);
        const float_position& boulder = game.modern_rules.movers.boulders[0];
        const float x0 = boulder.x, y0 = boulder.y;
        step();
        if (r.rolled) {
            EXPECT_NEAR(boulder.x - x0, 4 * ticks, 1e-4) << "4 pixels a tick across";
            EXPECT_NEAR(boulder.y - y0, 2 * ticks, 1e-4) << "and 2 rows a tick down";
        } else {
            EXPECT_FLOAT_EQ(boulder.x, x0);
            EXPECT_NEAR(boulder.y - y0, 2 * ticks, 1e-4) << "falls 2 rows a tick";
        }
        // The longer fall, 96 rows at 2 a tick, takes about 316 steps. The rest of the 600 show
        // that the boulder then stays where it lies.
        steps(600);
        EXPECT_NEAR(boulder.x, r.x, 0.6);
        EXPECT_GE(boulder.y, r.y);
        // A boulder may come to rest up to two rows into what stops it, but never above it.
        EXPECT_LT(boulder.y, r.y + 2);
        EXPECT_FALSE(game.player.hit);
        EXPECT_EQ(game.things.boulders.entries[0].y, static_cast<int>(boulder.y / 2 + 0.5f));
    }
}

TEST_F(ModernMovers, TheTurretFiresTowardThePlayerAndItsMissileKills) {
    struct row {
        const char* floor_row;
        // The turret in cell 2 stands at 32 and fires from 32 + 12 = 44; the one in cell 10 stands
        // at 160 and fires from 160 - 12 = 148.
        float start_x;
        int dir;
        const char* why;
    } rows[] = {
        {"..T.......@", 44, 1, "a player to the right: 12 pixels right of the turret's left edge"},
        {"@.........T", 148, -1, "a player to the left: 12 pixels left of it"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        start(bottom_rows((std::string(r.floor_row) + "\n####################\n").c_str()));
        step();
        ASSERT_TRUE(game.missile.active);
        EXPECT_EQ(game.missile.dir, r.dir);
        // The missile is still at its starting place after the step that fires it; it moves from
        // the next step on.
        EXPECT_FLOAT_EQ(game.modern_rules.missile.x, r.start_x);
        EXPECT_FLOAT_EQ(game.modern_rules.missile.y, 160);
        step();
        EXPECT_NEAR(game.modern_rules.missile.x - r.start_x, r.dir * 4 * ticks, 1e-4) << "a byte column a tick";
        int n = 0;
        while (!game.player.hit && n++ < 400) step();
        ASSERT_TRUE(game.player.hit);
        EXPECT_FALSE(game.missile.active);
        EXPECT_LT(std::abs(game.modern_rules.missile.x - game.modern_rules.player.x), 10);
    }

    // A player out of its sight is not fired at.
    start(bottom_rows("..T\n####################\n\n\n\n\n.........@\n####################\n"));
    // On a shared row the missile was there after one step, so 50 steps without one show that the
    // turret holds its fire.
    steps(50);
    EXPECT_FALSE(game.missile.active);
}

}  // namespace

// level_build_test.cpp -- a level map into its lists and picture, the level's start, animation, elevator switch
#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "game/level_build.h"
#include "game/tile_codes.h"
#include "picture/text.h"

namespace {

TEST(RandomNumbers, FollowTheGamesGenerator) {
    // The seed is part of the global game state, and `game_fixture::load` carries it over, so it
    // is put back for the tests that follow.
    std::uint32_t saved = game.random_seed;
    game.random_seed = 1;
    const int expected[] = {346, 130, 10982, 1090, 11656};
    // Each call moves the seed on, so the values must come in this order.
    for (int value : expected) EXPECT_EQ(next_random(), value);
    game.random_seed = saved;
}

TEST(LevelBuild, FillsTheListsAndDrawsTheBackdrop) {
    game_fixture f;
    // One character is one cell. A row has 20 cells, and a line feed ends it early.
    f.set_level(0,
                "#EPCFGO...fT.o.M.m1\n"   // row 0
                ".w/v<..>..>.........\n"  // row 1: a span from column 4 to 7 and another to 10
                "X.hHgt.x?k..........\n"  // row 2
                "@.......@...........\n"); // two starts: the later one counts
    f.load();
    level_things& t = game.things;
    build_level(t, f.volume, 0);
    // A cell is 4 bytes wide and 8 lines high, so the @ at column 8 of row 3 gives 32 and 24; the
    // one at column 0 would have given x = 0.
    EXPECT_EQ(t.start_x, 8 * 4);
    EXPECT_EQ(t.start_y, 3 * 8);
    EXPECT_EQ(t.elevators.count, 1);
    EXPECT_EQ(t.elevators.entries[0].state, elevator_down) << "a 22 switch starts them moving down";
    EXPECT_EQ(t.platforms.count, 1);
    EXPECT_EQ(t.crawlers.count, 1);
    EXPECT_EQ(t.flyers.count, 1);
    EXPECT_EQ(t.walkers.count, 1);
    EXPECT_EQ(t.boulders.count, 1);
    EXPECT_EQ(t.figures.count, 1);
    EXPECT_EQ(t.turret_present, 1);
    // The turret stands in column 11 and its core in column 13: 11 * 4 = 44 and 13 * 4 = 52.
    EXPECT_EQ(t.turret_x, 44);
    EXPECT_EQ(t.core_present, 1);
    EXPECT_EQ(t.core_x, 52);

    // Things in map order: boulder, turret, terminal, foreground, letter, switch, lever, elevator switch,
    // the two span ends, and the deadly piece.
    const int codes[] = {tile_boulder, tile_turret, tile_terminal, tile_foreground_first, tile_letter_first,
                         tile_barrier_switch_on, tile_lever_left_barriers_on, tile_elevator_switch_running,
                         tile_drip_span_left, tile_drip_span_right, tile_drip_span_right, tile_switch_barrier};
    // An assertion, because the loop below reads 12 entries.
    ASSERT_EQ(t.thing_count, 12);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.things[i].code, codes[i]);
        // The foreground piece enters the list hidden; the others start visible.
        EXPECT_EQ(t.thing_visible[i], codes[i] == tile_foreground_first ? 0 : 1);
    }
    ASSERT_EQ(t.drip_span_count, 2);
    EXPECT_EQ(t.drip_spans[0].left, 16);
    // From column 4 to the end in column 7 is 3 cells of 4 bytes, so 12; the end in column 10
    // gives 6 * 4 = 24.
    EXPECT_EQ(t.drip_spans[0].width, 12);
    EXPECT_EQ(t.drip_spans[0].y, 8);
    EXPECT_EQ(t.drip_spans[1].left, 16) << "a second end shares the last left end";
    EXPECT_EQ(t.drip_spans[1].width, 24);

    struct row {
        int cell;
        int picture;
    } shown[] = {
        {0, tile_wall}, {1, tile_empty}, {6, tile_empty}, {10, tile_figure}, {11, tile_turret},
        {13, tile_turret_core}, {15, tile_terminal}, {17, tile_empty}, {18, tile_letter_first},
        {21, tile_barrier_switch_on}, {40, tile_wall}, {42, tile_empty}, {43, tile_empty}, {44, tile_empty},
        {45, tile_empty}, {47, tile_empty}, {48, tile_empty}, {49, tile_switch_barrier},
    };
    for (const row& r : shown) {
        SCOPED_TRACE(r.cell);
        EXPECT_TRUE(backdrop_shows(f.volume, r.picture, r.cell % 20 * 4, r.cell / 20 * 8));
    }
}

TEST(LevelBuild, ElevatorsStartByTheLastSwitchAndSpansWithoutALeftEnd) {
    struct row {
        const char* map;
        int state;
    } rows[] = {
        {"E.V.v", elevator_down},
        {"E.v.V", elevator_stopped},
        {"E....", elevator_up},
    };
    // The switch read last decides: v after V starts the elevators down, V after v keeps them
    // stopped, and with no switch they go up.
    for (const row& r : rows) {
        SCOPED_TRACE(r.map);
        game_fixture f;
        f.set_level(0, r.map);
        f.load();
        build_level(game.things, f.volume, 0);
        EXPECT_EQ(game.things.elevators.entries[0].state, r.state);
        // A map without an @ puts the start in the top left corner.
        EXPECT_EQ(game.things.start_x, 0);
        EXPECT_EQ(game.things.start_y, 0);
    }
    game_fixture f;
    f.set_level(0, "...>");
    f.load();
    build_level(game.things, f.volume, 0);
    ASSERT_EQ(game.things.drip_span_count, 1);
    // With no left end before it the span starts at 0, and its end in column 3 makes it 3 * 4 = 12
    // wide.
    EXPECT_EQ(game.things.drip_spans[0].left, 0);
    EXPECT_EQ(game.things.drip_spans[0].y, 0);
    EXPECT_EQ(game.things.drip_spans[0].width, 12);
}

TEST(LevelBuild, BeginLevelDrawsTheStatusLineAndPlacesThePlayer) {
    game_fixture f;
    f.set_level(2, "\n\n\n\n.....@");  // the first line feed is skipped: row 3
    f.load(2);
    // `load` resets the game, so the leftovers of an earlier level are set after it; `begin_level`
    // has to clear them.
    game.progress.shots = 7;
    game.shot.active = true;
    game.events.has_card = true;
    game.letters.stage = 2;
    game.player.rise_over = false;
    game.progress.restart_level = true;
    // The status line is written in the volume's font, so it must be selected before `begin_level`
    // draws.
    select_volume_font(f.volume);
    begin_level();
    // The @ is in column 5 of row 3: 5 * 4 = 20 and 3 * 8 = 24.
    EXPECT_EQ(game.player.x, 20);
    EXPECT_EQ(game.player.y, 24);
    EXPECT_FALSE(game.shot.active);
    EXPECT_FALSE(game.events.has_card);
    EXPECT_EQ(game.letters.stage, 0);
    EXPECT_TRUE(game.player.rise_over);
    EXPECT_FALSE(game.progress.restart_level);
    // 240 bytes are 12 rows of 20 cells. Later restarts and restores take the starting map from
    // this copy.
    EXPECT_EQ(std::memcmp(game.level_copy, f.volume.levels[2], 240), 0);

    // The status line: "LEVEL" and the level number 3 in column 7, "SHOTS" and 7 in column 17.
    auto cell_lit = [](int column) {
        int lit = 0;
        // A character is 8 pixels at 2 bits each, so 2 bytes per line. `cga_row_offset` finds each
        // line, as CGA memory keeps even and odd lines in separate banks.
        for (int y = 0; y < 8; ++y) lit += cga_screen[cga_row_offset(y) + 2 * column] | cga_screen[cga_row_offset(y) + 2 * column + 1];
        return lit != 0;
    };
    EXPECT_TRUE(cell_lit(0));
    EXPECT_TRUE(cell_lit(7));
    // The level number has one digit, so the column after it stays dark.
    EXPECT_FALSE(cell_lit(8));
    EXPECT_TRUE(cell_lit(10));
    EXPECT_TRUE(cell_lit(17));
    EXPECT_FALSE(cell_lit(20));
    EXPECT_TRUE(cell_lit(27));
    // Comes before the fixture's destructor frees the volume the font was selected from.
    forget_volume_font();
}

TEST(LevelBuild, AnimatedPiecesShowThreePhases) {
    game_fixture f;
    f.set_level(0, "k");
    f.load();
    build_level(game.things, f.volume, 0);
    // The first call shows the first picture, and the fourth comes round to it again.
    for (int phase : {tile_switch_barrier, tile_switch_barrier + 1, tile_switch_barrier + 2, tile_switch_barrier}) {
        SCOPED_TRACE(phase);
        animate_things(game.things, f.volume);
        EXPECT_TRUE(backdrop_shows(f.volume, phase, 0, 0));
    }
    EXPECT_EQ(game.things.thing_anim, 128);
}

TEST(LevelBuild, ElevatorSwitchStopsAndRestarts) {
    game_fixture f;
    // The switch is in column 3 and is the first entry of `things`, since elevators go into a list
    // of their own.
    f.set_level(0, "EE.v");
    f.load();
    begin_level();
    // Building the level starts both elevators moving down. Giving them different directions shows
    // that each one's own state is remembered over the stop.
    game.things.elevators.entries[0].state = elevator_up;
    game.things.elevators.entries[1].state = elevator_down;
    // The argument is the code the switch has now: the running code stops the elevators, the
    // stopped code starts them again.
    switch_elevators(tile_elevator_switch_running);
    EXPECT_EQ(game.things.elevators.entries[0].state, elevator_stopped);
    EXPECT_EQ(game.things.elevators.entries[1].state, elevator_stopped);
    EXPECT_EQ(game.things.things[0].code, tile_elevator_switch_stopped);
    // The switch changes in three places that must agree: the list of things, the live map and the
    // backdrop, where column 3 is byte column 12.
    EXPECT_EQ(live_map()[3], tile_elevator_switch_stopped);
    EXPECT_TRUE(backdrop_shows(f.volume, tile_elevator_switch_stopped, 12, 0));
    switch_elevators(tile_elevator_switch_stopped);
    // Each elevator goes on in the direction it had before the stop, not in the one the level
    // began with.
    EXPECT_EQ(game.things.elevators.entries[0].state, elevator_up);
    EXPECT_EQ(game.things.elevators.entries[1].state, elevator_down);
    EXPECT_EQ(game.things.things[0].code, tile_elevator_switch_running);
    EXPECT_EQ(live_map()[3], tile_elevator_switch_running);
}

}  // namespace

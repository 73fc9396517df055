// classic_movers_test.cpp -- creatures, the drop, elevators, platforms, boulders and the turret, step by step
#include "game/classic_movers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/classic_machines.h"
#include "game/draw_tags.h"
#include "game/game_fixture.h"
#include "game/level_build.h"
#include "game/tile_codes.h"
#include "picture/smooth_recording.h"
#include "sound/speaker.h"
#include "volume_kit/kit_shapes.h"

namespace {

using tone = std::pair<int, int>;  // (sample of the recording's timeline, Hz; 0 = silence)

// Each test plays one small map. A map character covers 4 byte columns and 8 bank rows, so a C at
// map column 2 of row 2 stands at x 8, y 16. Every expected coordinate below is worked out from
// the map this way.
struct ClassicMovers : testing::Test {
    game_fixture fixture;

    // Walls ('#') are solid colour 3, so every probe that reaches them reads 0xFF and elevators and platforms
    // turn at them; scenery ('=') is solid colour 2, which they pass; the drop spans' end pieces are empty so
    // that a drop does not land on them.
    void start(const char* map) {
        // paint() changes fixture.kit while shape() reads fixture.volume, so the painting has to
        // come before fixture.load(). begin_level() comes last, when the level it begins has been
        // loaded.
        paint(tile_wall, 3);
        paint(tile_ledge, 2);
        paint(tile_drip_span_left, 0);
        paint(tile_drip_span_right, 0);
        fixture.set_level(0, map);
        fixture.load();
        begin_level();
    }
    // Shapes lie one after another in the kit's igs bytes, kit_shape_length apart, so shape n
    // starts at n times that length. All 16 by 16 pixels are overwritten. At two bits a pixel,
    // colour 3 fills a byte to 0xFF, colour 2 to 0xAA and colour 0 to 0x00.
    void paint(int n, int colour) {
        std::uint8_t* shape = fixture.kit.igs.data() + n * kit_shape_length;
        for (int row = 0; row < 16; ++row)
            for (int column = 0; column < 16; ++column) kit_shape_pixel(shape, row, column, colour);
    }
    // The tests compare this pointer with the one noted in a drawn sprite, so they check which
    // picture was used and not merely that its pixels look alike.
    const std::uint8_t* shape(int n) { return picture(fixture.volume, n); }
};

// These accessors return references into the game's own lists, so a test can move a thing or
// change its state before a step. Entries follow the map from left to right and top to bottom. The
// index is not checked and must belong to a thing on the map.
mover& crawler(int i) { return game.things.crawlers.entries[i]; }
mover& flyer(int i) { return game.things.flyers.entries[i]; }
mover& walker(int i) { return game.things.walkers.entries[i]; }
mover& elevator(int i) { return game.things.elevators.entries[i]; }
mover& platform(int i) { return game.things.platforms.entries[i]; }
mover& boulder(int i) { return game.things.boulders.entries[i]; }

// The sprite of this step drawn with `tag`, or null.
const drawn_sprite* sprite_tagged(int tag) {
    // The first match wins, so the position checked is that of the first sprite a step records
    // under the tag.
    for (int i = 0; i < smooth.drawn_sprite_count; ++i)
        if (smooth.drawn_sprites[i].tag == tag) return &smooth.drawn_sprites[i];
    return nullptr;
}

// The tone requests a call makes, laid down on the speaker's timeline instead of waited for.
std::vector<tone> tones_of(const std::function<void()>& call) {
    // The events are copied out before play_sound_recording(0) is called. Tests that don't care
    // about the sound still wrap their calls in this function, so that a new drop or missile
    // doesn't make them wait for its tones.
    begin_sound_recording();
    call();
    std::vector<tone> tones;
    for (int i = 0; i < recorded_event_count(); ++i) tones.emplace_back(recorded_event(i).sample, recorded_event(i).hz);
    play_sound_recording(0);
    return tones;
}

// A tone sequence as the timeline records it: each tone after a wait of `wait_ms`, then silence.
std::vector<tone> sequence(int wait_ms, std::vector<int> hz) {
    // The closing silence has no wait of its own and lands on the same sample as the last tone.
    // With five tones, the tones stand at 1 to 5 times `samples` and the silence at 5 times too.
    int samples = wait_ms * speaker_rate / 1000;
    std::vector<tone> tones;
    for (std::size_t i = 0; i < hz.size(); ++i) tones.emplace_back(static_cast<int>(i + 1) * samples, hz[i]);
    tones.emplace_back(static_cast<int>(hz.size()) * samples, 0);
    return tones;
}

// begin_frame() has to come first: the sprites found after a step are then only those of that
// step, which the check that a dead walker is not drawn depends on.
void step_creatures() {
    begin_frame();
    move_creatures();
}

// One of each kind, far apart: a crawler under a ceiling, a flyer in the open, a walker on a floor.
const char* const three_creatures =
    "....................\n"
    ".###................\n"
    "..C.................\n"
    "....................\n"
    "....................\n"
    "..........F.........\n"
    "....................\n"
    "....................\n"
    "................G...\n"
    "...............###..\n";

// What differs between the three kinds, so that one table can test them all. `entry` is a function
// rather than a reference, since start() loads a new level for each row and the mover must be
// looked up afterwards.
struct kind_row {
    mover& (*entry)(int);
    int tag;
    int first_picture;
    int points;
};
// A creature's tag is its kind's base plus its index, so the base alone finds creature 0. The
// first pictures are four apart, one for each picture in a kind's cycle: the flyer goes 77, 78,
// 79, 80 and back to 77.
const kind_row crawlers{crawler, crawler_tag_base, 73, 500}, flyers{flyer, flyer_tag_base, 77, 500},
    walkers{walker, walker_tag_base, 81, 250};

// Crawler and flyer are stepped together for eight steps, long enough for the flyer's pictures to
// come round to the first again and for both clocks to fall on the same step, the sixth.
TEST_F(ClassicMovers, KindsKeepTheirOwnClocksAndPictures) {
    start(three_creatures);
    game.player.x = 76;  // far from all three
    struct row {
        int crawler_x, crawler_picture, flyer_x, flyer_picture;
    } rows[] = {
        // crawlers move every third step, flyers every second; the picture turns with each move
        {8, 73, 40, 77}, {8, 73, 41, 78}, {9, 74, 41, 78}, {9, 74, 42, 79},
        {9, 74, 42, 79}, {10, 75, 43, 80}, {10, 75, 43, 80}, {10, 75, 44, 77},
    };
    int n = 0;
    for (const row& r : rows) {
        SCOPED_TRACE("step " + std::to_string(++n));
        step_creatures();
        EXPECT_EQ(crawler(0).x, r.crawler_x);
        EXPECT_EQ(flyer(0).x, r.flyer_x);
        const drawn_sprite* c = sprite_tagged(crawlers.tag);
        const drawn_sprite* f = sprite_tagged(flyers.tag);
        ASSERT_TRUE(c && f);
        // The picture turns before the drawing and the place changes after it. In step 3 the
        // crawler is drawn with picture 74 but still at column 8, although its x is 9 when the
        // step ends.
        EXPECT_EQ(c->shape, shape(r.crawler_picture));
        EXPECT_EQ(f->shape, shape(r.flyer_picture));
        // drawn where it stood before this step's move
        EXPECT_EQ(c->byte_column, n % 3 == 0 ? r.crawler_x - 1 : r.crawler_x);
        EXPECT_EQ(c->bank_row, 16);
        ASSERT_NE(sprite_tagged(walkers.tag), nullptr);
    }
    EXPECT_FALSE(game.player.hit);
}

// Each kind is tried on the last distance that kills and the first that doesn't. A shot kills a
// crawler less than 3 columns and 5 rows away, and a flyer or walker less than 4 columns and 7
// rows away.
TEST_F(ClassicMovers, ShotKillsOnlyStrictlyInsideTheKindsReach) {
    struct row {
        const kind_row& kind;
        int dx, dy;
        bool kills;
    } rows[] = {
        {crawlers, 2, 4, true},  {crawlers, -2, -4, true}, {crawlers, 2, 5, false}, {crawlers, 3, 0, false},
        {flyers, 3, 6, true},    {flyers, -3, -6, true},   {flyers, 4, 0, false},   {flyers, 0, 7, false},
        {walkers, 3, 6, true},   {walkers, -3, 0, true},   {walkers, -4, 0, false}, {walkers, 0, -7, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.kind.first_picture) + " shot at " + std::to_string(r.dx) + ", " +
                     std::to_string(r.dy));
        // Starting afresh for each row gives a living target, fresh clocks and a score of 0, so
        // the score checked below is that of a single kill.
        start(three_creatures);
        game.player.x = 76;
        // The reference is taken after start(), so that it names the creature of the level just
        // loaded.
        mover& target = r.kind.entry(0);
        game.shot.active = true;
        game.shot.x = static_cast<std::uint8_t>(target.x + r.dx);
        game.shot.y = static_cast<std::uint8_t>(target.y + r.dy);
        step_creatures();  // the first step of fresh clocks moves nobody
        // A miss must leave both sides untouched: the creature goes on to the right, the shot
        // flies on and nothing is scored.
        EXPECT_EQ(target.state, r.kills ? creature_dead : moving_right);
        EXPECT_EQ(game.shot.active, !r.kills);
        EXPECT_EQ(game.progress.score, r.kills ? r.kind.points : 0);
        EXPECT_FALSE(game.player.hit);
    }
}

// Distances are again strict. Crawlers and flyers reach less than 3 columns and less than 8 rows
// plus the slack, so with slack 5 a player 12 rows off dies and one 13 rows off lives. The slack
// doesn't widen the columns. A walker reaches less than 2 columns and 8 rows.
TEST_F(ClassicMovers, CreaturesKillThePlayerWithinReachAndSlack) {
    struct row {
        const kind_row& kind;
        int dx, dy, slack;
        bool kills;
    } rows[] = {
        {crawlers, 2, 7, 0, true},   {crawlers, -2, -7, 0, true}, {crawlers, 3, 0, 0, false},
        {crawlers, 0, 8, 0, false},  {crawlers, 0, 12, 5, true},  {crawlers, 0, 13, 5, false},
        {flyers, 2, -12, 5, true},   {flyers, 0, 8, 0, false},    {flyers, -3, 0, 5, false},
        {walkers, 1, 7, 0, true},    {walkers, -1, -7, 0, true},  {walkers, 2, 0, 0, false},
        {walkers, 0, 8, 5, false},   // a walker's reach does not grow after a jump
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.kind.first_picture) + " player at " + std::to_string(r.dx) + ", " +
                     std::to_string(r.dy) + " slack " + std::to_string(r.slack));
        start(three_creatures);
        mover& target = r.kind.entry(0);
        game.player.x = target.x + r.dx;
        game.player.y = target.y + r.dy;
        game.player.hit_slack = r.slack;
        step_creatures();
        EXPECT_EQ(game.player.hit, r.kills);
        if (r.kills) {
            // The place of death is noted as the player's own position, not the creature's.
            EXPECT_EQ(game.player.death_x, game.player.x);
            EXPECT_EQ(game.player.death_y, game.player.y);
        }
    }
}

TEST_F(ClassicMovers, WalkerTurnsAtTheFloorsEndAndSparesWhatItMeetsThere) {
    start("....................\n"
          "....................\n"
          "....................\n"
          "....................\n"
          "...G................\n"
          "..###...............\n");  // the floor covers byte columns 8-19
    // Set three columns on from its map place at 12, so that few steps are needed. The right probe
    // looks at x + 3: from 16 it sees column 19, the floor's last, and from 17 it sees column 20,
    // where there is none.
    walker(0).x = 15;
    struct row {
        int player_and_shot_x;  // both put on the walker's row at this column before the step; -1: none
        int x;
        std::uint8_t state;
        bool hit, shot_flies;
        const char* why;
    } rows[] = {
        {-1, 15, moving_right, false, false, "probes, but its clock does not let it move"},
        {-1, 16, moving_right, false, false, "moves"},
        {-1, 16, moving_right, false, false, "waits"},
        {-1, 17, moving_right, false, false, "its right probe still saw floor at column 19"},
        {17, 17, moving_left, false, true, "floor ends under its right edge: turns in place, no tests"},
        {17, 16, creature_dead, true, false, "walks back, is shot, and still kills the player"},
        {-1, 16, creature_dead, false, false, "stays dead and is no longer drawn"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        // Cleared before each step, so that `hit` tells what this step did and not what an earlier
        // one left behind.
        game.player.hit = false;
        // Column 60 is far beyond the walker's reach and stands for a player who takes no part in
        // the step.
        game.player.x = r.player_and_shot_x < 0 ? 60 : r.player_and_shot_x;
        game.player.y = 32;
        game.shot.active = r.player_and_shot_x >= 0;
        // A column of -1 turns into 255 in the cast, which has no effect because the shot is
        // inactive in those rows.
        game.shot.x = static_cast<std::uint8_t>(r.player_and_shot_x);
        game.shot.y = 32;
        step_creatures();
        EXPECT_EQ(walker(0).x, r.x);
        EXPECT_EQ(walker(0).state, r.state);
        EXPECT_EQ(game.player.hit, r.hit);
        EXPECT_EQ(game.shot.active, r.shot_flies);
    }
    EXPECT_EQ(sprite_tagged(walkers.tag), nullptr);
    // The kill is paid once, although the walker goes through another step dead.
    EXPECT_EQ(game.progress.score, 250);
}

TEST_F(ClassicMovers, FlyersTurnAtTheScreensEdges) {
    start("....................\n"
          "....................\n"
          "....................\n"
          "....................\n"
          "....................\n"
          "F.........F........F\n");
    // The outer two start at the edges and head outwards, at x 0 and at x 76, the last column
    // where a shape 4 bytes wide fits in 80. The middle one, which has room ahead, shows that a
    // flyer in the open keeps its course.
    flyer(0).state = moving_left;  // at column 0
    game.player.x = 40;
    // The flyers are at y 40, so a player at the top is out of their reach even with one straight
    // below.
    game.player.y = 0;
    struct row {
        int x0;
        std::uint8_t state0;
        int x1;
        int x2;
        std::uint8_t state2;
    } rows[] = {
        // the turns come in the first step, which is not a moving one
        {0, moving_right, 40, 76, moving_left},
        {1, moving_right, 41, 75, moving_left},
        {1, moving_right, 41, 75, moving_left},
        {2, moving_right, 42, 74, moving_left},
    };
    int n = 0;
    for (const row& r : rows) {
        SCOPED_TRACE("step " + std::to_string(++n));
        step_creatures();
        EXPECT_EQ(flyer(0).x, r.x0);
        EXPECT_EQ(flyer(0).state, r.state0);
        EXPECT_EQ(flyer(1).x, r.x1);
        EXPECT_EQ(flyer(2).x, r.x2);
        EXPECT_EQ(flyer(2).state, r.state2);
    }
    EXPECT_NE(sprite_tagged(flyers.tag + 2), nullptr) << "flyer i is drawn with the flyers' tag base + i";
}

// A wide span above a floor and, below it, a span of width 0 (a 25 straight under its 24).
const char* const two_spans =
    "....................\n"
    "..<...>.............\n"
    "..........<.........\n"
    "..........>.........\n"
    "....................\n"
    "....................\n"
    "####################\n";

// The order of the two random numbers matters, since swapping them would put drops elsewhere from
// the same seed. The place is taken modulo the width plus one, so both ends of the span can be
// hit.
TEST_F(ClassicMovers, ANewDropPicksItsSpanFirstThenItsPlace) {
    start(two_spans);
    ASSERT_EQ(game.things.drip_span_count, 2);
    game.random_seed = 1;  // the generator's first numbers are 346, 130, 10982
    begin_frame();
    std::vector<tone> tones = tones_of(move_drop);
    EXPECT_TRUE(game.drop.active);
    // span 346 mod 2 = 0 (width 16 from column 8), then column 130 mod 17 + 8; the other order gives 14
    EXPECT_EQ(game.drop.x, 19);
    EXPECT_EQ(game.drop.y, 8);
    // Drawing the third number here proves that the drop took two, no more and no fewer.
    EXPECT_EQ(next_random(), 10982) << "exactly two numbers were drawn";
    EXPECT_EQ(smooth.drawn_sprite_count, 0) << "a new drop shows from the next step on";
    EXPECT_EQ(tones, sequence(8, {800, 1000, 1200, 1400, 1600}));

    // It falls one bank row a step and ends when the floor is two rows under it.
    game.player.x = 60;
    int steps = 0;
    // The limit of 100 steps makes a drop that never lands fail the test instead of hanging it.
    while (game.drop.active && steps < 100) {
        begin_frame();
        // Read before the call, because the drop is drawn where it stood and falls afterwards.
        // That is also why the last drawing is at row 40 while y ends at 41.
        int y = game.drop.y;
        move_drop();
        ++steps;
        const drawn_sprite* drop = sprite_tagged(drop_tag);
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->shape, shape(38));
        EXPECT_EQ(drop->bank_row, y);
        EXPECT_EQ(drop->byte_column, 19);
    }
    EXPECT_EQ(steps, 33) << "drawn at rows 8 to 40; at 40 its probes reach the floor at row 48";
    EXPECT_EQ(game.drop.y, 41);
}

// With a width of 0 the place is a random number modulo 1, which is 0 whatever the number, so each
// drop starts at column 40. Three drops are made to try different numbers.
TEST_F(ClassicMovers, ASpanOfWidthZeroDropsAtItsLeftEnd) {
    start("....................\n"
          "....................\n"
          "..........<.........\n"
          "..........>.........\n");
    ASSERT_EQ(game.things.drip_span_count, 1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("drop " + std::to_string(i));
        // Ending the drop by hand makes the next move_drop() start a new one at once.
        game.drop.active = false;
        tones_of(move_drop);
        EXPECT_EQ(game.drop.x, 40);
        EXPECT_EQ(game.drop.y, 16);
    }
}

// The reach is less than 2 columns and less than 8 rows plus the slack: with slack 5, 12 rows
// kills and 13 doesn't. The drop is placed where it would also end on the floor, which shows that
// the player is tested before the floor.
TEST_F(ClassicMovers, DropKillsWithinOneColumnAndFallsOnThroughThePlayer) {
    struct row {
        int dx, dy, slack;  // from the drop after its fall
        bool kills;
    } rows[] = {
        {1, 7, 0, true}, {-1, -7, 0, true}, {2, 0, 0, false}, {0, 8, 0, false}, {0, 12, 5, true}, {0, 13, 5, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.dx) + ", " + std::to_string(r.dy) + " slack " + std::to_string(r.slack));
        start(two_spans);
        game.drop.active = true;
        game.drop.x = 21;
        game.drop.y = 40;  // its probes see the floor in this step
        game.player.x = 21 + r.dx;
        // Counted from row 41, since the drop falls from 40 before it is measured against the
        // player.
        game.player.y = 41 + r.dy;
        game.player.hit_slack = r.slack;
        begin_frame();
        move_drop();
        EXPECT_EQ(game.player.hit, r.kills);
        EXPECT_EQ(game.drop.active, r.kills) << "a drop that kills is not stopped by the floor in that step";
        EXPECT_EQ(game.drop.y, 41);
    }
}

// Turning uses up a moving step. The elevator rises to row 7 in step 2, only changes direction in
// step 4 and comes down to row 8 in step 6.
TEST_F(ClassicMovers, ElevatorGoingUpTurnsBelowTheTopOfThePlayArea) {
    start("....................\n"
          "..E.................\n");
    ASSERT_EQ(elevator(0).state, elevator_up) << "a level without a switch starts its elevators going up";
    struct row {
        int y;
        std::uint8_t state;
    } rows[] = {
        // it moves on every second step; from row 7 it turns instead of going higher
        {8, elevator_up},   {7, elevator_up},   {7, elevator_up},
        {7, elevator_down}, {7, elevator_down}, {8, elevator_down},
    };
    int n = 0;
    for (const row& r : rows) {
        SCOPED_TRACE("step " + std::to_string(++n));
        begin_frame();
        move_elevators();
        EXPECT_EQ(elevator(0).y, r.y);
        EXPECT_EQ(elevator(0).state, r.state);
    }
}

TEST_F(ClassicMovers, ElevatorsTurnOnlyAtColourThreeBytes) {
    start("............#.......\n"
          "..E.................\n"
          "....................\n"
          "............E.......\n"
          "....................\n"
          "............=.......\n"
          "....................\n"
          "....................\n"
          "............#.......\n");
    // The first elevator is stopped to check that a stopped one doesn't drift while the other
    // travels.
    elevator(0).state = elevator_stopped;
    elevator(1).state = elevator_down;
    std::vector<std::pair<int, int>> turns;  // (y, new state)
    // The three turns take 29, 32 and 32 moves and a moving step for each turn, 96 in all. At one
    // every second step that is 192 steps, so 400 is ample and still ends the loop if a turn never
    // comes.
    for (int n = 0; n < 400 && turns.size() < 3; ++n) {
        std::uint8_t before = elevator(1).state;
        begin_frame();
        move_elevators();
        if (elevator(1).state != before) turns.emplace_back(elevator(1).y, elevator(1).state);
    }
    // Down through the colour-2 block until 11 rows under its top reach the wall at row 64; up through the
    // block again until 14 rows above its top reach the wall in rows 0-7.
    std::vector<std::pair<int, int>> expected{{53, elevator_up}, {21, elevator_down}, {53, elevator_up}};
    EXPECT_EQ(turns, expected);
    EXPECT_EQ(elevator(0).y, 8) << "a stopped elevator stays";
    const drawn_sprite* second = sprite_tagged(elevator_tag_base + 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->shape, shape(tile_elevator));
    EXPECT_EQ(second->byte_column, 48);
}

// A rider's top is exactly 8 rows above the platform's, with at most 2 columns between them. One
// row up or down, or a third column, and the platform leaves without the player.
TEST_F(ClassicMovers, PlatformCarriesOnlyAPlayerStandingOnIt) {
    const char* map = "....................\n"
                      "....................\n"
                      "....................\n"
                      "....................\n"
                      "....................\n"
                      "....................\n"
                      "........P...........\n";  // x 32, y 48
    struct row {
        std::uint8_t state;
        int dx, dy;  // the player's top-left from the platform's, before the step
        bool blocked;
        int player_moves;
        const char* why;
    } rows[] = {
        {moving_right, 0, -8, false, 1, "standing on it"},
        {moving_right, 2, -8, false, 1, "2 columns off"},
        {moving_right, -2, -8, false, 1, "2 columns off to the left"},
        {moving_left, 0, -8, false, -1, "carried left"},
        {moving_right, 3, -8, false, 0, "3 columns off"},
        {moving_right, 0, -7, false, 0, "sunk a row into it"},
        {moving_right, 0, -9, false, 0, "a row above it"},
        {moving_right, 0, -8, true, 0, "something at the rider's right edge holds the rider back"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        start(map);
        platform(0).state = r.state;
        // Platforms act on every third step, and two are already counted here.
        game.clocks.platform = 2;  // moves in this step
        game.player.x = 32 + r.dx;
        game.player.y = 48 + r.dy;
        begin_frame();
        // Written after begin_frame(), so that the byte is on the page when move_platforms()
        // looks. The page has 80 bytes to a row. For a player at 32, 40 this is row 45, column 35,
        // the last column the player covers.
        if (r.blocked) frame_page[(game.player.y + 5) * 80 + game.player.x + 3] = 0x40;
        move_platforms();
        // The platform moves even when its rider is held back.
        EXPECT_EQ(platform(0).x, r.state == moving_right ? 33 : 31);
        EXPECT_EQ(game.player.x, 32 + r.dx + r.player_moves);
    }
}

TEST_F(ClassicMovers, PlatformTurnsAtColourThreeBytesOnEveryThirdStep) {
    start("....................\n"
          "....................\n"
          "....................\n"
          "....................\n"
          "....................\n"
          "....................\n"
          "..#.P..#............\n");  // walls at byte columns 8-11 and 28-31
    std::vector<std::pair<int, int>> turns;  // (x, new state)
    int moves = 0, steps = 0;
    while (turns.size() < 3 && steps < 200) {
        std::uint8_t state = platform(0).state;
        int x = platform(0).x;
        begin_frame();
        move_platforms();
        ++steps;
        if (platform(0).state != state) turns.emplace_back(platform(0).x, platform(0).state);
        if (platform(0).x != x) ++moves;
    }
    // It turns when the byte just beside it belongs to a wall: at x 24 the next column is 28, and
    // at x 12 the one before is 11.
    std::vector<std::pair<int, int>> expected{{24, moving_left}, {12, moving_right}, {24, moving_left}};
    EXPECT_EQ(turns, expected);
    // The moves are 8 from 16 to 24, then 12 and 12, so 32 moves and 3 turns make 105 steps.
    EXPECT_EQ(steps, 3 * (moves + 3)) << "a move or a turn on every third step";
}

TEST_F(ClassicMovers, BouldersRollOffTheEdgeThatHasNoFloor) {
    start("....................\n"
          "....................\n"
          "....................\n"
          "....................\n"
          "....O.........O.....\n"
          ".....#.......#......\n");  // walls at byte columns 20-23 and 52-55
    // At 17 the boulder covers columns 17 to 20 and only column 20 has floor beneath, so it rolls
    // left. The other covers 55 to 58, rests on 55 alone and rolls right. Each then falls a row in
    // the same step.
    boulder(0).x = 17;               // floor under its right edge only
    boulder(1).x = 55;               // floor under its left edge only
    struct row {
        int x0, y0, x1, y1;
        std::vector<tone> tones;
    } rows[] = {
        {16, 33, 56, 33, {{0, 1300}, {0, 0}, {0, 1300}, {0, 0}}},
        {16, 34, 56, 34, {}},  // falling is silent
        {16, 35, 56, 35, {}},
    };
    int n = 0;
    for (const row& r : rows) {
        SCOPED_TRACE("step " + std::to_string(++n));
        begin_frame();
        predraw_boulders();
        std::vector<tone> tones = tones_of(move_boulders);
        EXPECT_EQ(boulder(0).x, r.x0);
        EXPECT_EQ(boulder(0).y, r.y0);
        EXPECT_EQ(boulder(1).x, r.x1);
        EXPECT_EQ(boulder(1).y, r.y1);
        EXPECT_EQ(tones, r.tones);
        // Unlike a creature moving in this step, a boulder is recorded at the place it has after
        // its move.
        const drawn_sprite* last = sprite_tagged(boulder_tag_base + 1);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->shape, shape(tile_boulder));
        EXPECT_EQ(last->byte_column, r.x1);
        EXPECT_EQ(last->bank_row, r.y1);
    }
    game.sound_on = false;
    begin_frame();
    predraw_boulders();
    // Put back on the edge so that it rolls once more. The one silence expected comes from this
    // roll, since the other boulder is still falling and makes no sound.
    boulder(0).x = 17;
    std::vector<tone> silent{{0, 0}};
    EXPECT_EQ(tones_of(move_boulders), silent) << "with the sound off only the silence is requested";
}

// The two bytes are set by hand, so each row tests one pair of values. A byte that pushes does so
// only when the other side is empty: 0x80 on the left moves the boulder right, but not with 0x40
// on the right, although 0x40 alone pushes nothing.
TEST_F(ClassicMovers, BoulderIsPushedByWhatItsSideProbesSee) {
    struct row {
        int x;
        std::uint8_t left, right;  // half way down, just beside it
        int moved_x;
        bool clicks;
    } rows[] = {
        {16, 0x00, 0x0B, 15, true}, {16, 0x00, 0x02, 15, true}, {16, 0x00, 0xFF, 15, true},
        {16, 0x80, 0xFF, 16, false},  // pressed from both sides
        {16, 0x80, 0x00, 17, true}, {16, 0xE0, 0x00, 17, true}, {16, 0xFF, 0x00, 17, true},
        {16, 0x80, 0x40, 16, false}, {16, 0x40, 0x00, 16, false}, {16, 0x00, 0x0C, 16, false},
        {0, 0x00, 0xFF, 0, true},     // at the left edge it clicks in place
        {76, 0x80, 0x00, 76, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE("x " + std::to_string(r.x) + " beside " + std::to_string(r.left) + ", " +
                     std::to_string(r.right));
        start("....................\n"
              "....................\n"
              "....................\n"
              "....................\n"
              "....O...............\n"
              "####################\n");
        boulder(0).x = static_cast<std::uint8_t>(r.x);
        begin_frame();
        predraw_boulders();
        // The probes look 4 rows below the boulder's top at 32, in the column before it and the
        // column after its 4. At x 0 and x 76 one of these bytes falls into the neighbouring row
        // of the page, and the table keeps that one 0x00.
        frame_page[36 * 80 + r.x - 1] = r.left;
        frame_page[36 * 80 + r.x + 4] = r.right;
        std::vector<tone> tones = tones_of(move_boulders);
        EXPECT_EQ(boulder(0).x, r.moved_x);
        EXPECT_EQ(boulder(0).y, 32);
        // A click is two requests, the tone and the silence after it.
        EXPECT_EQ(tones.size(), r.clicks ? 2u : 0u);
    }
}

// Both break when less than 4 columns and 8 rows from the boulder. They are put at the same spot
// so that one call shows the same limits for both.
TEST_F(ClassicMovers, ShotAndMissileBreakOnABoulder) {
    struct row {
        int dx, dy;
        bool stops;
    } rows[] = {{3, 7, true}, {-3, -7, true}, {4, 0, false}, {0, 8, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.dx) + ", " + std::to_string(r.dy));
        start("....................\n"
              "....................\n"
              "....................\n"
              "....................\n"
              "....O...............\n"
              "####################\n");
        game.shot.active = true;
        game.shot.x = static_cast<std::uint8_t>(16 + r.dx);
        game.shot.y = static_cast<std::uint8_t>(32 + r.dy);
        game.missile.active = true;
        game.missile.x = static_cast<std::uint8_t>(16 + r.dx);
        // The missile has no row of its own. It flies in the turret's, so its distance from the
        // boulder is set here.
        game.things.turret_y = 32 + r.dy;
        begin_frame();
        predraw_boulders();
        move_boulders();
        EXPECT_EQ(game.shot.active, !r.stops);
        EXPECT_EQ(game.missile.active, !r.stops);
    }
}

// The turret fires towards a player less than 7 rows from its own row, but the missile kills only
// within 3 rows. A player 6 rows off therefore draws fire and lets the missile fly on to whatever
// ends it.
TEST_F(ClassicMovers, MissileFliesUntilAWallTheEdgeOrThePlayer) {
    struct row {
        int player_x, player_dy;
        int wall_column;  // -1: none in the turret's row
        int last_x;       // where the missile ends; -1: the turret does not fire
        bool kills;
        const char* why;
    } rows[] = {
        {30, 6, 12, 47, false, "to the right, ends when the second byte of the pair ahead is the wall's"},
        {30, 6, -1, 78, false, "to the right, ends at column 78"},
        {2, 6, -1, 0, false, "to the left, ends at column 0"},
        {2, 6, 2, 11, false, "to the left, ends on the wall's last byte"},
        {30, 3, -1, 28, true, "meets the player 3 rows off"},
        {30, -4, -1, 78, false, "passes over a player 4 rows off"},
        {30, 7, -1, -1, false, "a player 7 rows off is out of its sight"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        std::string line = ".....T..............\n";  // the turret at x 20, y 40
        // wall_column counts map characters: 12 puts the wall at byte columns 48 to 51, so the
        // missile ends at 47.
        if (r.wall_column >= 0) line[r.wall_column] = '#';
        std::string map = ".\n.\n.\n.\n.\n" + line;  // five empty rows above (blank lines would be skipped)
        start(map.c_str());
        game.player.x = r.player_x;
        game.player.y = 40 + r.player_dy;
        begin_frame();
        std::vector<tone> tones = tones_of(move_turret);
        if (r.last_x < 0) {
            EXPECT_FALSE(game.missile.active);
            EXPECT_TRUE(tones.empty());
            continue;
        }
        EXPECT_TRUE(game.missile.active);
        int dir = r.player_x > 20 ? 1 : -1;
        // A new missile starts 3 columns from the turret on the player's side, at 23 or 17.
        EXPECT_EQ(game.missile.x, 20 + 3 * dir);
        EXPECT_EQ(smooth.drawn_sprite_count, 0) << "a new missile shows from the next step on";
        EXPECT_EQ(tones, sequence(6, {1200, 1350, 900, 850, 300, 650}));

        int steps = 0;
        while (game.missile.active && steps < 100) {
            int x = game.missile.x;
            begin_frame();
            move_turret();
            ++steps;
            const drawn_sprite* missile = sprite_tagged(missile_tag);
            ASSERT_NE(missile, nullptr);
            EXPECT_EQ(missile->shape, shape(42));
            EXPECT_EQ(missile->bank_row, 40);
            EXPECT_EQ(missile->byte_column, dir > 0 ? x : x - 1) << "drawn before a move right, after one left";
        }
        EXPECT_EQ(game.missile.x, r.last_x);
        // Every step moves the missile one column, the step that ends it included. From 23 to the
        // wall at 48 it takes 24 steps and ends at 47.
        EXPECT_EQ(steps, std::abs(r.last_x - (20 + 3 * dir)));
        EXPECT_EQ(game.player.hit, r.kills);
    }
}

TEST_F(ClassicMovers, MissileEndsAtABoulderInItsRow) {
    start("....................\n"
          "....................\n"
          "....................\n"
          "....................\n"
          "....................\n"
          ".....T....O.........\n"
          "####################\n");
    game.player.x = 76;
    // 6 rows below the turret's row, the player is seen and fired at but is too low for the
    // missile to hit.
    game.player.y = 46;
    int last_x = -1;
    for (int n = 0; n < 40; ++n) {
        begin_frame();
        predraw_boulders();
        // The position and flight are noted before move_boulders(), so that last_x is set only
        // when the boulder ends the missile and not when move_turret() does.
        int x = game.missile.x;
        bool flying = game.missile.active;
        move_boulders();
        if (flying && !game.missile.active) {
            last_x = x;
            break;
        }
        // The turret moves after the boulders, so a missile that comes within reach here is
        // stopped in the next round. It starts at 23 in the first round, gets to 37 in the 15th
        // and is stopped in the 16th, well inside the 40 allowed.
        tones_of(move_turret);
    }
    EXPECT_EQ(last_x, 37) << "the boulder at column 40 stops a missile 3 columns from it";
    // The missile breaks on the boulder without pushing it.
    EXPECT_EQ(boulder(0).x, 40);
}

}  // namespace

// classic_step_test.cpp -- the player under the classic rules, step by step on small kit levels
#include "game/classic_step.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/draw_tags.h"
#include "game/game_state.h"
#include "game/level_build.h"
#include "game/tile_codes.h"
#include "input/dos_keyboard.h"
#include "picture/shape_fixtures.h"
#include "picture/smooth_recording.h"
#include "sound/speaker.h"
#include "support/test_files.h"
#include "volume/volume_image.h"
#include "volume_kit/kit_level_text.h"
#include "volume_kit/kit_shapes.h"
#include "volume_kit/volume_kit.h"

namespace {

// Keys held during a step.
enum held : unsigned { none = 0, left = 1, right = 2, jump = 4, fire = 8 };

constexpr int marker_hz = 5000;  // sounding before a step; a walking click ends in silence

// Each test writes a small volume to a temporary folder, loads it back through load_volume_image
// and drives classic_step() on the global game state. Results are then read from globals too: game
// for the rules, smooth for the list of draws, frame_page for the composed picture.
class ClassicStep : public ::testing::Test {
public:
    temp_folder folder;
    // game.volume points at this record, so it has to stay loaded for as long as a test steps the
    // game.
    volume_image record;

    // The game, the keys and the speaker are globals that outlive the fixture. They are reset here
    // so that no pointer to the freed record and no sounding tone reaches the next test.
    void TearDown() override {
        free_volume_image(record);
        game = {};
        dos_keys = {};
        speaker_off();
    }

    // Plays level 1 of a kit volume whose map has `rows` as its bottom rows. The wall (picture 1) is solid
    // colour 1, so every probe that lands in a wall sees it.
    void start(const char* rows) {
        std::string text;
        int count = 0;
        // Line feeds are counted to find how many blank rows to put on top, which pushes the given
        // rows to the bottom. A map cell is 4 bytes wide and 8 bank rows high, so '@' in the
        // second row from the bottom gives y 80, in the third y 72, and two columns in gives x 8.
        for (const char* c = rows; *c; ++c) count += *c == '\n';
        text += '\n';  // the map reader skips one line feed at the very start
        for (int i = count; i < map_rows; ++i) text += '\n';
        text += rows;

        kit_volume volume = make_kit_volume(1);
        volume.packed = false;
        std::string error;
        ASSERT_EQ(kit_level_from_text(text.c_str(), volume.levels[0], error), 0) << error;
        // Shapes lie one after another, kit_shape_length bytes apart, so the picture number times
        // that length finds the wall. It is painted before the volume is written, because the game
        // sees only what is loaded back from the files.
        std::uint8_t* wall = volume.igs.data() + tile_wall * kit_shape_length;
        for (int row = 0; row < 16; ++row)
            for (int column = 0; column < 16; ++column) kit_shape_pixel(wall, row, column, 1);
        ASSERT_EQ(write_kit_volume(volume, folder.path, error), 0) << error;
        char load_error[load_error_capacity] = "";
        std::string path = folder / kit_file_name(1, "EXE");
        ASSERT_EQ(load_volume_image(record, path.c_str(), load_error, sizeof load_error), 0) << load_error;

        // Some tests call start() several times, so the pictures and globals left by the previous
        // level are cleared before begin_level() builds on the new record. The level number counts
        // from 0.
        reset_pictures();
        game = {};
        dos_keys = {};
        speaker_off();
        game.volume = &record;
        game.progress.level = 0;
        begin_level();
    }

    // One step with the keys held; true when the walking click (or any effect ending in silence) sounded.
    bool step(unsigned keys, int* result = nullptr) {
        game.keys.left = (keys & left) != 0;
        game.keys.right = (keys & right) != 0;
        game.keys.jump = (keys & jump) != 0;
        game.keys.fire = (keys & fire) != 0;
        // The marker makes silence detectable. If the step makes no sound the speaker still runs
        // at 5000 Hz and the result is false; if an effect sounded and switched the speaker off,
        // the live frequency is 0 and the result is true.
        speaker_tone(marker_hz);
        int r = classic_step();
        if (result) *result = r;
        return speaker_live_frequency() == 0;
    }

    const std::uint8_t* picture_n(int n) const { return picture(record, n); }
};

// The masked draw of this step with the tag, or null.
const drawn_sprite* drawn(int tag) {
    // The first match wins. The pointer goes into the global recording, so it describes the latest
    // step and should be used before the next one.
    for (int i = 0; i < smooth.drawn_sprite_count; ++i)
        if (smooth.drawn_sprites[i].tag == tag) return &smooth.drawn_sprites[i];
    return nullptr;
}

// frame_page shows the opaque shape's data at (a, b).
bool page_shows(const std::uint8_t* shape, int a, int b) {
    // CGA memory keeps even and odd scan lines in two banks, so a 16 by 16 shape is checked as two
    // halves of 8 rows, 4 bytes each. Row a counts within a bank: (80, 4) starts at byte 80 * 80 +
    // 4 = 6404. In the shape, the compared bytes are the odd ones of each pair.
    for (int half = 0; half < 2; ++half)
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 4; ++k)
                if (frame_page[a * 80 + b + half * cga_bank_offset + r * 80 + k] !=
                    shape[half * shape_bank_half + 8 * r + 2 * k + 1])
                    return false;
    return true;
}

// The player starts at x 0, y 80. Twenty wall cells of 4 bytes make a floor across all 80 bytes of
// the screen.
const char* const flat_floor =
    "@\n"
    "####################\n";

// One step of a walk: the keys going in, then the state expected after it.
struct walk_row {
    unsigned keys;
    int x;
    int frame;  // also the picture drawn for the player
    bool facing_left;
    bool click;
    const char* why;
};

// Rows build on each other, since the game state carries over from step to step; the first failing
// row is the one to look at. The fixed bank row 80 means the map must have its floor in the bottom
// row and the player standing on it.
void expect_walk(ClassicStep& fixture, const walk_row* rows, int count) {
    for (int i = 0; i < count; ++i) {
        const walk_row& row = rows[i];
        SCOPED_TRACE(testing::Message() << "step " << i + 1 << ": " << row.why);
        bool clicked = fixture.step(row.keys);
        EXPECT_EQ(game.player.x, row.x);
        EXPECT_EQ(game.player.frame, row.frame);
        EXPECT_EQ(game.player.facing_left, row.facing_left);
        EXPECT_EQ(clicked, row.click);
        const drawn_sprite* player = drawn(player_tag);
        // A fatal check here leaves the helper, so the reads through the pointer below are not
        // reached when the player was not drawn.
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->shape, picture(*game.volume, row.frame));
        EXPECT_EQ(player->byte_column, row.x);
        EXPECT_EQ(player->bank_row, 80);
    }
}

// The three-step rhythm runs from the start of the level and also counts steps without keys. The
// landing uses the first third, so the pauses fall on steps 3, 6 and 9. The click depends on the x
// being left: 1, 2 and 4 click, 0 and 3 are silent.
TEST_F(ClassicStep, WalkingRightMovesTwoBytesInThreeStepsAndClicksBetweenThirds) {
    start(flat_floor);
    static const walk_row rows[] = {
        // keys  x  frame left  click
        {none,   0, 31, false, false, "a fresh game starts in the air (jumping picture), lands"},
        {right,  1, 27, false, false, "leaves x 0, a multiple of 3: no click; 32 cycles to 27"},
        {right,  1, 27, false, false, "one step in three stands still"},
        {right,  2, 28, false, true, "leaves x 1"},
        {right,  3, 29, false, true, "leaves x 2"},
        {right,  3, 29, false, false, "pause"},
        {right,  4, 27, false, false, "leaves x 3 silently; picture 30 cycles back to 27"},
        {right,  5, 28, false, true, "leaves x 4"},
        {right,  5, 28, false, false, "pause"},
        {none,   5, 28, false, false, "nothing held"},
        {left | right, 5, 28, false, false, "both held: no move"},
    };
    expect_walk(*this, rows, static_cast<int>(std::size(rows)));
    EXPECT_TRUE(game.player.on_ground);
    EXPECT_EQ(game.player.y, 80);
}

// A turn uses up a walking step and follows the same click rule with x unchanged: 8 and 5 are not
// multiples of 3, so both turns click. Pauses again fall on steps 3, 6 and 9.
TEST_F(ClassicStep, ATurnTakesThePlaceOfAMove) {
    start(
        "..@\n"
        "####################\n");
    static const walk_row rows[] = {
        {none,   8, 31, false, false, "lands"},
        {left,   8, 32, true, true, "turns left (the click of x 8 first), no move"},
        {left,   8, 32, true, false, "pause"},
        {left,   7, 33, true, true, "the next walking step moves"},
        {left,   6, 34, true, true, "leaves x 7"},
        {left,   6, 34, true, false, "pause"},
        {left,   5, 35, true, false, "leaves x 6 silently"},
        {right,  5, 26, false, true, "turns right, no move"},
        {right,  5, 26, false, false, "pause"},
        {right,  6, 27, false, true, "moves right"},
    };
    expect_walk(*this, rows, static_cast<int>(std::size(rows)));
}

// The free-way flags report what the side probes saw, not whether a move is possible. At x 76 and
// x 0 the screen limit stops the player while the flag stays true.
TEST_F(ClassicStep, SideProbesStopTheWalkAtWallsButNotAtPiecesThatMeanSomething) {
    struct side_case {
        const char* map;
        unsigned keys;
        int x;
        bool way_free;
        const char* why;
    } cases[] = {
        {"@.#\n####################\n", right, 5, false, "the wall's left edge under byte 3 of the player"},
        {"@.w\n####################\n", right, 10, true, "a switch (touch result 9) does not block"},
        {"#.@\n####################\n", left, 3, false, "the wall's right edge under byte 0 (turn, then 5 moves)"},
        {"..................@\n####################\n", right, 76, true, "no step right from 76"},
        {"@\n####################\n", left, 0, true, "no step left from 0"},
    };
    for (const side_case& c : cases) {
        SCOPED_TRACE(c.why);
        start(c.map);
        step(none);
        // Fifteen steps after the landing hold five pauses and ten walking steps. That is enough
        // to reach x 10 past the switch. The wall in column 2 starts at byte 8, which byte 3 of
        // the player meets at x 5. Going left, one of the ten is spent on the turn.
        for (int i = 0; i < 15; ++i) step(c.keys);
        EXPECT_EQ(game.player.x, c.x);
        EXPECT_EQ(c.keys == right ? game.player.can_right : game.player.can_left, c.way_free);
        EXPECT_EQ(game.player.y, 80);
        // The next round loads into the same record, so this round's image is released first.
        free_volume_image(record);
    }
}

struct height_row {
    unsigned keys;
    int y;
    bool on_ground;
    const char* why;
};

// Like expect_walk, the rows are consecutive steps and each depends on the one before. Drawing and
// sound are left out, so a map may put the player at any height.
void expect_heights(ClassicStep& fixture, const height_row* rows, int count) {
    for (int i = 0; i < count; ++i) {
        const height_row& row = rows[i];
        SCOPED_TRACE(testing::Message() << "step " << i + 1 << ": " << row.why);
        fixture.step(row.keys);
        EXPECT_EQ(game.player.y, row.y);
        EXPECT_EQ(game.player.on_ground, row.on_ground);
    }
}

// Each step subtracts the climb, then adds fall_speed / 2. The climb is 4 for five steps, 3 for
// six and 2 for six, while the fall grows to 4 and stays there. The top is y 66, 14 rows above the
// floor. Near the end, 80 - 2 = 78 shows no floor yet, so the fall gives 82; then 82 - 1 = 81
// finds it and lands at 80.
TEST_F(ClassicStep, AJumpFromFlatGroundClimbsAndComesDownFasterAndFaster) {
    start(flat_floor);
    static const height_row rows[] = {
        {none,  80, true,  "lands"},
        {jump,  76, false, "starts: climbs 4, falls 0"},
        {none,  73, false, "climbs 4, falls 1"},
        {none,  70, false, "climbs 4, falls 1"},
        {none,  68, false, "climbs 4, falls 2"},
        {none,  66, false, "climbs 4, falls 2"},
        {none,  66, false, "climbs 3, falls 3"},
        {none,  66, false, "climbs 3, falls 3"},
        {none,  67, false, "climbs 3, falls 4 (the fall no longer grows)"},
        {none,  68, false, "climbs 3, falls 4"},
        {none,  69, false, "climbs 3, falls 4"},
        {none,  70, false, "climbs 3, falls 4"},
        {none,  72, false, "climbs 2, falls 4"},
        {none,  74, false, "climbs 2, falls 4"},
        {none,  76, false, "climbs 2, falls 4"},
        {none,  78, false, "climbs 2, falls 4"},
        {none,  80, false, "climbs 2, falls 4"},
        {none,  82, false, "climbs 2, falls 4: the floor is seen only from where the climb put the player"},
        {none,  80, true,  "climbs 1 to 81: lands with the feet in the floor, lifted a row"},
        {none,  80, true,  "stands"},
    };
    expect_heights(*this, rows, static_cast<int>(std::size(rows)));
    // Landing has to restore all three values, or the next jump would be refused or its fall would
    // start too fast.
    EXPECT_TRUE(game.player.jump_armed);
    EXPECT_FALSE(game.player.rise_over);
    EXPECT_EQ(game.player.fall_speed, 1);
}

// Three conditions are taken one at a time: the step must not be the pausing one, rise_over must
// be clear, and the player must stand on the ground. The order of the steps matters because
// walk_sub advances with every call.
TEST_F(ClassicStep, AJumpStartsOnlyOnAWalkingStepFromTheGroundAfterALanding) {
    start(flat_floor);
    step(none);
    step(none);
    ASSERT_EQ(game.player.walk_sub, 2);
    // False means the 5000 Hz marker is still sounding, so no jump effect was played.
    EXPECT_FALSE(step(jump));
    EXPECT_EQ(game.player.walk_sub, 0);
    EXPECT_TRUE(game.player.on_ground) << "no jump in the step in which walk_sub wraps";
    EXPECT_EQ(game.player.y, 80);
    EXPECT_EQ(game.player.hit_slack, 0);

    game.player.rise_over = true;  // standing, but the last climb has not been ended by a landing on a floor
    EXPECT_FALSE(step(jump)) << "no jump sound while rise_over is set";
    EXPECT_EQ(game.player.hit_slack, 0);
    EXPECT_TRUE(game.player.on_ground);
    EXPECT_EQ(game.player.y, 80);
    EXPECT_FALSE(game.player.rise_over) << "the floor clears it";

    // walk_sub wrapped to 0 two calls ago, so this is a walking step again, and the previous step
    // cleared rise_over. Now the same key starts the jump.
    EXPECT_TRUE(step(jump)) << "the jump sound ends in silence";
    EXPECT_FALSE(game.player.on_ground);
    EXPECT_FALSE(game.player.jump_armed);
    EXPECT_EQ(game.player.y, 76);
    EXPECT_EQ(game.player.hit_slack, 5);
    EXPECT_EQ(game.player.frame, 31) << "the jumping picture";
    step(jump);
    EXPECT_EQ(game.player.hit_slack, 0) << "the extra reach lasts one step";
}

// The ledge is one cell, bytes 0 to 3. The feet are probed at x + 1 and x + 2, so at x 2 byte 3
// still carries the player and at x 3 nothing does.
TEST_F(ClassicStep, WalkingOffALedgeFallsWithoutAClimbAndCannotJump) {
    start(
        "@\n"
        "#...................\n"
        "####################\n");
    step(none);
    ASSERT_EQ(game.player.y, 72);
    // The count of 9 is a bound that keeps a player who never falls from looping forever; the loop
    // normally ends at the first step off the ground.
    for (int i = 0; i < 9 && game.player.on_ground; ++i) step(right);
    ASSERT_FALSE(game.player.on_ground) << "walked off";
    EXPECT_EQ(game.player.x, 3) << "bytes 4 and 5 under the feet are past the ledge";
    EXPECT_TRUE(game.player.jump_armed) << "walking off keeps the jump armed, so no climb happens";
    int y = game.player.y;
    step(jump);
    // Equality is allowed because a fall can add 0 rows: fall_speed 1 halves to 0.
    EXPECT_GE(game.player.y, y) << "no jump in the air";
    EXPECT_FALSE(game.player.on_ground);
}

// The first step climbs to 76 in every case. When the climb goes on, 4 up and 1 down give 73 and
// 70. Once it has ended only the fall is left, giving 77 and 78. Under the wall the second step
// still climbs to 73, and the third just falls to 74.
TEST_F(ClassicStep, TheClimbEndsAtTheHeadOrAtAPieceThatIsNotSolidOrASwitch) {
    struct climb_case {
        const char* map;
        int y[3];
        bool rise_over;
        long score;
        const char* why;
    } cases[] = {
        {"\n\n@\n####################\n", {76, 73, 70}, false, 0, "nothing above"},
        {"\nw\n@\n####################\n", {76, 73, 70}, false, 0, "a switch (9) lets the climb go on"},
        {"\n$\n@\n####################\n", {76, 77, 78}, true, 1000, "treasure (58) is taken and ends it"},
        {"\nc\n@\n####################\n", {76, 77, 78}, true, 5000, "the card (12) ends it"},
        {"#\n\n@\n####################\n", {76, 73, 74}, true, 0, "a wall over the head (probes 14, 15)"},
    };
    for (const climb_case& c : cases) {
        SCOPED_TRACE(c.why);
        start(c.map);
        step(none);
        ASSERT_EQ(game.player.y, 80);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << "jump step " << i + 1);
            step(i == 0 ? jump : none);
            EXPECT_EQ(game.player.y, c.y[i]);
        }
        EXPECT_EQ(game.player.rise_over, c.rise_over);
        EXPECT_EQ(game.progress.score, c.score);
        free_volume_image(record);
    }
}

// The start cell is in the bottom row, at 88, below the limit of 84. Because the clamp comes first
// in each step, the falls do not add up: y after a step is 84 plus that step's fall, and the drawn
// row remains 84.
TEST_F(ClassicStep, TheHeightIsClampedBeforeThePlayerIsDrawn) {
    start("\n\n\n\n\n\n\n\n\n\n\n@\n");
    // Drawn at 84 every step; then fall_speed / 2 is added: 0, 1, 1, 2, 2, 3, 3, 4, 4.
    static const int fall[] = {84, 85, 85, 86, 86, 87, 87, 88, 88};
    for (int i = 0; i < static_cast<int>(std::size(fall)); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i + 1);
        step(none);
        EXPECT_EQ(game.player.y, fall[i]);
        const drawn_sprite* player = drawn(player_tag);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->bank_row, player_max_y);
    }

    // The same order at the top: the player starts in the first row, the jump's climb of 4 would
    // give -4, and the clamp brings it back to 0 before the floor is looked for.
    start("@\n####################\n\n\n\n\n\n\n\n\n\n\n");
    step(none);
    ASSERT_EQ(game.player.y, 0);
    step(jump);
    EXPECT_EQ(game.player.y, 0) << "a climb above the top stops at row 0";
    EXPECT_EQ(drawn(player_tag)->bank_row, 0);
    EXPECT_TRUE(game.player.on_ground) << "and the floor is still under the feet there";
}

// One step of a shot. shot_x and drawn_at differ because a shot to the right is drawn before it
// moves.
struct shot_row {
    unsigned keys;
    int shots;
    bool active;
    int shot_x;     // after the step
    int drawn_at;   // the column the shot was drawn at, or -1
    const char* why;
};

// With the player at x 68 the shot starts at 70, is drawn there and ends the step at 72. It
// survives at 78 and ends at 80. Two shots are set by hand so that the last row can show firing
// with none left.
TEST_F(ClassicStep, FiringRightDrawsTheShotWhereItWasAndEndsPastColumn78) {
    start(
        ".................@\n"
        "####################\n");
    step(none);
    ASSERT_EQ(game.player.x, 68);
    game.progress.shots = 2;
    static const shot_row rows[] = {
        {fire, 1, true, 72, 70, "fired at x + 2, drawn there, then moved"},
        {fire, 1, true, 74, 72, "fire held while the shot flies: nothing new"},
        {none, 1, true, 76, 74, "flies on without the key"},
        {fire, 1, true, 78, 76, ""},
        {fire, 1, false, 80, 78, "drawn at 78, moves to 80 and ends"},
        {fire, 0, true, 72, 70, "holding fire fires again at once"},
        {none, 0, true, 74, 72, ""},
        {none, 0, true, 76, 74, ""},
        {none, 0, true, 78, 76, ""},
        {none, 0, false, 80, 78, "ends"},
        {fire, 0, false, 80, -1, "no shots left: nothing"},
    };
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        const shot_row& row = rows[i];
        SCOPED_TRACE(testing::Message() << "step " << i + 1 << ": " << row.why);
        step(row.keys);
        EXPECT_EQ(game.progress.shots, row.shots);
        EXPECT_EQ(game.shot.active, row.active);
        EXPECT_EQ(game.shot.x, row.shot_x);
        // The direction is the signed number of bytes moved per step, and goes back to 0 when the
        // shot ends. The column is not cleared, so an ended shot still reads 80.
        EXPECT_EQ(game.shot.dir, row.active ? 2 : 0);
        const drawn_sprite* shot = drawn(shot_tag);
        if (row.drawn_at < 0) {
            EXPECT_EQ(shot, nullptr);
            continue;
        }
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->byte_column, row.drawn_at);
        EXPECT_EQ(shot->bank_row, 80);
        EXPECT_EQ(shot->shape, picture_n(11));
    }
}

// Covers both edges and the difference between directions. Shots count down from 5 across the
// three parts, and each part needs the previous shot to have ended before it can fire.
TEST_F(ClassicStep, ShotsAtTheEdgesOfThePlayArea) {
    start(flat_floor);
    step(none);

    // Right at x 77: drawn once there, moved to 79, ended.
    game.player.x = 75;
    // Fired at 75 + 2 = 77 and drawn there; the move to 79 passes 78, so one step sees the whole
    // life of this shot.
    step(fire);
    EXPECT_EQ(game.progress.shots, 4);
    EXPECT_FALSE(game.shot.active);
    EXPECT_EQ(game.shot.x, 79);
    ASSERT_NE(drawn(shot_tag), nullptr);
    EXPECT_EQ(drawn(shot_tag)->byte_column, 77);

    // Left at x 0: wraps to 254 and ends at once, never drawn.
    game.player.x = 0;
    game.player.facing_left = true;
    // No turning step is played here, so the range of walking pictures is set by hand to agree
    // with facing left.
    game.player.frame_first = 33;
    game.player.frame_last = 37;
    // The column behaves as an unsigned byte: 0 - 2 gives 254, which lies past the edge. A shot to
    // the left moves before it is drawn, so this one ends without a draw.
    step(fire);
    EXPECT_EQ(game.progress.shots, 3);
    EXPECT_FALSE(game.shot.active);
    EXPECT_EQ(game.shot.dir, 0);
    EXPECT_EQ(game.shot.x, 254);
    EXPECT_EQ(drawn(shot_tag), nullptr);

    // Left from x 40: fired at the player's column, drawn where it arrives.
    game.player.x = 40;
    step(fire);
    EXPECT_TRUE(game.shot.active);
    EXPECT_EQ(game.shot.dir, -2);
    EXPECT_EQ(game.shot.x, 38);
    ASSERT_NE(drawn(shot_tag), nullptr);
    EXPECT_EQ(drawn(shot_tag)->byte_column, 38);
}

// The switch covers bytes 20 to 23 and the wall starts at byte 40. A shot fired at x 0 stands at 2
// + 2n after n steps, so it reaches 40 in step 19.
TEST_F(ClassicStep, TheShotReadsTheBackdropAheadAndTheCellDecides) {
    start(
        "@....w....#\n"
        "####################\n");
    step(none);
    step(fire);
    int flight = 1;
    // The limit of 30 ends the loop if the shot is never stopped; the expected flight of 19 stays
    // well below it.
    while (game.shot.active && flight < 30) {
        step(none);
        ++flight;
    }
    // The switch's edges are passed; the wall's left edge at byte 40 is seen from x 38, and cell 1 ends it.
    EXPECT_FALSE(game.shot.active);
    EXPECT_EQ(game.shot.x, 40);
    EXPECT_EQ(flight, 19);
}

// The piece is in column 1, so its left byte is 4. Moving the player to x 4 puts both in exactly
// the same place, where the order of drawing decides what shows.
TEST_F(ClassicStep, ForegroundPiecesCoverThePlayer) {
    start(
        "@m\n"
        "####################\n");
    step(none);
    game.player.x = 4;
    step(none);
    const drawn_sprite* player = drawn(player_tag);
    ASSERT_NE(player, nullptr);
    // The index is needed, not just the entry: the list is in drawing order, so a higher index
    // than the player's means the piece was drawn over the player.
    int piece = -1;
    for (int i = 0; i < smooth.drawn_sprite_count; ++i)
        if (smooth.drawn_sprites[i].shape == picture_n(tile_foreground_first)) piece = i;
    ASSERT_GE(piece, 0) << "drawn although its visible flag is 0";
    EXPECT_GT(piece, player - smooth.drawn_sprites);
    EXPECT_EQ(smooth.drawn_sprites[piece].tag, no_draw_tag);
    // The opaque piece replaces all bytes of its square, so an exact match proves that nothing of
    // the player shows through.
    EXPECT_TRUE(page_shows(picture_n(tile_foreground_first), 80, 4));
    EXPECT_EQ(check_scene(), 0);
}

// classic_step() returns 0 for a normal step and 1 once volume_done is set. In the second case the
// frame is still composed in frame_page but not copied to the screen.
TEST_F(ClassicStep, AFinishedVolumeStopsTheStepBeforeTheScreenCopy) {
    start(flat_floor);
    int result = -1;
    // The fill value makes a copy visible: after a normal step these bytes must equal frame_page,
    // and after the finishing step they must still be 0x5A.
    std::memset(cga_screen + play_area_offset, 0x5A, 7800);
    step(none, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::memcmp(cga_screen + play_area_offset, frame_page, 7800), 0) << "the step is shown";

    game.progress.volume_done = true;
    // A new position tells this step's drawing apart from the one before, which had the player at
    // x 0.
    game.player.x = 20;
    std::memset(cga_screen + play_area_offset, 0x5A, 7800);
    step(none, &result);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(page_shows(picture(*game.volume, game.player.frame), 80, 20)) << "the player is still drawn";
    // The fatal check stops at the first changed byte instead of reporting up to 7800 failures.
    for (int i = 0; i < 7800; ++i) ASSERT_EQ(cga_screen[play_area_offset + i], 0x5A) << "byte " << i;
}

}  // namespace

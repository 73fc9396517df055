// modern_frame_test.cpp -- the modern picture: each thing drawn between its place at the last step and now
#include "game/modern_frame.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/game_state.h"
#include "game/modern_fixture.h"
#include "picture/cga_screen.h"
#include "picture/shapes.h"

namespace {

using ModernFrame = ModernRules;

struct point {
    int x, y;
};

// The play area as it should be: the level's picture, the flyer, then the player, each at a whole pixel.
void expect_play_area(const point& flyer, const point& player) {
    // The page is copied afresh from backdrop_page on each call, so nothing drawn for an earlier
    // row stays in the static buffer. The player is drawn after the flyer and covers it where the
    // two overlap.
    static std::uint8_t expected[cga_bytes];
    std::memcpy(expected, backdrop_page, sizeof expected);
    draw_at_pixel(expected, picture(*game.volume, 77), flyer.x, flyer.y);
    draw_at_pixel(expected, picture(*game.volume, game.player.frame), player.x, player.y);
    // The page starts at byte 0 and the play area on the screen at play_area_offset, so the same i
    // is compared at two different offsets, once in each bank.
    for (int bank = 0; bank < 2; ++bank)
        for (int i = 0; i < 7800; ++i)
            ASSERT_EQ(cga_screen[play_area_offset + bank * cga_bank_offset + i], expected[bank * cga_bank_offset + i])
                << "bank " << bank << ", byte " << i;
}

TEST_F(ModernFrame, ThingsAreDrawnPartWayFromTheirLastPlaceUnlessTheyJumped) {
    start(bottom_rows("..........F\n\n\n\n\n\n...@\n####################\n"));
    struct row {
        // The values run x, y, then x and y at the last step. In the row "rounded down" the
        // player's x is 40.2 + 0.25 * 8.7 = 42.375, drawn at 42.
        float_position player, flyer;
        float between;
        point player_at, flyer_at;
        const char* why;
    } rows[] = {
        {{48, 104, 40, 100}, {204, 44, 200, 40}, 0, {40, 100}, {200, 40}, "at the start of the step"},
        {{48, 104, 40, 100}, {204, 44, 200, 40}, 0.5f, {44, 102}, {202, 42}, "half way"},
        {{48, 104, 40, 100}, {204, 44, 200, 40}, 1, {48, 104}, {204, 44}, "where the step left them"},
        {{48.9f, 104.6f, 40.2f, 100.1f}, {204, 44, 200, 40}, 0.25f, {42, 101}, {201, 41}, "rounded down"},
        {{60, 100, 44, 100}, {200, 56, 200, 40}, 0.5f, {60, 100}, {200, 56}, "a move of 16 or more: no glide"},
        {{59.9f, 100, 44, 100}, {200, 55.9f, 200, 40}, 0.5f, {51, 100}, {200, 47}, "just under 16: a glide"},
    };
    std::uint8_t status[play_area_offset];
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        // The places are written straight into the state and no step is run, so the picture
        // depends only on them and on r.between.
        game.modern_rules.player = r.player;
        game.modern_rules.movers.flyers[0] = r.flyer;
        // A changing pattern fills the screen first, so a byte that the drawing leaves out shows
        // up as a difference.
        for (int i = 0; i < cga_bytes; ++i) cga_screen[i] = static_cast<std::uint8_t>(i * 13);
        std::memcpy(status, cga_screen, sizeof status);
        draw_modern_frame(r.between);
        expect_play_area(r.flyer_at, r.player_at);
        EXPECT_EQ(std::memcmp(cga_screen, status, sizeof status), 0) << "the status line is left alone";
    }
}

}  // namespace

// pixel_tests.cpp -- the modern rules' collisions, read from pixels of the level's picture and the things' pictures
#include "game/pixel_tests.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/game_state.h"
#include "game/tile_codes.h"
#include "picture/shapes.h"

namespace {

// Answers what lies at a pixel, and builds the player's and boulders' collisions on that answer.
// Most tests go through pixel_at, which gives 0 for a free pixel or an id telling what was met;
// its flags choose what is looked at and which pieces are passed through. The feet, side, settling
// and corner tests scan rows and columns with it and hand back an id or a sideways shift for the
// caller to apply. All of them read the shared game state and change nothing in it, so positions
// must be up to date before a test is made.
constexpr int play_width = 320;
constexpr int play_height = 192;
constexpr int shape_side = 16;
// Both ends are inclusive: eight of the sixteen columns count, so the picture may overlap a wall
// by four pixels on either side without touching it.
constexpr int player_left_edge = 4, player_right_edge = 11;  // the columns of the player's picture that count
constexpr int animation_phases = 3;

bool is_pickup(int code) {
    return code == tile_card || code == tile_shot_box || code == tile_treasure ||
           (code >= tile_letter_first && code <= tile_letter_last) || code == tile_hidden_treasure;
}

// Locks, levers, posts and boulders stay solid even when most pieces are exempt.
bool stays_solid(int code) {
    return code == tile_lock || (code >= tile_lever_left_barriers_on && code <= tile_lever_right_barriers_on) ||
           code == tile_stone_post || code == tile_iron_post || code == tile_boulder;
}

bool is_usable(int code) {
    return code == tile_barrier_switch_on || code == tile_barrier_switch_off ||
           (code >= tile_lever_left_barriers_on && code <= tile_lever_right_barriers_on) ||
           code == tile_elevator_switch_running || code == tile_elevator_switch_stopped || code == tile_terminal;
}

// One matching class is enough. A lever stays solid under exempt_most but is still let through by
// exempt_usable.
bool exempts(int flags, int code) {
    return ((flags & exempt_pickups) && is_pickup(code)) || ((flags & exempt_most) && !stays_solid(code)) ||
           ((flags & exempt_usable) && is_usable(code));
}

bool in_box(int x, int y, int left, int top) {
    return x >= left && x < left + shape_side && y >= top && y < top + shape_side;
}

// The level's pixel belongs to a visible piece whose class the flags exempt.
bool exempted(int x, int y, int flags) {
    if ((flags & (exempt_pickups | exempt_most | exempt_usable)) == 0) return false;  // no class to look for
    const level_things& things = game.things;
    for (int i = 0; i < things.thing_count; ++i) {
        if (!things.thing_visible[i]) continue;
        const thing_entry& thing = things.things[i];
        // Pieces are placed in columns of four pixels and rows of two: one at (10, 20) fills
        // pixels 40 to 55 both ways. The whole box counts, so a level pixel beside the piece's own
        // drawing is exempted too.
        if (in_box(x, y, thing.x * 4, thing.y * 2) && exempts(flags, thing.code)) return true;
    }
    return false;
}

// A shape placed at a float position covers (x, y) with a data pixel.
bool covers(const std::uint8_t* shape, const float_position& at, int x, int y) {
    // Every pixel test asks this of every mover: the ones far from (x, y) are passed over without rounding
    // their places, as floor(a) <= x < floor(a) + 16 holds exactly when x - 15 <= a < x + 1.
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (at.x < fx - 15 || at.x >= fx + 1 || at.y < fy - 15 || at.y >= fy + 1) return false;
    int left = static_cast<int>(std::floor(at.x)), top = static_cast<int>(std::floor(at.y));
    // The range check above keeps both offsets within 0 to 15, so the shape is not read outside
    // its rows and columns.
    return shape_data_pixel(shape, y - top, x - left) != 0;
}

// Where shapes overlap, the lowest index wins. A skip of -1 matches no entry and leaves nothing
// out.
int first_covering(const mover_list& list, const float_position* positions, const std::uint8_t* shape, int x,
                   int y, int skip) {
    for (int i = 0; i < list.count; ++i) {
        if (i == skip) continue;
        if (covers(shape, positions[i], x, y)) return i;
    }
    return -1;
}

// The boulder left out of the tests (the one being moved or tested), as an index, or -1.
int skipped_boulder() {
    int id = game.modern_rules.current_boulder;
    // current_boulder holds a touch id rather than an index, and push_boulder puts it back to 0
    // when done; a value outside the boulders' range skips none.
    return id >= touches_boulder && id < touches_player ? id - touches_boulder : -1;
}

int boulder_at(int x, int y) {
    return first_covering(game.things.boulders, game.modern_rules.movers.boulders,
                          game_picture(tile_boulder), x, y, skipped_boulder());
}

bool creature_at(int x, int y) {
    // The kinds must stand in the same order here, in the positions below, and in
    // creature_first_pictures and kind_frame, since one index k reads all four.
    static mover_list level_things::* const lists[creature_kinds] = {&level_things::crawlers, &level_things::flyers,
                                                                     &level_things::walkers};
    const mover_positions& movers = game.modern_rules.movers;
    const float_position* positions[creature_kinds] = {movers.crawlers, movers.flyers, movers.walkers};
    for (int k = 0; k < creature_kinds; ++k) {
        const mover_list& list = game.things.*lists[k];
        const std::uint8_t* shape = game_picture(creature_first_pictures[k] + game.modern_rules.kind_frame[k]);
        for (int i = 0; i < list.count; ++i)
            if (list.entries[i].state != creature_dead && covers(shape, positions[k][i], x, y)) return true;
    }
    return false;
}

bool on_play_area(int x, int y) {
    return x >= 0 && x < play_width && y >= 0 && y < play_height;
}

int player_x_pixel() { return static_cast<int>(std::floor(game.modern_rules.player.x)); }
int player_y_pixel() { return static_cast<int>(std::floor(game.modern_rules.player.y)); }

// The row of a usable piece's picture that first holds a data pixel: its top surface.
int first_filled_row(const std::uint8_t* shape) {
    for (int row = 0; row < shape_side; ++row)
        for (int column = 0; column < shape_side; ++column)
            if (shape_data_pixel(shape, row, column) != 0) return row;
    // A picture without data gives 16, one past its last row.
    return shape_side;
}

bool row_has_data(const std::uint8_t* shape, int row, int first_column, int last_column) {
    for (int column = first_column; column <= last_column; ++column)
        if (shape_data_pixel(shape, row, column) != 0) return true;
    return false;
}

bool column_clear(int x, int first_row, int last_row, int flags) {
    for (int r = first_row; r <= last_row; ++r)
        if (pixel_at(x, r, flags) != 0) return false;
    return true;
}

// Both ends are included. Pixels off the sides or below the play area count as taken, those above
// it as free.
bool row_clear(int first_x, int last_x, int y, int flags) {
    for (int c = first_x; c <= last_x; ++c)
        if (pixel_at(c, y, flags) != 0) return false;
    return true;
}

}  // namespace

// The order of the tests decides the id where things overlap: level, elevator, platform, boulder,
// player, creature.
int pixel_at(int x, int y, int flags) {
    // This comes before the check of the sides, so above the top even a column off the play area
    // is free.
    if (y < 0) return 0;
    if (x < 0 || x >= play_width || y >= play_height) return 1;
    bool look_at_lifts = (flags & test_lifts) != 0;
    if ((flags & test_level) && image_pixel(backdrop_page, x, y) != 0) {
        if (!exempted(x, y, flags)) return touches_level;
        // An exempted piece must not hide a lift at the same pixel, so lifts are looked at here
        // even when the flags did not ask for them.
        look_at_lifts = true;
    }
    if (look_at_lifts) {
        const std::uint8_t* lift = game_picture(lift_picture);
        const mover_positions& movers = game.modern_rules.movers;
        int i = first_covering(game.things.elevators, movers.elevators, lift, x, y, -1);
        if (i >= 0) return touches_elevator + i;
        i = first_covering(game.things.platforms, movers.platforms, lift, x, y, -1);
        if (i >= 0) return touches_platform + i;
    }
    if (flags & test_boulders) {
        int i = boulder_at(x, y);
        if (i >= 0) return touches_boulder + i;
    }
    if (flags & test_player) {
        int px = player_x_pixel(), py = player_y_pixel();
        // The player counts as a box, not by picture: at x = 100, columns 104 to 111 over all
        // sixteen rows.
        if (x > px + 3 && x <= px + player_right_edge && y >= py && y <= py + 15) return touches_player;
    }
    if ((flags & test_creatures) && creature_at(x, y)) return touches_creature;
    return 0;
}

// Tests a run of four pixels from x, left to right. No piece is exempted here, so a pickup's
// pixels stop the run like a wall's, while lifts, creatures and the player are not looked at.
int boulder_pixel_at(int x, int y) {
    if (y < 0) return 0;
    if (y >= play_height) return 1;
    for (int px = x; px < x + 4; ++px) {
        if (px < 0 || px >= play_width) return 1;
        if (image_pixel(backdrop_page, px, y) != 0) return 1;
        int i = boulder_at(px, y);
        if (i >= 0) return touches_boulder + i;
    }
    return 0;
}

// True only when all four pixels from x show colour 3. A boulder's pixel replaces the level's
// beneath it, and current_boulder is not left out here.
bool all_white(int x, int y) {
    const level_things& things = game.things;
    const std::uint8_t* boulder = game_picture(tile_boulder);
    for (int px = x; px < x + 4; ++px) {
        if (!on_play_area(px, y)) return false;
        int colour = image_pixel(backdrop_page, px, y);
        for (int i = 0; i < things.boulders.count; ++i) {
            const float_position& at = game.modern_rules.movers.boulders[i];
            if (covers(boulder, at, px, y)) {
                colour = shape_data_pixel(boulder, y - static_cast<int>(std::floor(at.y)),
                                          px - static_cast<int>(std::floor(at.x)));
                break;
            }
        }
        if (colour != 3) return false;
        // An animated piece may show another colour here in one of its phases.
        for (int i = 0; i < things.thing_count; ++i) {
            const thing_entry& thing = things.things[i];
            if (!things.thing_visible[i] || thing.code < tile_animated_first || thing.code > tile_animated_last)
                continue;
            if (!in_box(px, y, thing.x * 4, thing.y * 2)) continue;
            for (int phase = 0; phase < animation_phases; ++phase) {
                int d = shape_data_pixel(game_picture(thing.code + phase), y - thing.y * 2, px - thing.x * 4);
                // Zeros in a phase are passed over; one pixel of another colour in any of the
                // three phases is enough to fail.
                if (d != 0 && d != 3) return false;
            }
        }
    }
    return true;
}

bool sprite_touches_player(const std::uint8_t* shape, float x, float y) {
    int left = static_cast<int>(std::floor(x)), top = static_cast<int>(std::floor(y));
    int dx = player_x_pixel() - left, dy = player_y_pixel() - top;
    // Two sixteen-pixel squares more than 15 apart on either axis cannot overlap.
    if (std::abs(dx) > 15 || std::abs(dy) > 15) return false;
    const std::uint8_t* player = game_picture(game.player.frame);
    // Pixel (row, column) of the sprite is pixel (row - dy, column - dx) of the player's picture.
    for (int row = 0; row < shape_side; ++row) {
        // With the sprite's top at 100 and the player's at 105, dy is 5, so sprite row 5 meets
        // player row 0. The player's whole current picture is compared here, not just columns 4 to
        // 11.
        int player_row = row - dy;
        if (player_row < 0 || player_row >= shape_side) continue;
        for (int column = 0; column < shape_side; ++column) {
            int player_column = column - dx;
            if (player_column < 0 || player_column >= shape_side) continue;
            if (shape_data_pixel(shape, row, column) != 0 &&
                shape_data_pixel(player, player_row, player_column) != 0)
                return true;
        }
    }
    return false;
}

int feet_test(int x, int y) {
    // The row just under the player's sixteen. It is scanned from the left, so with the level
    // under one foot and a lift under the other, the leftmost contact gives the id.
    const int row = y + 16;
    for (int c = x + player_left_edge; c <= x + player_right_edge; ++c) {
        int found = pixel_at(c, row, walkable);
        if (found != 0) return found;
    }
    // Switches, levers and terminals are walked through at the sides but carry the player on their top.
    const level_things& things = game.things;
    for (int i = 0; i < things.thing_count; ++i) {
        const thing_entry& thing = things.things[i];
        if (!things.thing_visible[i] || !is_usable(thing.code)) continue;
        int left = thing.x * 4, top = thing.y * 2;
        if (row < top || row >= top + shape_side) continue;
        int first = std::max(x + player_left_edge, left), last = std::min(x + player_right_edge, left + 15);
        if (first > last) continue;
        const std::uint8_t* shape = game_picture(thing.code);
        int d = row - top;
        // Only the top surface and the row below it carry: with the first filled row at 6, rows 6
        // and 7 hold the player and row 8 does not, so someone passing lower down is not caught.
        if (d <= first_filled_row(shape) + 1 && row_has_data(shape, d, first - left, last - left)) return 1;
    }
    return 0;
}

float settle_shift(float x, int y) {
    // The nearest multiple of four: 102.7 gives 104, and 101 gives 100.
    int a = static_cast<int>(std::floor(x / 4 + 0.5f)) * 4;
    // No shift when already aligned, or when the feet would find something at the new place, as
    // then there is no gap to fall into.
    if (x == static_cast<float>(a) || a > 307 || feet_test(a, y) != 0) return 0;
    const int row = y + 16;
    // The gap must be framed: one solid pixel in the four columns on each side is enough. For a =
    // 104, that is 104 to 107 and 116 to 119, around a gap from 108 to 115.
    bool left_support = !row_clear(a, a + 3, row, solid_ground);
    bool right_support = !row_clear(a + 12, a + 15, row, solid_ground);
    if (!left_support || !right_support) return 0;
    int from = static_cast<int>(std::floor(x));
    int sweep = std::abs(from - a);
    for (int k = 1; k <= sweep; ++k) {
        // Only columns newly entered by the leading edge are checked, over the full height: from
        // 102 to 104 these are 114 and 115.
        int column = a > from ? from + k + player_right_edge : from - k + player_left_edge;
        if (!column_clear(column, y, y + 15, solid_ground)) return 0;
    }
    return static_cast<float>(a) - x;
}

int side_test(int x, float y) {
    const int top = static_cast<int>(std::floor(y));
    // Rows 11 to 15 are left out, so a low step does not block the way; modern_sides_and_floor
    // lifts the player out of it instead.
    for (int r = top + 4; r <= top + 10; ++r) {
        int found = pixel_at(x, r, walkable);
        if (found != 0) return found;
    }
    // A usable piece is walked through, except where its picture meets the player's middle.
    const int middle = static_cast<int>(std::floor(y / 2 + 0.5f)) + 5;
    const level_things& things = game.things;
    for (int i = 0; i < things.thing_count; ++i) {
        const thing_entry& thing = things.things[i];
        if (!things.thing_visible[i] || !is_usable(thing.code)) continue;
        if (x < thing.x * 4 || x >= thing.x * 4 + shape_side) continue;
        if (middle < thing.y || middle > thing.y + 7) continue;
        // The first usable piece that fits decides the result, even when its pixel is free and the
        // answer is 0.
        return pixel_at(x, 2 * middle, solid_ground);
    }
    return 0;
}

// Finds the smallest shift, up to three pixels, that frees the row above the head, trying the
// facing side first at each size. With a ceiling over columns 104 and 105 and the player at 100
// facing right, shifts of one fail either way and 2 is returned if columns 112 and 113 are clear.
int corner_slide(int x, int y) {
    const int facing = game.player.facing_left ? -1 : 1;
    for (int size = 1; size <= 3; ++size) {
        for (int direction : {facing, -facing}) {
            int d = size * direction;
            // Keeps the whole picture on the play area, as 304 + 16 is its width.
            if (x + d < 0 || x + d > 304) continue;
            if (!row_clear(x + d + player_left_edge, x + d + player_right_edge, y - 1, solid_ground)) continue;
            bool swept_clear = true;
            for (int k = 1; k <= size && swept_clear; ++k) {
                int column = d > 0 ? x + player_right_edge + k : x + player_left_edge - k;
                swept_clear = column_clear(column, y, y + 10, solid_ground);
            }
            if (swept_clear) return d;
        }
    }
    // No slide fits: ascend takes this 0 as the end of the rise.
    return 0;
}

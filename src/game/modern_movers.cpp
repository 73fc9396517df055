// modern_movers.cpp -- the moving things under the modern rules: classic rates per step, turns from pixel tests
#include "game/modern_movers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "game/game_sounds.h"
#include "game/game_state.h"
#include "game/pixel_tests.h"
#include "game/status_line.h"
#include "game/tile_codes.h"
#include "picture/shapes.h"

namespace {

// One kind of creature: its picture clock and how near the shot must come to kill it.
struct modern_creature_kind {
    // Pointers to members let move_kind serve the three kinds with one body. Entry i of the list
    // and element i of the positions belong to the same creature.
    mover_list level_things::*list;
    float_position (mover_positions::*positions)[max_level_entries];
    // Also sets the speed: a creature covers one byte column, 4 pixels, in the time one picture
    // stays.
    int clock_period;      // ticks a picture stays
    int shot_reach_x, shot_reach_y;  // byte columns and bank rows
    int points;
    enum { crawls, flies, walks } way;
};

// The order matters: the index here also selects kind_timer, kind_frame and
// creature_first_pictures, and draw_modern_frame uses the same numbers 0, 1 and 2.
const modern_creature_kind kinds[creature_kinds] = {
    {&level_things::crawlers, &mover_positions::crawlers, 3, 3, 5, 500, modern_creature_kind::crawls},
    {&level_things::flyers, &mover_positions::flyers, 2, 4, 7, 500, modern_creature_kind::flies},
    {&level_things::walkers, &mover_positions::walkers, 2, 4, 7, 250, modern_creature_kind::walks},
};

constexpr int phases = 4;
constexpr float flyer_rightmost = 300;
// The speeds below are pixels per step with the step length already multiplied in: 0.30344188 for
// two rows a tick means about 0.15172 ticks a step. They do not follow ticks_per_step by
// themselves, so a new step length needs new numbers here.
constexpr float drop_speed = 0.30344188f;       // two rows a tick
constexpr float platform_speed = 0.20229459f;   // 4/3 pixels a tick
// At about 0.15172 ticks a step, this is used up after 40 steps.
constexpr float platform_turn_pause = 6;        // ticks a platform waits at a turn
// The 320 pixels of the screen less the 16 of a mover's width.
constexpr float mover_rightmost = 304;
constexpr float elevator_highest = 16;
constexpr float boulder_roll = 0.60688376f;     // four pixels a tick across ...
constexpr float boulder_fall = 0.30344188f;     // ... and two rows a tick down
constexpr float boulder_roll_rightmost = 300;
constexpr int lowest_boulder_row = 191;
constexpr float boulder_reach_x = 14, boulder_reach_y = 15;  // the shot and the missile break on a boulder
constexpr float missile_speed = 0.60688376f;    // a byte column a tick
constexpr float missile_rightmost = 312;
constexpr float missile_reach_x = 10, missile_reach_y = 7;
constexpr float turret_sight = 13;              // pixels between the player's row and the turret's
constexpr int missile_start_offset = 12;
constexpr float explosion_ticks = 5;

int whole(float v) { return static_cast<int>(std::floor(v)); }

// Both ends count. The flags choose which things pixel_at takes into account.
bool any_pixel(int first_x, int last_x, int y, int flags) {
    for (int c = first_x; c <= last_x; ++c)
        if (pixel_at(c, y, flags) != 0) return true;
    return false;
}

// Whether the creature's way ends ahead of it; a creature that turns does nothing more in this step.
bool turns(const modern_creature_kind& kind, const mover& creature, const float_position& at) {
    const int x = whole(at.x), y = whole(at.y);
    // Rounding goes against the direction of travel, so between two byte columns the tests still
    // answer for the column last left. At x 10.5, a creature going left tests from 12 and one
    // going right from 8; the answer moves on only when the next column is reached.
    const int c = static_cast<int>(std::ceil(at.x / 4)) * 4;  // the byte column the left edge reaches into
    const int l = x & ~3;                                      // the byte column of the left edge
    const bool left = creature.state == moving_left;
    switch (kind.way) {
    // The upper test looks 2 rows above the creature and the lower one 2 rows into its height. At
    // x 32 the column ahead is 28 going left and 48 going right.
    case modern_creature_kind::crawls: {
        // Clings to a ceiling: goes on while there is ceiling ahead and nothing in the way.
        int ahead = left ? c - 4 : l + 16;
        return !(boulder_pixel_at(ahead, y - 2) != 0 && boulder_pixel_at(ahead, y + 2) == 0);
    }
    case modern_creature_kind::flies:
        // Unlike the crawler, the flyer tests a column inside its own width: its first byte column
        // going left, its last going right. It needs neither floor nor ceiling.
        return left ? (boulder_pixel_at(c, y + 2) != 0 || at.x <= 0)
                    : (boulder_pixel_at(l + 12, y + 2) != 0 || at.x > flyer_rightmost);
    case modern_creature_kind::walks:
    default:
        // The floor is tested under the leading byte column, so the walker turns before it steps
        // out over a gap. At x 40 going left, that is floor under 40 to 43 and wall at 36 to 39;
        // going right, floor under 52 to 55 and wall at 56. Boulders count as both.
        if (left) {
            bool floor = any_pixel(c, c + 3, y + 16, level_and_boulders);
            bool wall = any_pixel(c - 4, c - 1, y, level_and_boulders);
            return !floor || wall;
        } else {
            bool floor = any_pixel(l + 12, l + 15, y + 16, level_and_boulders);
            bool wall = boulder_pixel_at(l + 16, y) != 0;
            return !floor || wall;
        }
    }
}

void move_kind(int k) {
    const modern_creature_kind& kind = kinds[k];
    modern_rule_state& m = game.modern_rules;
    // One clock per kind, so its creatures change pictures together. With period 3, a timer of 7.5
    // gives picture 2, and at 12 the cycle is back at picture 0.
    m.kind_timer[k] += ticks_per_step;
    m.kind_frame[k] = static_cast<int>(std::floor(m.kind_timer[k] / kind.clock_period)) % phases;
    // Period 3 gives 4/3 pixels a tick, period 2 gives 2 pixels a tick.
    const float speed = 4.0f / kind.clock_period * ticks_per_step;
    const std::uint8_t* shape = game_picture(creature_first_pictures[k] + m.kind_frame[k]);
    mover_list& list = game.things.*kind.list;
    float_position* positions = m.movers.*kind.positions;
    for (int i = 0; i < list.count; ++i) {
        mover& creature = list.entries[i];
        if (creature.state == creature_dead) continue;
        float_position& at = positions[i];
        // The turn uses up the step: the creature neither moves nor is tested against the shot or
        // the player until the next one.
        if (turns(kind, creature, at)) {
            creature.state = creature.state == moving_left ? moving_right : moving_left;
            continue;
        }
        at.x += creature.state == moving_left ? -speed : speed;
        // The float position leads; the byte column in the list is a copy that must be refreshed
        // after each move.
        creature.x = static_cast<std::uint8_t>(byte_column(at.x));

        const float_position& shot = m.shot;
        // Table reaches become pixels less a small margin: 3 columns and 5 rows give under 10 and
        // under 9 pixels, 4 and 7 give under 14 and under 13.
        if (game.shot.active && std::fabs(at.x - shot.x) < 4.0f * kind.shot_reach_x - 2 &&
            std::fabs(at.y - shot.y) < 2.0f * kind.shot_reach_y - 1) {
            creature.state = creature_dead;
            // The shot is spent, so it kills one creature at most, the first in kind and list
            // order that is near enough.
            game.shot.active = false;
            explosion_sound();
            add_explosion(at.x, at.y);
            game.progress.score += kind.points;
            draw_score();
        }
        if (sprite_touches_player(shape, at.x, at.y)) kill_player();
    }
}

// An elevator turns at the white marks above and below its way.
float move_elevator(mover& elevator, float_position& at) {
    const int x = whole(at.x);
    // The marks are looked for from an even pixel row. With bank row 50, the upper mark is tested
    // at row 72 and the lower one at row 122, where either of two places is enough.
    const int r = bank_row(at.y);
    if (elevator.state == elevator_up) {
        if (all_white(x, 2 * r - 28) || at.y < elevator_highest) {
            elevator.state = elevator_down;
            return 0;
        }
        at.y -= ticks_per_step;
        return -ticks_per_step;
    }
    if (elevator.state == elevator_down) {
        if (all_white(x + 4, 2 * r + 22) || all_white(x + 8, 2 * r + 22)) {
            elevator.state = elevator_up;
            return 0;
        }
        at.y += ticks_per_step;
        return ticks_per_step;
    }
    return 0;
}

// Returns the pixels moved, negative to the left, and 0 while waiting or turning. The pause is
// counted down before anything else, so the mark that caused the turn is not tested again until
// the wait is over.
float move_platform(mover& platform, float_position& at, float& pause) {
    if (pause > 0) {
        pause -= ticks_per_step;
        return 0;
    }
    const int x = whole(at.x), y = whole(at.y);
    if (platform.state == moving_left) {
        // The mark is looked for in the byte column just outside the platform: at x 100 that
        // starts at 96 going left and at 116 going right. The screen's edges turn it as well.
        if (all_white(x - 4, y + 2) || at.x <= 0) {
            platform.state = moving_right;
            pause = platform_turn_pause;
            return 0;
        }
        at.x -= platform_speed;
        return -platform_speed;
    }
    if (all_white(x + 16, y + 2) || at.x >= mover_rightmost) {
        platform.state = moving_left;
        pause = platform_turn_pause;
        return 0;
    }
    at.x += platform_speed;
    return platform_speed;
}

// A platform may carry the player sideways past the screen's edge; this keeps the 16 pixel wide
// player within 0 to 304.
void clamp_player_x() {
    float& x = game.modern_rules.player.x;
    if (x < 0) x = 0;
    if (x > mover_rightmost) x = mover_rightmost;
}

// Whether the player's box holds one of the columns first...last on row y: a boulder coming down rests there.
bool player_box_holds(int first, int last, int y) {
    const int px = whole(game.modern_rules.player.x), py = whole(game.modern_rules.player.y);
    if (y < py || y > py + 15) return false;
    // Only the player's middle eight columns, px + 4 to px + 11, hold a boulder. With the middle
    // eight of the boulder passed in, it rests when the two are at most 7 pixels apart across.
    for (int c = first; c <= last; ++c)
        if (c > px + 3 && c <= px + 11) return true;
    return false;
}

void move_boulder(mover& boulder, float_position& at) {
    const int x = whole(at.x), y = whole(at.y);
    // The first even row under the boulder: y 100 and y 101 both test row 116.
    const int below = (y & ~1) + 16;
    // Only the outer four columns on either side are tested. Support under both sides means rest,
    // under one side a roll toward the other, under neither a straight fall.
    bool under_left = any_pixel(x, x + 3, below, level_and_movers);
    bool under_right = any_pixel(x + 12, x + 15, below, level_and_movers);
    if (under_right) {
        if (!under_left && at.x > 0) {  // hangs over nothing on the left: rolls down that way
            at.x -= boulder_roll;
            at.y += boulder_fall;
        }
    } else if (under_left) {
        if (at.x <= boulder_roll_rightmost) {
            at.x += boulder_roll;
            at.y += boulder_fall;
        }
    } else if (below < lowest_boulder_row && !player_box_holds(x + 4, x + 11, below)) {
        at.y += boulder_fall;
    }
    boulder.x = static_cast<std::uint8_t>(byte_column(at.x));
    boulder.y = static_cast<std::uint8_t>(bank_row(at.y));
    const modern_rule_state& m = game.modern_rules;
    // Tested whether or not the boulder moved, so one at rest stops the shot and the missile too.
    // The boulder itself is not changed by the hit.
    if (game.shot.active && std::fabs(at.x - m.shot.x) < boulder_reach_x && std::fabs(at.y - m.shot.y) < boulder_reach_y)
        game.shot.active = false;
    if (game.missile.active && std::fabs(at.x - m.missile.x) < boulder_reach_x &&
        std::fabs(at.y - m.missile.y) < boulder_reach_y)
        game.missile.active = false;
}

// Columns and rows outside the picture count as blocked. Only the static picture is read, so
// boulders and other movers are not seen here.
bool backdrop_row_clear(int first_x, int last_x, int y) {
    for (int c = first_x; c <= last_x; ++c) {
        if (c < 0 || c >= 320 || y < 0 || y >= 192) return false;
        if (image_pixel(backdrop_page, c, y) != 0) return false;
    }
    return true;
}

}  // namespace

// Derives the float positions from the lists' byte places, so it must run after the lists are
// built: entry 8, 24 becomes pixel 32, 48. The previous place is set equal to the new one, or the
// next frame would draw a glide from a stale position.
void place_movers_modern() {
    mover_positions& movers = game.modern_rules.movers;
    auto place = [](const mover_list& list, float_position* positions) {
        for (int i = 0; i < list.count; ++i) {
            float x = 4.0f * list.entries[i].x, y = 2.0f * list.entries[i].y;
            positions[i] = {x, y, x, y};
        }
    };
    const level_things& things = game.things;
    place(things.elevators, movers.elevators);
    place(things.platforms, movers.platforms);
    place(things.boulders, movers.boulders);
    place(things.crawlers, movers.crawlers);
    place(things.flyers, movers.flyers);
    place(things.walkers, movers.walkers);
}

void move_creatures_modern() {
    // The crawlers come first, so they have the first claim on a shot that is near creatures of
    // several kinds.
    for (int k = 0; k < creature_kinds; ++k) move_kind(k);
}

void move_drop_modern() {
    const level_things& things = game.things;
    if (things.drip_span_count == 0) return;
    float_position& drop = game.modern_rules.drop;
    if (!game.drop.active) {
        // Has to come before the lines below, which read the place from game.drop. The new drop
        // hangs for the rest of this step and falls from the next one on.
        gather_drop();
        drop.x = drop.prev_x = 4.0f * game.drop.x;
        drop.y = drop.prev_y = 2.0f * game.drop.y;
        recorded_sequence(8, {800, 1000, 1200, 1400, 1600});
        return;
    }
    drop.y += drop_speed;
    game.drop.y = bank_row(drop.y);
    if (sprite_touches_player(game_picture(drop_picture), drop.x, drop.y)) {
        kill_player();  // the drop falls on through the player
        // Leaving before the floor test keeps the drop active.
        return;
    }
    const int x = whole(drop.x), y = whole(drop.y);
    // Only the middle eight columns can stop the drop: at x 40 and y 61 these are 44 to 51 on row
    // 76.
    if (any_pixel(x + 4, x + 11, (y & ~1) + 16, level_and_boulders)) game.drop.active = false;
}

void move_elevators_modern() {
    modern_rule_state& m = game.modern_rules;
    mover_list& elevators = game.things.elevators;
    for (int i = 0; i < elevators.count; ++i) {
        float_position& at = m.movers.elevators[i];
        float moved = move_elevator(elevators.entries[i], at);
        elevators.entries[i].y = static_cast<std::uint8_t>(bank_row(at.y));
        // standing_id names the thing under the player as a base number plus its list index, so at
        // most one elevator carries the player.
        if (m.standing_id != touches_elevator + i) continue;
        // A rider whose head is against something is not lifted into it.
        if (moved < 0 && m.head_block != 0) moved = 0;
        m.player.y += moved;
        clamp_player_x();
    }
}

void move_platforms_modern() {
    modern_rule_state& m = game.modern_rules;
    mover_list& platforms = game.things.platforms;
    for (int i = 0; i < platforms.count; ++i) {
        float_position& at = m.movers.platforms[i];
        float moved = move_platform(platforms.entries[i], at, m.platform_pause[i]);
        platforms.entries[i].x = static_cast<std::uint8_t>(byte_column(at.x));
        if (m.standing_id != touches_platform + i || moved == 0) continue;
        // The player rides along only where the way is free; against a wall the platform slides on
        // underneath.
        if ((moved < 0 && game.player.can_left) || (moved > 0 && game.player.can_right)) m.player.x += moved;
        clamp_player_x();
    }
}

void move_boulders_modern() {
    modern_rule_state& m = game.modern_rules;
    mover_list& boulders = game.things.boulders;
    for (int i = 0; i < boulders.count; ++i) {
        m.current_boulder = touches_boulder + i;  // a boulder does not find itself under itself
        move_boulder(boulders.entries[i], m.movers.boulders[i]);
    }
    // Ends the exception, so later pixel tests see the last boulder again.
    m.current_boulder = 0;
}

void move_turret_modern() {
    const level_things& things = game.things;
    if (!things.turret_present) return;
    modern_rule_state& m = game.modern_rules;
    const int row = 2 * things.turret_y;
    const float distance = std::fabs(row - m.player.y);
    const int turret_left = 4 * things.turret_x;
    // While a missile flies, this branch ends the step, so there is one missile at a time and the
    // next can start no sooner than the step after it is gone.
    if (game.missile.active) {
        const int x = whole(m.missile.x);
        // Tested at the place before this step's move, on the middle eight columns and 8 rows
        // below the turret's top.
        bool blocked = !backdrop_row_clear(x + 4, x + 11, row + 8);
        m.missile.x += game.missile.dir * missile_speed;
        game.missile.x = static_cast<std::uint8_t>(byte_column(m.missile.x));
        if (blocked || m.missile.x <= 0 || m.missile.x >= missile_rightmost) {
            game.missile.active = false;
        } else if (std::fabs(m.missile.x - m.player.x) < missile_reach_x && distance < missile_reach_y) {
            game.missile.active = false;
            kill_player();
        }
        return;
    }
    if (distance >= turret_sight) return;
    // With turret_x 20 the turret's left edge is at 80. A player at 150 gives a start at 92, a
    // test of columns 96 to 103 and direction 1; a player at 30 gives 68, columns 72 to 79 and -1.
    const bool player_right = m.player.x >= turret_left;
    const int start = player_right ? turret_left + missile_start_offset : turret_left - missile_start_offset;
    // No missile starts into a wall; the turret tries again in the next step.
    if (!backdrop_row_clear(start + 4, start + 11, row + 8)) return;
    game.missile.dir = turret_left > m.player.x ? -1 : 1;
    game.missile.active = true;
    game.missile.x = static_cast<std::uint8_t>(byte_column(static_cast<float>(start)));
    // Previous and present place are the same, so the picture does not glide over from where the
    // last missile ended.
    m.missile = {static_cast<float>(start), static_cast<float>(row), static_cast<float>(start),
                 static_cast<float>(row)};
    recorded_sequence(6, {1200, 1350, 900, 850, 300, 650});
}

void add_explosion(float x, float y) {
    modern_rule_state& m = game.modern_rules;
    // When the list is full only the picture is lost; the creature's death and the points do not
    // depend on it.
    if (m.explosion_count >= max_explosions) return;
    m.explosions[m.explosion_count++] = {x, y, 0};
}

void age_explosions() {
    modern_rule_state& m = game.modern_rules;
    int kept = 0;
    for (int i = 0; i < m.explosion_count; ++i) {
        m.explosions[i].time += ticks_per_step;
        // Survivors move down over the expired ones in order; kept never passes i, so no entry is
        // overwritten before it is read. Times stay below 5, so draw_modern_frame, which adds the
        // whole part to explosion_picture_first, uses five pictures, 0 to 4.
        if (m.explosions[i].time < explosion_ticks) m.explosions[kept++] = m.explosions[i];
    }
    m.explosion_count = kept;
}

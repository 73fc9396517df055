// modern_player.cpp -- the player under the modern rules: positions in pixels, collisions from the pictures
#include "game/modern_player.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "game/events.h"
#include "game/game_sounds.h"
#include "game/game_state.h"
#include "game/pixel_tests.h"
#include "game/status_line.h"
#include "game/tile_codes.h"
#include "input/dos_keyboard.h"
#include "picture/shapes.h"
#include "sound/speaker.h"

namespace {

constexpr float walk_speed = 0.40458918f;    // 8/3 pixels a tick: the classic two bytes in three ticks
constexpr float walk_picture_rate = 0.25f;   // one walking picture every four pixels
constexpr float rightmost_x = 304;           // the player's picture stays on the play area
constexpr float lowest_y = 176;
constexpr float press_memory = 2;            // ticks an early press of jump or fire still counts
constexpr float climb_start_speed = 4.3333335f;  // bank rows a tick at a jump's start ...
constexpr float climb_slowing = 6;               // ... less one for every six ticks of the climb
constexpr float climb_longest = 96;              // ticks: the climb ends here at the latest
constexpr float fastest_fall = 4;                // bank rows a tick
constexpr float steep_rise = -2.5f;              // rising this fast, the feet are not looked at
constexpr float shot_speed = 1.2137675f;         // 8 pixels a tick
constexpr float last_shot_x = 312;
constexpr int shot_dir_right = 2, shot_dir_left = -2;  // the classic shot's columns a step: the events read it
constexpr int boulder_push_hz = 1300;
constexpr int boulder_offset = 12;               // a pushed boulder's picture starts this far from the player's
constexpr int step_down_rows = 5;                // the player walks down steps of up to five rows
constexpr int feet_inside_lift_rows = 5;
constexpr int creature_and_mover_flags = level_movers_creatures;

float& fx() { return game.modern_rules.player.x; }
float& fy() { return game.modern_rules.player.y; }
int x_pixel() { return static_cast<int>(std::floor(fx())); }
int y_pixel() { return static_cast<int>(std::floor(fy())); }

bool walking_left_alone() { return game.keys.left && !game.keys.right; }
bool walking_right_alone() { return game.keys.right && !game.keys.left; }

int touch_and_act(int y, int x) {
    int result = touch_thing(static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x));
    thing_event(result);
    return result;
}

void turn(bool left) {
    player_state& p = game.player;
    p.facing_left = left;
    p.frame_first = left ? player_left_walk_first : player_right_walk_first;
    p.frame_last = left ? player_left_jumping : player_right_jumping;
    p.frame = left ? player_left_turned : player_right_turned;
    game.modern_rules.walk_distance = 0;
}

void step_player(int direction) {
    fx() = std::min(std::max(fx() + direction * walk_speed, 0.0f), rightmost_x);
}

// A boulder in the way moves with the player when the pixels beyond it are free.
bool push_boulder(int id, int direction) {
    modern_rule_state& m = game.modern_rules;
    int i = id - touches_boulder;
    float_position& boulder = m.movers.boulders[i];
    m.current_boulder = id;
    int bx = static_cast<int>(std::floor(boulder.x)), by = static_cast<int>(std::floor(boulder.y));
    bool room = direction < 0 ? boulder.x > 0 : boulder.x < rightmost_x;
    int beyond = direction < 0 ? bx - 1 : bx + 16;
    for (int r = by + 3; r <= by + 12 && room; ++r)
        if (pixel_at(beyond, r, creature_and_mover_flags) != 0) room = false;
    if (room) {
        step_player(direction);
        boulder.x = fx() + direction * boulder_offset;
        game.things.boulders.entries[i].x = static_cast<std::uint8_t>(byte_column(boulder.x));
        tone_if_on(boulder_push_hz);
        speaker_off();
    }
    m.current_boulder = 0;
    return room;
}

void walk(int direction) {
    player_state& p = game.player;
    modern_rule_state& m = game.modern_rules;
    bool left = direction < 0;
    if (p.facing_left != left) turn(left);
    bool moved = false;
    int block = left ? m.left_block : m.right_block;
    if (left ? p.can_left : p.can_right) {
        step_player(direction);
        moved = true;
    } else if (block >= touches_boulder && block < touches_player) {
        moved = push_boulder(block, direction);
    }
    if (moved && p.on_ground) {
        m.walk_distance += walk_speed;
        p.frame = p.frame_first + static_cast<int>(std::floor(m.walk_distance * walk_picture_rate)) % 4;
    }
}

// The pieces the climb passes through: the pickups and the pieces that are used rather than bumped into.
bool climb_goes_on(int touch) {
    switch (touch) {
    case 0: case tile_barrier_switch_on: case tile_barrier_switch_off: case tile_card: case tile_shot_box:
    case tile_urn: case tile_elevator_switch_running: case tile_elevator_switch_stopped:
    case tile_drip_span_left: case tile_drip_span_right: case tile_treasure: case tile_hidden_treasure:
        return true;
    default:
        return touch >= tile_letter_first && touch <= tile_letter_last;
    }
}

bool head_row_solid(int x, int y) {
    for (int c = x + 4; c <= x + 11; ++c)
        if (pixel_at(c, y - 1, solid_ground) != 0) return true;
    return false;
}

// Falling: row by row until the feet find something, where a player framed by two floors may still slip
// sideways into the gap between them.
float descend(float target) {
    for (int y = y_pixel(); y <= static_cast<int>(std::floor(target)); ++y) {
        if (feet_test(x_pixel(), y) == 0) continue;
        float shift = settle_shift(fx(), y);
        if (shift == 0) return static_cast<float>(y);
        fx() += shift;
    }
    return target;
}

// Rising: row by row until the head meets something, sliding past a ceiling's corner where it can.
float ascend(float target) {
    for (int y = y_pixel(); y > static_cast<int>(std::floor(target)); --y) {
        if (!head_row_solid(x_pixel(), y)) continue;
        int shift = corner_slide(x_pixel(), y);
        if (shift == 0) {
            game.player.rise_over = true;
            return static_cast<float>(y);
        }
        fx() += static_cast<float>(shift);
    }
    return target;
}

void start_shot() {
    modern_rule_state& m = game.modern_rules;
    game.modern_rules.fire_buffer = 0;
    game.shot.active = true;
    game.shot.dir = game.player.facing_left ? shot_dir_left : shot_dir_right;
    --game.progress.shots;
    m.shot.x = game.player.facing_left ? fx() : fx() + 8;
    m.shot.y = std::trunc(fy());
    m.shot.prev_x = m.shot.x;
    m.shot.prev_y = m.shot.y;
    draw_shots();
    recorded_sequence(10, {900, 850, 800, 750, 800, 850});
}

// The shot looks ahead along the row through its middle for the first pixel of the level's picture.
void fly_shot() {
    float_position& shot = game.modern_rules.shot;
    const bool right = game.shot.dir > 0;
    const int x = static_cast<int>(std::floor(shot.x));
    const int row = static_cast<int>(std::floor(shot.y)) + 8;
    int hit_column = -1;
    for (int k = 0; k < 8 && hit_column < 0 && row >= 0 && row < 192; ++k) {
        int c = right ? x + 8 + k : x + 7 - k;
        if (c >= 0 && c < 320 && image_pixel(backdrop_page, c, row) != 0) hit_column = c;
    }
    shot.x += right ? shot_speed : -shot_speed;
    game.shot.x = static_cast<std::uint8_t>(byte_column(shot.x));
    game.shot.y = static_cast<std::uint8_t>(bank_row(shot.y));
    if (shot.x < 0 || shot.x > last_shot_x) {
        game.shot.active = false;
        game.shot.dir = 0;
        return;
    }
    if (hit_column < 0) return;
    int cell = ((static_cast<int>(std::floor(shot.y)) / 2 + 3) / 8) * map_columns + hit_column / 16;
    if (cell >= 0 && cell < max_level_entries) shot_hits_cell(live_map()[cell]);
}

void land(int standing) {
    player_state& p = game.player;
    modern_rule_state& m = game.modern_rules;
    derive_player_position();
    touch_and_act(p.y, p.x);
    if (!p.on_ground) {
        p.on_ground = true;
        p.jump_armed = true;
    }
    m.fall_vel = 0;
    p.rise_over = false;
    m.jump_time = 0;
    m.standing_id = standing;
}

// A side with something at it: free after all when the thing touched there means something (a piece that is
// taken or used) and the column itself is clear of everything solid.
void side(bool& can, int block, int column, int touch_x) {
    if (block == 0) {
        can = true;
        return;
    }
    int r = touch_and_act(game.player.y, touch_x & 0xFF);
    bool clear = true;
    for (int row = y_pixel() + 4; row <= y_pixel() + 10 && clear; ++row)
        if (pixel_at(column, row, walkable_but_most) != 0) clear = false;
    if (r == 0 || !clear) can = false;
}

void take_near_pickups() {
    level_things& things = game.things;
    for (int i = 0; i < things.thing_count; ++i) {
        if (!things.thing_visible[i]) continue;
        int code = things.things[i].code;
        bool pickup = code == tile_card || code == tile_shot_box || code == tile_treasure ||
                      (code >= tile_letter_first && code <= tile_letter_last);
        if (!pickup) continue;
        if (std::abs(things.things[i].x - game.player.x) > 2 || std::abs(things.things[i].y - game.player.y) > 7)
            continue;
        game.events.touched_index = i;
        thing_event(code);
    }
}

bool feet_inside(int flags) {
    for (int r = y_pixel() + 11; r <= y_pixel() + 15; ++r)
        for (int c = x_pixel() + 4; c <= x_pixel() + 11; ++c)
            if (pixel_at(c, r, flags) != 0) return true;
    return false;
}

// Feet inside something (a slope, a piece): the player is lifted out, a row at a time, and stands.
void lift_out_of_floor() {
    player_state& p = game.player;
    modern_rule_state& m = game.modern_rules;
    derive_player_position();
    int r = touch_and_act(p.y, p.x);
    if (m.head_block != 0) return;
    if (r == 0) {
        for (int n = 0; n < feet_inside_lift_rows; ++n) {
            if (head_row_solid(x_pixel(), y_pixel())) break;
            if (!feet_inside(solid_ground_but_most)) break;
            fy() -= 1;
        }
    }
    p.on_ground = true;
    p.jump_armed = true;
    m.fall_vel = 0;
    m.jump_time = 0;
    m.standing_id = feet_test(x_pixel(), y_pixel());
}

// Riding an elevator or platform: the player keeps the carrier's fraction of a pixel so that the two move as
// one, without jitter.
void ride_carrier() {
    modern_rule_state& m = game.modern_rules;
    const int id = m.standing_id;
    const bool platform = id >= touches_platform;
    const float_position& carrier =
        platform ? m.movers.platforms[id - touches_platform] : m.movers.elevators[id - touches_elevator];
    fy() = std::floor(fy()) - std::floor(carrier.y) + carrier.y;
    if (platform) {
        const mover& entry = game.things.platforms.entries[id - touches_platform];
        bool left = entry.state == moving_left;
        bool way_shut = left ? !game.player.can_left : !game.player.can_right;
        int block = left ? m.left_block : m.right_block;
        bool block_is_lift = block >= touches_elevator && block < touches_boulder;
        if (way_shut && !block_is_lift) return;
    }
    if (walking_left_alone() || walking_right_alone()) return;
    fx() = carrier.x + std::round(fx() - carrier.x);
}

}  // namespace

void derive_player_position() {
    game.player.x = byte_column(fx());
    game.player.y = bank_row(fy());
}

void modern_walk() {
    if (walking_left_alone()) walk(-1);
    if (walking_right_alone()) walk(1);
}

void modern_jump_start() {
    player_state& p = game.player;
    modern_rule_state& m = game.modern_rules;
    bool held = game.keys.jump != 0;
    if (held && !m.jump_prev_held) m.jump_buffer = press_memory;
    m.jump_prev_held = held;
    if (m.jump_buffer <= 0) return;
    if (!p.rise_over && p.jump_armed && p.on_ground) {
        p.on_ground = false;
        p.jump_armed = false;
        m.jump_time = 0;
        m.fall_vel = -1;
        m.jump_buffer = 0;
        recorded_sequence(8, {700, 500, 700, 900, 1500, 1900, 2200});
    } else {
        m.jump_buffer -= ticks_per_step;
    }
}

void modern_climb_and_move() {
    player_state& p = game.player;
    modern_rule_state& m = game.modern_rules;
    m.climbing_now = false;
    if (!p.jump_armed) {
        p.frame = p.facing_left ? player_left_jumping : player_right_jumping;
        if (m.head_block != 0 && !p.rise_over) {
            int shift = corner_slide(x_pixel(), y_pixel());
            if (shift != 0) {
                m.head_block = 0;
                fx() += static_cast<float>(shift);
            }
        }
        derive_player_position();
        int r = touch_and_act(p.y, p.x);
        if (m.head_block == 0 && !p.rise_over && climb_goes_on(r)) {
            m.jump_time += ticks_per_step;
            if (m.jump_time >= climb_longest) {
                p.rise_over = true;
                p.frame = p.frame_first;
            } else {
                m.climbing_now = true;
            }
        } else {
            p.rise_over = true;
        }
    }
    float v = std::min(std::max(m.fall_vel, 0.0f) * 0.5f, fastest_fall);
    if (m.climbing_now) v -= climb_start_speed - m.jump_time / climb_slowing;
    m.vertical_speed = v;
    float move = v * 2 * ticks_per_step;
    if (move > 0) fy() = descend(fy() + move);
    else if (move < 0) fy() = ascend(fy() + move);
    fy() = std::min(std::max(fy(), 0.0f), lowest_y);
}

void modern_fire_and_shot() {
    modern_rule_state& m = game.modern_rules;
    bool held = game.keys.fire != 0;
    if (held && !m.fire_prev_held) m.fire_buffer = press_memory;
    m.fire_prev_held = held;
    if (m.fire_buffer > 0) {
        m.fire_buffer -= ticks_per_step;
        if (!game.shot.active && game.progress.shots > 0) start_shot();
    }
    if (game.shot.active) fly_shot();
}

void modern_sides_and_floor() {
    player_state& p = game.player;
    modern_rule_state& m = game.modern_rules;
    m.left_block = side_test(x_pixel() + 3, fy());
    m.right_block = side_test(x_pixel() + 12, fy());
    m.head_block = 0;
    for (int c = x_pixel() + 4; c <= x_pixel() + 11 && m.head_block == 0; ++c)
        m.head_block = pixel_at(c, y_pixel() - 1, solid_ground);
    derive_player_position();

    take_near_pickups();
    side(p.can_left, m.left_block, x_pixel() + 3, p.x - 1);
    side(p.can_right, m.right_block, x_pixel() + 12, p.x + 1);

    // The floor: land on it, settle into a gap, walk down a step, or fall.
    int found = feet_test(x_pixel(), y_pixel());
    bool was_standing = p.on_ground && p.jump_armed;
    bool settled = false;
    if (was_standing && !walking_left_alone() && !walking_right_alone() && m.jump_buffer <= 0) {
        float shift = settle_shift(fx(), y_pixel());
        if (shift != 0) {
            fx() += shift;
            settled = true;
        }
    }
    const bool rising = m.climbing_now && m.vertical_speed < 0;
    if (found != 0 && !settled) {
        if (!rising) land(found);
    } else if (was_standing || settled) {
        int below = 0;
        for (int n = 1; n <= step_down_rows && below == 0; ++n) {
            below = feet_test(x_pixel(), y_pixel() + n);
            if (below != 0) fy() = static_cast<float>(y_pixel() + n);
        }
        if (below != 0) {
            land(below);
        } else {
            p.on_ground = false;
            m.standing_id = touches_nothing;
            m.fall_vel += ticks_per_step;
        }
    } else {
        p.on_ground = false;
        m.standing_id = touches_nothing;
        m.fall_vel += ticks_per_step;
    }

    if (m.vertical_speed > steep_rise && feet_inside(walkable)) lift_out_of_floor();

    if (p.on_ground && m.standing_id >= touches_elevator && m.standing_id < touches_boulder) ride_carrier();
}

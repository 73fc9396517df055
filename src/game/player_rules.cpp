// player_rules.cpp -- the player under the classic rules: walking, turning, jumping, firing, falling and standing
#include "game/player_rules.h"

#include <cstdint>

#include "game/draw_tags.h"
#include "game/events.h"
#include "game/game_sounds.h"
#include "game/game_state.h"
#include "game/status_line.h"
#include "game/tile_codes.h"
#include "input/dos_keyboard.h"
#include "picture/shapes.h"

namespace {

constexpr int walk_sub_steps = 3;     // one step in three the player stands still
constexpr int right_step_limit = 75;  // a step right only from here or further left: the player stays within 76
constexpr int climb_end_count = 32;   // rise_count / 2 = 16 ends the climb
constexpr int largest_fall = 8;       // fall_speed stops growing here
constexpr int jump_hit_slack = 5;     // creatures and drops reach further in the step after a jump starts
constexpr int shot_speed = 2;         // byte columns a step
constexpr int last_shot_column = 78;

// The backdrop 4 bank rows below a thing's top: data-segment offset of backdrop_page plus 4 rows of 80 bytes.
constexpr long shot_row_segment_offset = backdrop_segment_offset + 4 * 80;

// The player's probe bytes of draw_probe_eight.
constexpr int probe_left = 8, probe_right = 9;
constexpr int probe_below_1 = 10, probe_below_2 = 11;
constexpr int probe_feet_1 = 12, probe_feet_2 = 13;
constexpr int probe_head_1 = 14, probe_head_2 = 15;

// The buzz of a walking step on the ground; 32767 is above the speaker's range and ends it in silence.
void walking_click() { click({1000, 400, 1000, 400, 32767}); }

void turn_left() {
    game.player.facing_left = true;
    game.player.frame_first = player_left_walk_first;
    game.player.frame = player_left_turned;
    game.player.frame_last = player_left_jumping;
}

void turn_right() {
    game.player.facing_left = false;
    game.player.frame_first = player_right_walk_first;
    game.player.frame = player_right_turned;
    game.player.frame_last = player_right_jumping;
}

void step_left() {
    if (game.player.x > 0) --game.player.x;
}

void step_right() {
    if (game.player.x <= right_step_limit) ++game.player.x;
}

// Off the ground on an x that is not a multiple of 3 the player drifts without a step picture or a click;
// otherwise a step on such an x clicks, and a walk against the facing only turns.
void walk_left() {
    if (!game.player.can_left) return;
    bool between = game.player.x % 3 != 0;
    if (between && !game.player.on_ground) {
        if (game.player.facing_left) step_left();
        else turn_left();
        return;
    }
    if (between) walking_click();
    if (!game.player.facing_left) {
        turn_left();
        return;
    }
    if (game.player.on_ground) ++game.player.frame;
    step_left();
}

void walk_right() {
    if (!game.player.can_right) return;
    bool between = game.player.x % 3 != 0;
    if (between && !game.player.on_ground) {
        if (!game.player.facing_left) step_right();
        else turn_right();
        return;
    }
    if (between) walking_click();
    if (game.player.facing_left) {
        turn_right();
        return;
    }
    if (game.player.on_ground) ++game.player.frame;
    step_right();
}

void start_jump() {
    if (game.player.rise_over || !game.player.jump_armed || !game.player.on_ground) return;
    game.player.on_ground = false;
    game.player.jump_armed = false;
    game.player.hit_slack = jump_hit_slack;
    tone_sequence(8, {700, 500, 700, 900, 1500, 1900, 2200});
}

// What the climb may pass through: nothing, or the switches (which the player may use on the way up).
bool climb_goes_on(int touch) {
    return touch == 0 || touch == tile_barrier_switch_on || touch == tile_barrier_switch_off ||
           touch == tile_elevator_switch_running || touch == tile_elevator_switch_stopped;
}

// The climb of each step: 4, 4, 3, 3, 2, 2, 1, 1, 0, 0, then negative, by thirds of steps counted.
int climb_rows(int rise_count) {
    if (rise_count <= 9) return (9 - rise_count) / 2;
    return 4 - rise_count / 2;
}

int touch_at(int y, int x) {
    return touch_thing(static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x));
}

int touch_and_act(int y, int x) {
    int result = touch_at(y, x);
    thing_event(result);
    return result;
}

void fire() {
    game.shot.active = true;
    if (game.player.frame_first == player_right_walk_first) {
        game.shot.dir = shot_speed;
        game.shot.x = static_cast<std::uint8_t>(game.player.x + 2);
    } else {
        game.shot.dir = -shot_speed;
        game.shot.x = static_cast<std::uint8_t>(game.player.x);
    }
    game.shot.y = static_cast<std::uint8_t>(game.player.y);
    --game.progress.shots;
    draw_shots();
    tone_sequence(10, {900, 850, 800, 750, 800, 850});
}

void draw_shot() {
    draw_masked(game_picture(shot_picture), game.shot.y, game.shot.x, shot_tag);
}

// A shot flying right is drawn where it was, one flying left where it has arrived. It looks only at the
// level's static picture, two bytes ahead on the row through its middle, so sprites never stop it here.
void fly_shot() {
    if (game.shot.dir == shot_speed) draw_shot();
    long ahead = shot_row_segment_offset + game.shot.y * 80L + game.shot.x + game.shot.dir;
    std::uint8_t a = segment_byte(ahead);
    std::uint8_t b = segment_byte(ahead + 1);
    game.shot.x = static_cast<std::uint8_t>(game.shot.x + game.shot.dir);
    if (game.shot.x > last_shot_column) {
        game.shot.active = false;
        game.shot.dir = 0;
        return;
    }
    if (game.shot.dir == -shot_speed) draw_shot();
    if (a == 0 && b == 0) return;
    int cell = (game.shot.y + 3) / 8 * map_columns + game.shot.x / 4;
    if (cell < max_level_entries) shot_hits_cell(live_map()[cell]);
}

}  // namespace

void walk_and_jump_start() {
    if (++game.player.walk_sub == walk_sub_steps) {
        game.player.walk_sub = 0;
        return;
    }
    bool left = game.keys.left != 0, right = game.keys.right != 0;
    if (left && !right) walk_left();
    if (right && !left) walk_right();
    if (game.keys.jump) start_jump();
}

void jump_climb() {
    if (game.player.jump_armed || game.player.on_ground) return;
    game.player.frame = game.player.facing_left ? player_left_jumping : player_right_jumping;
    int touch = touch_and_act(game.player.y, game.player.x);
    bool head = collision_probes[probe_head_1] != 0 || collision_probes[probe_head_2] != 0;
    if (head || !climb_goes_on(touch) || game.player.rise_over) {
        game.player.rise_over = true;
        game.player.rise_sub = 0;
        return;
    }
    if (++game.player.rise_sub == walk_sub_steps) {
        game.player.rise_sub = 0;
        ++game.player.rise_count;
    }
    if (game.player.rise_count / 2 == climb_end_count / 2) {
        game.player.rise_over = true;
        game.player.rise_count = 0;
        game.player.frame = game.player.frame_first;
        return;
    }
    game.player.y -= climb_rows(game.player.rise_count);
}

void fire_and_fly_shot() {
    if (game.keys.fire && !game.shot.active && game.progress.shots > 0) fire();
    if (game.shot.active) fly_shot();
}

void draw_player() {
    draw_probe_eight(game_picture(game.player.frame), game.player.y, game.player.x, player_tag);
}

void player_probes() {
    // The bytes around the player as its draw read them; events below draw but never probe.
    std::uint8_t probe[probe_count];
    for (int i = 0; i < probe_count; ++i) probe[i] = collision_probes[i];

    // A piece at the side blocks only when touching it means nothing (touch result 0).
    if (probe[probe_left] == 0) {
        game.player.can_left = true;
    } else if (touch_and_act(game.player.y, (game.player.x - 1) & 0xFF) == 0) {
        game.player.can_left = false;
    }
    if (probe[probe_right] == 0) {
        game.player.can_right = true;
    } else if (touch_and_act(game.player.y, (game.player.x + 1) & 0xFF) == 0) {
        game.player.can_right = false;
    }

    if (probe[probe_below_1] == 0 && probe[probe_below_2] == 0) {
        game.player.y += game.player.fall_speed / 2;
        if (game.player.fall_speed < largest_fall) ++game.player.fall_speed;
        game.player.on_ground = false;
    } else {
        touch_and_act(game.player.y, game.player.x);
        if (!game.player.on_ground) {
            game.player.on_ground = true;
            game.player.jump_armed = true;
        }
        game.player.fall_speed = 1;
        game.player.rise_over = false;
        game.player.rise_count = 0;
    }

    // Feet inside something: lifted by a row unless a piece was touched, and standing either way -- but not
    // when the head is against something too.
    if (probe[probe_feet_1] != 0 || probe[probe_feet_2] != 0) {
        int touch = touch_and_act(game.player.y, game.player.x);
        if (probe[probe_head_1] == 0 && probe[probe_head_2] == 0) {
            if (touch == 0) --game.player.y;
            game.player.on_ground = true;
            game.player.jump_armed = true;
            game.player.fall_speed = 1;
            game.player.rise_count = 0;
        }
    }
}

// modern_step.cpp -- the modern rules' order of work in a step, and their start on a level
#include "game/modern_step.h"

#include "game/events.h"
#include "game/game_state.h"
#include "game/modern_movers.h"
#include "game/modern_player.h"
#include "game/tile_codes.h"
#include "input/dos_keyboard.h"

namespace {

void keep_history(float_position& at) {
    at.prev_x = at.x;
    at.prev_y = at.y;
}

void keep_history(const mover_list& list, float_position* positions) {
    for (int i = 0; i < list.count; ++i) keep_history(positions[i]);
}

// Every thing's place at the start of the step: where a frame drawn before the next step glides from.
void keep_all_history() {
    modern_rule_state& m = game.modern_rules;
    keep_history(m.player);
    keep_history(m.shot);
    keep_history(m.missile);
    keep_history(m.drop);
    const level_things& things = game.things;
    keep_history(things.elevators, m.movers.elevators);
    keep_history(things.platforms, m.movers.platforms);
    keep_history(things.boulders, m.movers.boulders);
    keep_history(things.crawlers, m.movers.crawlers);
    keep_history(things.flyers, m.movers.flyers);
    keep_history(things.walkers, m.movers.walkers);
}

}  // namespace

void begin_modern_play() {
    modern_rule_state& m = game.modern_rules;
    player_state& p = game.player;
    const float x = 4.0f * p.x, y = 2.0f * p.y;
    m.player = {x, y, x, y};
    place_movers_modern();
    for (float& pause : m.platform_pause) pause = 0;
    m.fire_buffer = 0;
    m.jump_buffer = 0;
    m.thing_anim_timer = 0;
    m.jump_time = 0;
    m.fall_vel = 0;
    // Keys held as the rules take up the level are no presses; neither is an Enter already down.
    m.jump_prev_held = game.keys.jump != 0;
    m.fire_prev_held = game.keys.fire != 0;
    m.previous_scan_code = game.keys.scan_code;
    m.head_block = 0;
    m.right_block = 0;
    m.left_block = 0;
    m.standing_id = touches_nothing;
    p.frame_first = p.facing_left ? player_left_walk_first : player_right_walk_first;
    p.frame_last = p.facing_left ? player_left_jumping : player_right_jumping;
    m.explosion_count = 0;
    game.events.last_cell = -1;
}

int modern_step() {
    modern_rule_state& m = game.modern_rules;
    // Switches, levers and terminals are used once per press of Enter: a press is the last scan code turning
    // into Enter's since the step before.
    m.enter_pressed = game.keys.scan_code == dos_enter && m.previous_scan_code != dos_enter;
    m.previous_scan_code = game.keys.scan_code;
    keep_all_history();
    m.thing_anim_timer += ticks_per_step;
    if (m.thing_anim_timer >= 1) {
        m.thing_anim_timer -= 1;
        animate_things(game.things, *game.volume);
    }
    move_creatures_modern();
    move_drop_modern();
    modern_walk();
    modern_jump_start();
    if (game.player.frame >= game.player.frame_last) game.player.frame = game.player.frame_first;
    move_elevators_modern();
    move_platforms_modern();
    modern_climb_and_move();
    modern_fire_and_shot();
    modern_sides_and_floor();
    if (game.progress.volume_done) return 1;
    move_boulders_modern();
    move_turret_modern();
    age_explosions();
    derive_player_position();
    cell_event();
    return 0;
}

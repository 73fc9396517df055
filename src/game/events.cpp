// events.cpp -- touching pieces, the letters, the shot's targets and the map cell under the player
#include "game/events.h"

#include <cstdlib>
#include <cstring>

#include "game/endings.h"
#include "game/game_sounds.h"
#include "game/flash.h"
#include "game/game_state.h"
#include "game/modern_movers.h"
#include "game/run_timer.h"
#include "game/status_line.h"
#include "game/terminal_actions.h"
#include "game/tile_codes.h"
#include "host/clock.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "picture/cga_screen.h"
#include "picture/shapes.h"
#include "sound/speaker.h"
#include "volume/volume_image.h"

namespace {

constexpr int touch_reach_x = 2;   // byte columns either side of a piece's position
constexpr int touch_reach_y = 7;   // bank rows either side
constexpr int use_pause_ms = 200;  // after Enter is seen on a switch, lever or terminal

constexpr int lock_opening_ms = 70;

constexpr long letter_points = 2000;
constexpr long letters_complete_points = 10000;

bool valid_touched() {
    return game.events.touched_index >= 0 && game.events.touched_index < game.things.thing_count;
}

// A piece taken: the empty picture over it in the backdrop, and it no longer counts. The map keeps its
// code, so the piece is back when the level begins again.
void take_touched() {
    if (!valid_touched()) return;
    const thing_entry& piece = game.things.things[game.events.touched_index];
    draw_backdrop(game_picture(tile_empty), piece.y, piece.x);
    game.things.thing_visible[game.events.touched_index] = 0;
}

// Every piece of code `from` becomes `to`, with its new picture in the backdrop.
void recode_things(int from, int to) {
    for (int i = 0; i < game.things.thing_count; ++i) {
        thing_entry& piece = game.things.things[i];
        if (piece.code != from) continue;
        piece.code = static_cast<std::uint8_t>(to);
        draw_backdrop(game_picture(to), piece.y, piece.x);
    }
}

// Barriers of one code appear or vanish. A vanishing one is wiped from the backdrop at once; an appearing
// one shows again at the next animation phase.
void show_barriers(int code, bool visible) {
    for (int i = 0; i < game.things.thing_count; ++i) {
        const thing_entry& piece = game.things.things[i];
        if (piece.code != code) continue;
        game.things.thing_visible[i] = visible ? 1 : 0;
        if (!visible) draw_backdrop(game_picture(tile_empty), piece.y, piece.x);
    }
}

void recode_map(int from, int to) {
    std::uint8_t* map = live_map();
    for (int cell = 0; cell < level_cells; ++cell)
        if (map[cell] == from) map[cell] = static_cast<std::uint8_t>(to);
}

// The lock with the card: it opens in five pictures with rising tones, and the card is spent.
int open_lock() {
    if (!game.events.has_card) return 0;
    const thing_entry& lock = game.things.things[game.events.touched_index];
    wipe_note();
    draw_backdrop(game_picture(tile_empty), lock.y, lock.x);
    draw_opaque(game_picture(tile_empty), lock.y, lock.x);
    for (int k = 0; k <= lock_opening_picture_last - lock_opening_picture_first; ++k) {
        draw_on_screen(game_picture(lock_opening_picture_first + k), lock.y, lock.x);
        tone_if_on(200 + 50 * k);
        wait_ms(lock_opening_ms);
        tone_if_on(32767);
    }
    game.events.has_card = false;
    game.things.thing_visible[game.events.touched_index] = 0;
    return tile_lock;
}

// The code-9/10 switch pair: 9 turns every 9 into 10 and hides the code-52 barriers; 10 turns them back.
// Only the pieces change: the map keeps its codes.
void use_barrier_switch(int code) {
    if (!use_test()) return;
    switch_sound();
    if (code == tile_barrier_switch_on) {
        recode_things(tile_barrier_switch_on, tile_barrier_switch_off);
        show_barriers(tile_switch_barrier, false);
    } else {
        recode_things(tile_barrier_switch_off, tile_barrier_switch_on);
        show_barriers(tile_switch_barrier, true);
    }
}

// The sweep when the fourth letter is counted in order: 24 rising runs of 13 tones.
void letters_sound() {
    if (game.modern) begin_sound_recording();
    for (int i = 1; i <= 24; ++i)
        for (int j = 1; j <= 13; ++j) {
            tone_if_on(i * i * j);
            wait_ms(j + 1);
        }
    speaker_off();
    // The whole sweep plays to its end: a pickup heard meanwhile must not cut it short.
    if (game.modern) play_sound_recording(1);
}

void end_shot() {
    game.shot.active = false;
    game.shot.dir = 0;
}

// The shot reached the turret's core: the turret is destroyed and no longer kills.
void destroy_turret(std::uint8_t& cell) {
    level_things& things = game.things;
    cell = tile_empty;
    things.turret_present = 0;
    draw_backdrop(game_picture(tile_empty), things.core_y, things.core_x);
    draw_backdrop(game_picture(wrecked_turret_picture), things.turret_y, things.turret_x);
    explosion(things.core_x, things.core_y);
    explosion(things.core_x, things.core_y);
    for (int i = 0; i < things.thing_count; ++i)
        if (things.things[i].code == tile_turret && things.thing_visible[i]) things.thing_visible[i] = 0;
    end_shot();
    game.progress.score += 1500;
    draw_score();
}

// Cell codes that end the shot without any other effect.
bool stops_shot(int code) {
    switch (code) {
    case tile_wall: case tile_ledge: case tile_rock: case tile_pillar_block: case tile_carved_wall:
    case tile_rubble: case tile_lock: case tile_urn: case tile_stone_post: case tile_iron_post:
    case tile_drip_span_left: case tile_drip_span_right: case tile_spikes: case tile_turret:
    case tile_vanishing_wall:
        return true;
    default:
        return (code >= tile_walls_first && code <= tile_walls_last) ||
               (code >= tile_scenery_first && code <= tile_shot_proof_scenery_last);
    }
}

// The exit: the level's points, the map as it was, and the next level (or the end of the volume).
void finish_level() {
    time_finished_level();
    game.progress.score += 2000 + 100L * game.progress.level;
    draw_score();
    game.progress.restart_level = true;
    put_back_level_map();
    game.progress.level += 1;
    game.progress.level_start_score = game.progress.score;
    game.progress.level_start_shots = game.progress.shots;
    if (game.progress.level == level_count) volume_end();
}

}  // namespace

bool use_test() {
    if (game.modern) {
        if (!game.modern_rules.enter_pressed) return false;
        game.modern_rules.enter_pressed = false;
        return true;
    }
    if (game.keys.scan_code != dos_enter) return false;
    wait_ms(use_pause_ms);
    return true;
}

void turn_levers(bool forward) {
    if (forward) {
        recode_things(tile_lever_left_barriers_on, tile_lever_right_barriers_off);
        recode_things(tile_lever_right_barriers_on, tile_lever_left_barriers_off);
        show_barriers(tile_lever_barrier, false);
        recode_map(tile_lever_left_barriers_on, tile_lever_right_barriers_off);
        recode_map(tile_lever_right_barriers_on, tile_lever_left_barriers_off);
    } else {
        recode_things(tile_lever_right_barriers_off, tile_lever_left_barriers_on);
        recode_things(tile_lever_left_barriers_off, tile_lever_right_barriers_on);
        show_barriers(tile_lever_barrier, true);
        recode_map(tile_lever_right_barriers_off, tile_lever_left_barriers_on);
        recode_map(tile_lever_left_barriers_off, tile_lever_right_barriers_on);
    }
}

int touch_thing(std::uint8_t y, std::uint8_t x) {
    const level_things& things = game.things;
    int found = -1;
    for (int i = 0; i < things.thing_count && found < 0; ++i) {
        const thing_entry& piece = things.things[i];
        if (things.thing_visible[i] && std::abs(piece.x - x) <= touch_reach_x &&
            std::abs(piece.y - y) <= touch_reach_y)
            found = i;
    }
    if (found < 0) return 0;
    game.events.touched_index = found;
    int code = things.things[found].code;
    switch (code) {
    case tile_stone_post: case tile_iron_post: case tile_boulder:
        return 0;
    case tile_lock:
        return open_lock();
    case tile_lever_left_barriers_on: case tile_lever_right_barriers_off: case tile_lever_left_barriers_off:
    case tile_lever_right_barriers_on:
        // A lever is solid whether or not it turns.
        if (use_test()) {
            switch_sound();
            turn_levers(code == tile_lever_left_barriers_on || code == tile_lever_right_barriers_on);
        }
        return 0;
    default:
        return code;
    }
}

void thing_event(int result) {
    switch (result) {
    case tile_barrier_switch_on: case tile_barrier_switch_off:
        use_barrier_switch(result);
        break;
    case tile_card:
        take_touched();
        game.events.has_card = true;
        pickup_sound();
        draw_card_note();
        game.progress.score += 5000;
        draw_score();
        break;
    case tile_shot_box:
        take_touched();
        pickup_sound();
        game.progress.score += 250;
        draw_score();
        game.progress.shots = (game.progress.shots + 3) % 256;
        draw_shots();
        break;
    case tile_elevator_switch_running: case tile_elevator_switch_stopped:
        if (!use_test()) break;
        switch_sound();
        switch_elevators(result);
        break;
    case tile_switch_barrier: case tile_lever_barrier: case tile_fire: case tile_acid: case tile_turret:
        kill_player();
        break;
    case tile_spikes:
        kill_player(game.player.y - 2);
        break;
    case tile_treasure:
        take_touched();
        treasure_sound();
        game.progress.score += 1000;
        draw_score();
        break;
    case tile_letter_first: case tile_letter_first + 1: case tile_letter_first + 2: case tile_letter_last:
        take_touched();
        game.letters.flags[result - tile_letter_first] = true;
        pickup_sound();
        letters_bonus();
        break;
    case tile_terminal:
        if (!use_test()) break;
        switch_sound();
        terminal_action();
        break;
    default:
        break;
    }
}

// Each taken letter not yet counted pays again at every check; only the one expected next is counted.
void letters_bonus() {
    for (int i = 0; i < 4; ++i) {
        if (!game.letters.flags[i]) continue;
        game.progress.score += letter_points;
        draw_score();
        if (i != game.letters.stage) continue;
        game.letters.flags[i] = false;
        game.letters.stage += 1;
        if (game.letters.stage == 4) {
            letters_sound();
            game.progress.score += letters_complete_points;
            draw_score();
        }
        return;
    }
}

void explosion(int x, int y) {
    explosion_sound();
    // The modern rules animate their explosions in their own frame drawing; the classic step stamps the
    // five pictures into this step's page at once.
    if (game.modern) {
        add_explosion(4.0f * x, 2.0f * y);
        return;
    }
    for (int n = explosion_picture_first; n <= explosion_picture_last; ++n)
        draw_masked(game_picture(n), y, x, no_draw_tag);
}

void shot_hits_cell(std::uint8_t& cell) {
    switch (cell) {
    case tile_lever_left_barriers_on: case tile_lever_right_barriers_on:
        turn_levers(true);
        end_shot();
        return;
    case tile_lever_right_barriers_off: case tile_lever_left_barriers_off:
        turn_levers(false);
        end_shot();
        return;
    case tile_elevator_switch_running:
        if (game.shot.dir == 2) switch_elevators(tile_elevator_switch_running);
        end_shot();
        return;
    case tile_elevator_switch_stopped:
        if (game.shot.dir == -2) switch_elevators(tile_elevator_switch_stopped);
        end_shot();
        return;
    case tile_turret_core:
        destroy_turret(cell);
        return;
    default:
        if (stops_shot(cell)) end_shot();
        return;
    }
}

void cell_event() {
    int index = ((game.player.y >> 3) * map_columns) + ((game.player.x + 2) >> 2);
    if (index < 0 || index >= level_cells) return;
    bool changed = true;
    if (game.modern) {
        changed = index != game.events.last_cell;
        game.events.last_cell = index;
    }
    std::uint8_t& cell = live_map()[index];
    switch (cell) {
    case tile_exit:
        finish_level();
        break;
    case tile_walls_appear_trigger:
        flash(14);
        walls_appear();
        cell = tile_empty;
        break;
    case tile_walls_vanish_trigger:
        flash(1);
        walls_vanish();
        cell = tile_empty;
        break;
    case tile_message_cell: case tile_hidden_message_cell:
        if (game.volume->volume_number == 1) {
            if (changed) deactivated_screen();
        } else if (!game.events.discovered_shown) {
            discovery_screen();
            game.events.discovered_shown = true;
        }
        break;
    default:
        break;
    }
}

// The DOS game set the background colour and put it back at once, so the flash was never seen; here it
// stays for a moment, long enough to be noticed.

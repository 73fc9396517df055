// classic_machines.cpp -- elevators, platforms and boulders under the classic rules
#include "game/classic_machines.h"

#include <cstdint>
#include <cstdlib>

#include "game/draw_tags.h"
#include "game/game_sounds.h"
#include "game/game_state.h"
#include "game/tile_codes.h"
#include "picture/shapes.h"
#include "sound/speaker.h"

namespace {

constexpr std::uint8_t turning_byte = 0xFF;  // four pixels of colour 3 turn elevators and platforms
constexpr int top_of_play_area = 8;     // an elevator going up turns once it is above this bank row
constexpr int last_free_x = 75;         // platforms and boulders go no further right than column 76
constexpr int rider_rows_above = 8;     // a rider's top is one picture height above the platform's
constexpr int rider_reach_x = 2;
constexpr int boulder_click_hz = 1300;
constexpr int boulder_reach_x = 3, boulder_reach_y = 7;  // the shot and the missile break on a boulder

// What a boulder's side probe (half way down, just beside it) sees of a player pushing from that side.
bool pushed_from_right(std::uint8_t beside) {
    return beside == 0x0B || beside == 0x02 || beside == 0xFF;
}
bool pushed_from_left(std::uint8_t beside) {
    return beside == 0x80 || beside == 0xE0 || beside == 0xFF;
}

void boulder_click() {
    click({boulder_click_hz});
    speaker_off();
}

void move_elevator(mover& elevator) {
    const std::uint8_t* p = collision_probes;
    if (elevator.state == elevator_up) {
        if (p[0] == turning_byte || elevator.y < top_of_play_area)
            elevator.state = elevator_down;
        else
            elevator.y -= 1;
    } else if (elevator.state == elevator_down) {
        if (p[1] == turning_byte || p[2] == turning_byte)
            elevator.state = elevator_up;
        else
            elevator.y += 1;
    }
}

// The platform moves one column and takes a rider with it unless something beside the rider holds it back.
// The rider's probe draw uses the empty picture; the player's own picture goes over it later in the step.
void move_platform(mover& platform, bool riding) {
    bool left = platform.state == moving_left;
    if (left ? (collision_probes[4] == turning_byte || platform.x == 0)
             : (collision_probes[5] == turning_byte || platform.x > last_free_x)) {
        platform.state = left ? moving_right : moving_left;
        return;
    }
    if (riding) {
        draw_probe_eight(game_picture(tile_empty), game.player.y, game.player.x, no_draw_tag);
        if (collision_probes[left ? 8 : 9] == 0) game.player.x += left ? -1 : 1;
    }
    platform.x = static_cast<std::uint8_t>(left ? platform.x - 1 : platform.x + 1);
}

// Falls, rolls off an edge, or is pushed by what stands beside it.
void move_boulder(mover& boulder) {
    std::uint8_t p0 = collision_probes[0], p1 = collision_probes[1];
    std::uint8_t p2 = collision_probes[2], p3 = collision_probes[3];
    if (p0 == 0 && p1 == 0) {
        boulder.y += 1;
    } else if (p0 == 0 && boulder.x != 0) {  // resting on its right edge only: rolls down to the left
        boulder.x -= 1;
        boulder.y += 1;
        boulder_click();
    } else if (p1 == 0 && boulder.x <= last_free_x) {  // on its left edge only: down to the right
        boulder.x += 1;
        boulder.y += 1;
        boulder_click();
    } else if (pushed_from_right(p3)) {
        if (p2 == 0) {  // with something on both sides it stays
            if (boulder.x != 0) boulder.x -= 1;
            boulder_click();
        }
    } else if (pushed_from_left(p2) && p3 == 0) {
        if (boulder.x <= last_free_x) boulder.x += 1;
        boulder_click();
    }
}

}  // namespace

void predraw_boulders() {
    const mover_list& boulders = game.things.boulders;
    const std::uint8_t* shape = game_picture(tile_boulder);
    for (int i = 0; i < boulders.count; ++i) {
        const mover& boulder = boulders.entries[i];
        draw_probe_below_sides(shape, boulder.y, boulder.x, no_draw_tag);  // its probes are not needed
    }
}

void move_elevators() {
    game.clocks.elevator = game.clocks.elevator == 1 ? 0 : game.clocks.elevator + 1;
    mover_list& elevators = game.things.elevators;
    const std::uint8_t* shape = game_picture(lift_picture);
    for (int i = 0; i < elevators.count; ++i) {
        mover& elevator = elevators.entries[i];
        draw_probe_far(shape, elevator.y, elevator.x, elevator_tag_base + i);
        if (game.clocks.elevator == 0) move_elevator(elevator);
    }
}

void move_platforms() {
    game.clocks.platform = game.clocks.platform == 2 ? 0 : game.clocks.platform + 1;
    mover_list& platforms = game.things.platforms;
    const std::uint8_t* shape = game_picture(lift_picture);
    for (int i = 0; i < platforms.count; ++i) {
        mover& platform = platforms.entries[i];
        draw_probe_sides(shape, platform.y, platform.x, platform_tag_base + i);
        bool riding = std::abs(game.player.x - platform.x) <= rider_reach_x &&
                      game.player.y - platform.y == -rider_rows_above;
        if (game.clocks.platform == 0) move_platform(platform, riding);
    }
}

void move_boulders() {
    mover_list& boulders = game.things.boulders;
    const std::uint8_t* empty = game_picture(tile_empty);
    const std::uint8_t* shape = game_picture(tile_boulder);
    for (int i = 0; i < boulders.count; ++i) {
        mover& boulder = boulders.entries[i];
        // Wipe the boulder drawn before the others probed (and whatever lies on it), then look around.
        draw_opaque(empty, boulder.y, boulder.x);
        draw_probe_below_sides(empty, boulder.y, boulder.x, no_draw_tag);
        move_boulder(boulder);
        draw_probe_below_sides(shape, boulder.y, boulder.x, boulder_tag_base + i);
        if (game.shot.active && std::abs(boulder.x - game.shot.x) <= boulder_reach_x &&
            std::abs(boulder.y - game.shot.y) <= boulder_reach_y)
            game.shot.active = false;
        if (game.missile.active && std::abs(boulder.x - game.missile.x) <= boulder_reach_x &&
            std::abs(boulder.y - game.things.turret_y) <= boulder_reach_y)
            game.missile.active = false;
    }
}

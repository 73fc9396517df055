// modern_frame.cpp -- the play area under the modern rules: each thing drawn part way between two steps
#include "game/modern_frame.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/game_state.h"
#include "game/tile_codes.h"
#include "host/pump.h"
#include "picture/shapes.h"

namespace {

constexpr int glide_limit = 16;  // a thing that moved this far in one step (a push, a restart) just appears
// The play area of each bank and the 120 hidden bytes after it, as a classic step's end copies them.
constexpr int play_area_bytes = page_bank_rows * cga_row_bytes + 120;

// The frame is drawn here, then its play area goes to the screen.
std::uint8_t frame_image[cga_bytes];

void draw_between(const std::uint8_t* shape, const float_position& at, float between) {
    float x = at.x, y = at.y;
    if (std::fabs(at.x - at.prev_x) < glide_limit && std::fabs(at.y - at.prev_y) < glide_limit) {
        x = at.prev_x + (at.x - at.prev_x) * between;
        y = at.prev_y + (at.y - at.prev_y) * between;
    }
    draw_at_pixel(frame_image, shape, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

void draw_list(const mover_list& list, const float_position* positions, const std::uint8_t* shape, float between,
               bool live_only) {
    for (int i = 0; i < list.count; ++i) {
        if (live_only && list.entries[i].state == creature_dead) continue;
        draw_between(shape, positions[i], between);
    }
}

}  // namespace

void draw_modern_frame(float between) {
    const level_things& things = game.things;
    const modern_rule_state& m = game.modern_rules;
    std::memcpy(frame_image, backdrop_page, sizeof frame_image);

    // The pieces in front of the player lie under it here, unlike in the classic picture.
    for (int i = 0; i < things.thing_count; ++i) {
        const thing_entry& thing = things.things[i];
        if (thing.code < tile_foreground_first || thing.code > tile_foreground_last) continue;
        draw_at_pixel(frame_image, game_picture(thing.code), thing.x * 4, thing.y * 2);
    }
    draw_list(things.crawlers, m.movers.crawlers, game_picture(creature_first_pictures[0] + m.kind_frame[0]),
              between, true);
    draw_list(things.flyers, m.movers.flyers, game_picture(creature_first_pictures[1] + m.kind_frame[1]),
              between, true);
    draw_list(things.walkers, m.movers.walkers, game_picture(creature_first_pictures[2] + m.kind_frame[2]),
              between, true);
    if (game.drop.active) draw_between(game_picture(drop_picture), m.drop, between);
    draw_list(things.elevators, m.movers.elevators, game_picture(lift_picture), between, false);
    draw_list(things.platforms, m.movers.platforms, game_picture(lift_picture), between, false);
    if (game.shot.active) draw_between(game_picture(shot_picture), m.shot, between);
    draw_between(game_picture(game.player.frame), m.player, between);
    draw_list(things.boulders, m.movers.boulders, game_picture(tile_boulder), between, false);
    if (game.missile.active && things.turret_present) draw_between(game_picture(missile_picture), m.missile, between);
    for (int i = 0; i < m.explosion_count; ++i) {
        const modern_explosion& e = m.explosions[i];
        draw_at_pixel(frame_image, game_picture(explosion_picture_first + static_cast<int>(std::floor(e.time))),
                      static_cast<int>(std::floor(e.x)), static_cast<int>(std::floor(e.y)));
    }

    std::memcpy(cga_screen + play_area_offset, frame_image, play_area_bytes);
    std::memcpy(cga_screen + cga_bank_offset + play_area_offset, frame_image + cga_bank_offset, play_area_bytes);
    request_redraw();
}

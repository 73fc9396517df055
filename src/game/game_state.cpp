// game_state.cpp -- the game in progress, the random numbers, the level's start, animation and the elevator switch
#include "game/game_state.h"

#include <cmath>
#include <cstring>

#include "game/tile_codes.h"
#include "picture/shapes.h"
#include "volume/volume_image.h"

// Holds the single game in progress and the helpers that change it. Play alters the volume's own
// map in place, and put_back_level_map undoes that from level_copy. Switching elevators keeps
// three records in step: the things list, the elevator states and the live map. Random draws
// advance a seed stored in the game itself, so a copied game continues the same sequence.
game_state game;

long centiseconds(const game_time& time) {
    // 1193182 / 65536 ticks a second, 120 modern steps.
    const double seconds = time.ticks * (65536.0 / 1193182.0) + time.steps / 120.0;
    return std::lround(seconds * 100.0);
}

int next_random() {
    // Unsigned arithmetic wraps at 32 bits by design. From seed 1 the new seed is 22695478, and
    // its upper bits give 346.
    game.random_seed = game.random_seed * 22695477u + 1u;
    return static_cast<int>((game.random_seed >> 16) & 0x7FFF);
}

const std::uint8_t* picture(const volume_image& volume, int n) {
    if (n < 0 || n >= picture_count) n = 0;
    return volume.companion + n * shape_size;
}

std::uint8_t* live_map() {
    return game.volume->levels[game.progress.level];
}

// Must run before progress.level changes, because live_map finds its target through it. The range
// check matters because a restored level byte can be as high as 255.
void put_back_level_map() {
    if (game.progress.level < 0 || game.progress.level > last_level) return;
    std::memcpy(live_map(), game.level_copy, sizeof game.level_copy);
}

void animate_things(level_things& things, const volume_image& volume) {
    for (int i = 0; i < things.thing_count; ++i) {
        const thing_entry& thing = things.things[i];
        if (!things.thing_visible[i] || thing.code < tile_animated_first || thing.code > tile_animated_last) continue;
        int n = (thing.code + things.thing_anim / 128) & 0xFF;
        draw_backdrop(picture(volume, n), thing.y, thing.x);
    }
    // The phase runs 0, 128, 256 and back to 0, so the picture offset above is 0, 1 or 2.
    things.thing_anim += 128;
    if (things.thing_anim >= 257) things.thing_anim = 0;
}

void switch_elevators(int code) {
    // With codes 22 and 23, 45 - 22 gives 23 and 45 - 23 gives 22.
    int other = tile_elevator_switch_running + tile_elevator_switch_stopped - code;  // running <-> stopped
    level_things& things = game.things;
    for (int i = 0; i < things.thing_count; ++i) {
        thing_entry& thing = things.things[i];
        if (thing.code != code) continue;
        thing.code = static_cast<std::uint8_t>(other);
        draw_backdrop(game_picture(other), thing.y, thing.x);
    }
    for (int i = 0; i < things.elevators.count; ++i) {
        std::uint8_t& state = things.elevators.entries[i].state;
        if (code == tile_elevator_switch_running) {
            // Saved by list index before being overwritten, so the elevator list must keep its
            // order until the switch is turned back.
            game.saved_elevator_states[i] = state;
            state = elevator_stopped;
        } else {
            state = game.saved_elevator_states[i];
        }
    }
    std::uint8_t* map = live_map();
    for (int cell = 0; cell < level_cells; ++cell)
        if (map[cell] == code) map[cell] = static_cast<std::uint8_t>(other);
}

void gather_drop() {
    const level_things& things = game.things;
    // Needs at least one drip span, since a count of zero would divide by zero.
    int span_index = next_random() % things.drip_span_count;
    int along = next_random();
    const drip_span& span = things.drip_spans[span_index];
    // The + 1 includes both ends: with width 8, a draw of 26 gives 26 % 9 = 8, the right end.
    game.drop.x = along % (span.width + 1) + span.left;
    game.drop.y = span.y;
    game.drop.active = true;
}

const std::uint8_t* game_picture(int n) {
    return picture(*game.volume, n);
}

// Only records the hit and its place; a later call in the same step overwrites the place.
void kill_player(int death_y) {
    game.player.hit = true;
    game.player.death_x = game.player.x;
    game.player.death_y = death_y;
}

// level_build.cpp -- turning a level map into the lists of things and the level's static picture; a level's start
#include "game/level_build.h"

#include <cstring>

#include "game/game_state.h"
#include "game/status_line.h"
#include "game/tile_codes.h"
#include "picture/shapes.h"
#include "picture/smooth_recording.h"
#include "picture/text.h"
#include "volume/volume_image.h"

namespace {

// Entries past max_level_entries are dropped without a message, so a crowded map loses its last
// things instead of writing past the array. x counts byte columns (4 pixels) and y bank rows (2
// pixel rows), both narrowed to 8 bits.
void append(mover_list& list, std::uint8_t state, int x, int y) {
    if (list.count >= max_level_entries) return;
    list.entries[list.count++] = {state, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
}

// thing_visible runs parallel to things: both are written at the same index, and the count goes up
// only with the second write.
void append_thing(level_things& things, int code, int x, int y, bool visible) {
    if (things.thing_count >= max_level_entries) return;
    things.things[things.thing_count] = {static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(x),
                                         static_cast<std::uint8_t>(y)};
    things.thing_visible[things.thing_count++] = visible ? 1 : 0;
}

// Codes whose own picture goes into the backdrop unchanged in the first pass. Letters are in
// is_thing as well, so a letter is both scenery and a listed thing.
bool is_plain_scenery(int code) {
    return (code >= tile_empty && code <= tile_rock) || code == tile_pillar_block || code == tile_carved_wall ||
           code == tile_rubble || (code >= tile_letter_first && code <= tile_letter_last) ||
           (code >= tile_walls_first && code <= tile_walls_last) ||
           (code >= tile_scenery_first && code <= tile_message_cell);
}

// Codes that go into the things list. A boulder gets two entries: one here and one in the boulders
// mover list.
bool is_thing(int code) {
    return (code >= tile_pieces_first && code <= tile_pieces_last) ||
           (code >= tile_letter_first && code <= tile_letter_last) || code == tile_boulder ||
           code == tile_terminal || (code >= tile_foreground_first && code <= tile_foreground_last);
}

bool is_foreground(int code) {
    return code >= tile_foreground_first && code <= tile_foreground_last;
}

}  // namespace

void build_level(level_things& things, const volume_image& volume, int level) {
    // Zeroes the counts, the present flags and the start place: the appends below begin at index
    // 0, and a map without a turret leaves turret_present at 0.
    std::memset(&things, 0, sizeof things);
    things.level = level;
    const std::uint8_t* map = volume.levels[level];

    // The last elevator switch of the map decides whether its elevators start stopped, down or up. Searched
    // from the end: GCC 12's vectorizer miscompiles the forward loop with two "last one wins" conditions.
    std::uint8_t elevator_state = elevator_up;
    for (int cell = level_cells - 1; cell >= 0; --cell) {
        if (map[cell] == tile_elevator_switch_running || map[cell] == tile_elevator_switch_stopped) {
            // A running switch starts the elevators downward and a stopped one leaves them at
            // rest; with no switch in the map they start upward.
            elevator_state = map[cell] == tile_elevator_switch_running ? elevator_down : elevator_stopped;
            break;
        }
    }

    for (int cell = 0; cell < level_cells; ++cell) {
        int code = map[cell];
        // A cell is 4 byte columns by 8 bank rows, that is 16 by 16 pixels. The cell in column 3
        // of row 2 gets x 12 and y 16, which is pixel 48, 32.
        int x = cell % map_columns * 4;
        int y = cell / map_columns * 8;
        // The empty tile goes down first, so a cell whose thing moves shows plain background once
        // the thing has left. Note the argument order: row before column.
        draw_backdrop(picture(volume, tile_empty), y, x);
        switch (code) {
        case tile_elevator: append(things.elevators, elevator_state, x, y); break;
        case tile_platform: append(things.platforms, 0, x, y); break;
        case tile_crawler: append(things.crawlers, 0, x, y); break;
        case tile_flyer: append(things.flyers, 0, x, y); break;
        case tile_walker: append(things.walkers, 0, x, y); break;
        case tile_boulder: append(things.boulders, 0, x, y); break;
        // There is room for one turret; a later one in the map replaces the place of an earlier
        // one. The start and the turret core work the same way.
        case tile_turret:
            things.turret_present = 1;
            things.turret_x = x;
            things.turret_y = y;
            break;
        case tile_figure:
            append(things.figures, 0, x, y);
            draw_backdrop(picture(volume, tile_figure), y, x);
            break;
        // Drawn with the ordinary wall's picture, so the backdrop does not tell the two apart.
        case tile_vanishing_wall: draw_backdrop(picture(volume, tile_wall), y, x); break;
        case tile_start:
            things.start_x = x;
            things.start_y = y;
            break;
        case tile_turret_core:
            things.core_present = 1;
            things.core_x = x;
            things.core_y = y;
            draw_backdrop(picture(volume, tile_turret_core), y, x);
            break;
        default:
            if (is_plain_scenery(code)) draw_backdrop(picture(volume, code), y, x);
        }
    }

    // Touchable pieces come second, so the turret's picture lies over what the first pass drew.
    for (int cell = 0; cell < level_cells; ++cell) {
        int code = map[cell];
        if (!is_thing(code)) continue;
        int x = cell % map_columns * 4;
        int y = cell / map_columns * 8;
        // Boulders move and foreground pieces are drawn separately from the backdrop, so neither
        // may become part of it. Both are still listed, the foreground pieces with visible 0.
        if (code != tile_boulder && !is_foreground(code)) draw_backdrop(picture(volume, code), y, x);
        append_thing(things, code, x, y, !is_foreground(code));
    }

    // A right end closes a drop span opened by the last left end before it.
    int left = 0, top = 0;
    for (int cell = 0; cell < level_cells; ++cell) {
        int x = cell % map_columns * 4;
        int y = cell / map_columns * 8;
        // The left end stays remembered until the next one replaces it. Left end at x 12 and right
        // end at x 28 give the entry 16, 12, top: width first, then the left end's column and row.
        if (map[cell] == tile_drip_span_left) {
            left = x;
            top = y;
        } else if (map[cell] == tile_drip_span_right && things.drip_span_count < max_level_entries) {
            things.drip_spans[things.drip_span_count++] = {static_cast<std::uint8_t>(x - left),
                                                           static_cast<std::uint8_t>(left),
                                                           static_cast<std::uint8_t>(top)};
        }
    }
}

void begin_level() {
    const volume_image& volume = *game.volume;
    draw_game_text(3, "LEVEL    ", 0, 0);
    draw_game_text(3, "SCORE", 0, 27);
    // Copied anew from the volume at each start, so changes made to the copy during play do not
    // outlive a restart.
    std::memcpy(game.level_copy, volume.levels[game.progress.level], sizeof game.level_copy);
    draw_level_number();
    wipe_note();
    build_level(game.things, volume, game.progress.level);
    // Must follow build_level, which finds the start place while scanning the map.
    game.player.x = game.things.start_x;
    game.player.y = game.things.start_y;
    game.player.rise_over = true;
    // A drop, shot or missile still under way at the last level's end must not go on in this one.
    game.drop.active = false;
    game.shot.active = false;
    game.missile.active = false;
    game.events.has_card = false;
    for (bool& flag : game.letters.flags) flag = false;
    game.events.finale_done = false;
    game.letters.stage = 0;
    game.events.discovered_shown = false;
    game.progress.restart_level = false;
    draw_shots();
    forget_tracks();
}

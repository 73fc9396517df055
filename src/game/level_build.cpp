// level_build.cpp -- turning a level map into the lists of things and the level's static picture
#include <cstring>

#include "game/game_state.h"
#include "picture/shapes.h"
#include "volume/volume_image.h"

namespace {

void append(mover_list& list, std::uint8_t state, int x, int y) {
    if (list.count >= max_level_entries) return;
    list.entries[list.count++] = {state, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
}

void append_thing(level_things& things, int code, int x, int y, bool visible) {
    if (things.thing_count >= max_level_entries) return;
    things.things[things.thing_count] = {static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(x),
                                         static_cast<std::uint8_t>(y)};
    things.thing_visible[things.thing_count++] = visible ? 1 : 0;
}

bool is_plain_scenery(int code) {
    return (code >= 0 && code <= 3) || code == 5 || code == 7 || code == 8 || (code >= 86 && code <= 89) ||
           (code >= 102 && code <= 109) || (code >= 120 && code <= 129);
}

bool is_thing(int code) {
    return (code >= 9 && code <= 70) || (code >= 86 && code <= 89) || code == 110 || code == 112 ||
           (code >= 116 && code <= 119);
}

bool is_foreground(int code) {
    return code >= 116 && code <= 119;
}

}  // namespace

void build_level(level_things& things, const volume_image& volume, int level) {
    std::memset(&things, 0, sizeof things);
    things.level = level;
    const std::uint8_t* map = volume.levels[level];

    // The last elevator switch of the map decides whether its elevators start stopped, down or up. Searched
    // from the end: GCC 12's vectorizer miscompiles the forward loop with two "last one wins" conditions.
    std::uint8_t elevator_state = elevator_up;
    for (int cell = level_cells - 1; cell >= 0; --cell) {
        if (map[cell] == 22 || map[cell] == 23) {
            elevator_state = map[cell] == 22 ? elevator_down : elevator_stopped;
            break;
        }
    }

    for (int cell = 0; cell < level_cells; ++cell) {
        int code = map[cell];
        int x = cell % map_columns * 4;
        int y = cell / map_columns * 8;
        draw_backdrop(picture(volume, 0), y, x);
        switch (code) {
        case 4: append(things.elevators, elevator_state, x, y); break;
        case 6: append(things.platforms, 0, x, y); break;
        case 73: append(things.crawlers, 0, x, y); break;
        case 74: append(things.flyers, 0, x, y); break;
        case 75: append(things.walkers, 0, x, y); break;
        case 110: append(things.boulders, 0, x, y); break;
        case 70:
            things.turret_present = 1;
            things.turret_x = x;
            things.turret_y = y;
            break;
        case 85:
            append(things.figures, 0, x, y);
            draw_backdrop(picture(volume, 85), y, x);
            break;
        case 94: draw_backdrop(picture(volume, 1), y, x); break;
        case 101:
            things.start_x = x;
            things.start_y = y;
            break;
        case 111:
            things.core_present = 1;
            things.core_x = x;
            things.core_y = y;
            draw_backdrop(picture(volume, 111), y, x);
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
        if (code != 110 && !is_foreground(code)) draw_backdrop(picture(volume, code), y, x);
        append_thing(things, code, x, y, !is_foreground(code));
    }

    // A code-25 cell closes a drop span opened by the last code-24 cell before it.
    int left = 0, top = 0;
    for (int cell = 0; cell < level_cells; ++cell) {
        int x = cell % map_columns * 4;
        int y = cell / map_columns * 8;
        if (map[cell] == 24) {
            left = x;
            top = y;
        } else if (map[cell] == 25 && things.drip_span_count < max_level_entries) {
            things.drip_spans[things.drip_span_count++] = {static_cast<std::uint8_t>(x - left),
                                                           static_cast<std::uint8_t>(left),
                                                           static_cast<std::uint8_t>(top)};
        }
    }
}

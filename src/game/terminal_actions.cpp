// terminal_actions.cpp -- what a level's terminal does: walls that appear or vanish, hidden treasure, the finale
#include "game/terminal_actions.h"

#include "game/endings.h"
#include "game/events.h"
#include "game/game_sounds.h"
#include "game/flash.h"
#include "game/game_state.h"
#include "game/status_line.h"
#include "game/tile_codes.h"
#include "host/clock.h"
#include "picture/shapes.h"
#include "sound/speaker.h"
#include "volume/volume_image.h"

namespace {

constexpr int wall_step_ms = 45;      // between the three pictures of a wall growing or shrinking
constexpr int treasure_step_ms = 50;  // between the three pictures of a treasure appearing
constexpr int finale_rounds = 50;
constexpr long terminal_points = 50000;

// One cell changes for good: on the screen now, in the backdrop for later steps and in this step's page.
void draw_everywhere(int n, int y, int x) {
    const std::uint8_t* shape = game_picture(n);
    draw_on_screen(shape, y, x);
    draw_backdrop(shape, y, x);
    draw_opaque(shape, y, x);
}

// Each cell holding `from` turns into `to` through three pictures, one blip each.
void change_walls(int from, int to, const int (&pictures)[3]) {
    std::uint8_t* map = live_map();
    for (int cell = 0; cell < level_cells; ++cell) {
        if (map[cell] != from) continue;
        int x = cell_x(cell), y = cell_y(cell);
        blip();
        for (int n : pictures) {
            draw_on_screen(game_picture(n), y, x);
            wait_ms(wall_step_ms);
        }
        draw_everywhere(to, y, x);
        map[cell] = static_cast<std::uint8_t>(to);
    }
}

// Action 3: every hidden treasure place becomes a treasure that can be taken.
void reveal_treasures() {
    std::uint8_t* map = live_map();
    level_things& things = game.things;
    for (int cell = 0; cell < level_cells; ++cell) {
        if (map[cell] != tile_hidden_treasure) continue;
        int x = cell_x(cell), y = cell_y(cell);
        map[cell] = tile_treasure;
        for (int n = treasure_appearing_picture_first; n <= treasure_appearing_picture_last; ++n) {
            draw_on_screen(game_picture(n), y, x);
            wait_ms(treasure_step_ms);
        }
        draw_on_screen(game_picture(tile_treasure), y, x);
        // A full list keeps its entries; the map still holds the treasure.
        if (things.thing_count < max_level_entries) {
            things.things[things.thing_count] = {tile_treasure, static_cast<std::uint8_t>(x),
                                                 static_cast<std::uint8_t>(y)};
            things.thing_visible[things.thing_count++] = 1;
        }
        tone_if_on(200);
        wait_ms(40);
        tone_if_on(32767);
    }
}

// Action 4's finale: each figure flickers between its own picture and the player's, faster and faster, with
// a falling and a rising tone, and is left as the player's picture.
void transform_figures() {
    const mover_list& figures = game.things.figures;
    for (int i = 0; i < figures.count; ++i) {
        const mover& figure = figures.entries[i];
        int f = 1000;
        for (int n = finale_rounds; n >= 1; --n) {
            draw_on_screen(game_picture(tile_figure), figure.y, figure.x);
            tone_if_on(200);
            wait_ms(n);
            click({f, 500});
            speaker_off();
            draw_on_screen(game_picture(player_right_turned), figure.y, figure.x);
            wait_ms(n);
            tone_if_on(3000 - 2 * f);
            f -= 10;
        }
        draw_on_screen(game_picture(freed_player_picture), figure.y, figure.x);
        draw_backdrop(game_picture(player_right_turned), figure.y, figure.x);
        speaker_off();
    }
}

}  // namespace

void walls_appear() {
    change_walls(tile_hidden_wall, tile_wall, {wall_dust_picture, wall_breaking_picture, wall_cracking_picture});
}

void walls_vanish() {
    change_walls(tile_vanishing_wall, tile_empty, {wall_cracking_picture, wall_breaking_picture, wall_dust_picture});
}

void terminal_action() {
    switch (game.volume->level_action[game.progress.level]) {
    case 1:
        flash(1);
        walls_appear();
        break;
    case 2:
        flash(14);
        walls_vanish();
        break;
    case 3:
        flash(2);
        reveal_treasures();
        break;
    case 4:
        flash(2);
        flash(14);
        walls_vanish();
        // The figures change once per start of the level; the message and the points come with every use.
        if (!game.events.finale_done) {
            game.events.finale_done = true;
            transform_figures();
        }
        deactivated_screen();
        game.progress.score += terminal_points;
        draw_score();
        break;
    default:
        break;
    }
}

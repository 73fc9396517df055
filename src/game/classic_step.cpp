// classic_step.cpp -- one step of the classic rules in the DOS game's order of work
#include "game/classic_step.h"

#include "game/classic_machines.h"
#include "game/classic_movers.h"
#include "game/events.h"
#include "game/game_state.h"
#include "game/player_rules.h"
#include "game/tile_codes.h"
#include "picture/shapes.h"

namespace {

// Pieces in front of the player (codes 116-119) are drawn over it every step, whether visible or not.
void draw_foreground() {
    const level_things& things = game.things;
    for (int i = 0; i < things.thing_count; ++i) {
        const thing_entry& thing = things.things[i];
        if (thing.code < tile_foreground_first || thing.code > tile_foreground_last) continue;
        draw_masked(game_picture(thing.code), thing.y, thing.x, no_draw_tag);
    }
}

}  // namespace

int classic_step() {
    begin_frame();
    // The new phase goes into the backdrop and shows from the next step on.
    animate_things(game.things, *game.volume);
    predraw_boulders();  // in the picture before anything else probes
    move_creatures();
    move_drop();
    game.player.hit_slack = 0;
    walk_and_jump_start();
    if (game.player.frame >= game.player.frame_last) game.player.frame = game.player.frame_first;
    move_elevators();
    move_platforms();
    jump_climb();
    if (game.player.y < 0) game.player.y = 0;
    if (game.player.y > player_max_y) game.player.y = player_max_y;
    fire_and_fly_shot();
    draw_player();
    draw_foreground();
    player_probes();
    if (game.progress.volume_done) return 1;
    move_boulders();
    move_turret();
    end_frame();
    cell_event();
    return 0;
}

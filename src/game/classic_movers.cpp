// classic_movers.cpp -- the creatures, the falling drop and the turret's missile under the classic rules
#include "game/classic_movers.h"

#include <cstdint>
#include <cstdlib>

#include "game/draw_tags.h"
#include "game/events.h"
#include "game/game_sounds.h"
#include "game/game_state.h"
#include "game/status_line.h"
#include "game/tile_codes.h"
#include "picture/shapes.h"

namespace {

using probing_draw = void (*)(const std::uint8_t* shape, int a, int b, int tag);

// One kind of creature. Each kind probes where it can go its own way: crawlers cling to a ceiling, flyers
// keep to open air, walkers need a floor. The shot kills within shot reach (strictly less in both
// directions); the creature kills the player within player reach (at most), crawlers and flyers reaching
// further down by hit_slack in the step after a jump starts.
struct creature_kind {
    int code;
    mover_list level_things::*list;
    int clock_period;
    probing_draw draw;
    int tag_base;
    bool flies;
    int shot_reach_x, shot_reach_y;
    int points;
    int player_reach_x, player_reach_y;
    bool reach_grows_with_slack;
};

const creature_kind creature_kinds_table[creature_kinds] = {
    {tile_crawler, &level_things::crawlers, 3, draw_probe_above_sides, crawler_tag_base,
     false, 3, 5, 500, 2, 7, true},
    {tile_flyer, &level_things::flyers, 2, draw_probe_inner_sides, flyer_tag_base,
     true, 4, 7, 500, 2, 7, true},
    {tile_walker, &level_things::walkers, 2, draw_probe_below_edges, walker_tag_base,
     false, 4, 7, 250, 1, 7, false},
};

constexpr int phase_step = 128;     // one picture of a creature's four
constexpr int phase_wrap = 512;
constexpr int flyer_last_x = 75;       // a flyer right of this turns back
constexpr int missile_last_x = 77;     // a missile past this column, or at column 0, is gone
constexpr int turret_sight_rows = 6;   // the turret fires while the player is this close to its row
constexpr int missile_reach_x = 2, missile_reach_y = 3;
constexpr int missile_probe_rows = 4;  // the missile looks at the backdrop half way down its picture

// Advances the kind's clock and picture phase; true in the steps in which the kind moves.
bool tick_kind(creature_clock& clock, int period) {
    clock.step_clock += 1;
    if (clock.step_clock == period) {
        clock.step_clock = 0;
        clock.anim_phase += phase_step;
        if (clock.anim_phase == phase_wrap) clock.anim_phase = 0;
    }
    return clock.step_clock == 0;
}

// Turns the creature where its probes say its way ends, or moves it in a moving step; false if it turned.
bool walk_or_turn(const creature_kind& kind, mover& creature, bool moves) {
    const std::uint8_t* p = collision_probes;
    bool left = creature.state == moving_left;
    bool blocked;
    if (kind.flies)
        blocked = left ? (p[0] != 0 || creature.x == 0) : (p[1] != 0 || creature.x > flyer_last_x);
    else  // the floor (or ceiling) ends under the leading edge, or a wall begins beside it
        blocked = left ? (p[0] == 0 || p[2] != 0) : (p[1] == 0 || p[3] != 0);
    if (blocked) {
        creature.state = left ? moving_right : moving_left;
        return false;
    }
    if (moves) creature.x = static_cast<std::uint8_t>(left ? creature.x - 1 : creature.x + 1);
    return true;
}

void move_kind(int k) {
    const creature_kind& kind = creature_kinds_table[k];
    creature_clock& clock = game.clocks.creatures[k];
    bool moves = tick_kind(clock, kind.clock_period);
    mover_list& list = game.things.*kind.list;
    const std::uint8_t* shape = game_picture(creature_first_pictures[k] + clock.anim_phase / phase_step);
    for (int i = 0; i < list.count; ++i) {
        mover& creature = list.entries[i];
        if (creature.state == creature_dead) continue;
        kind.draw(shape, creature.y, creature.x, kind.tag_base + i);
        if (!walk_or_turn(kind, creature, moves)) continue;  // a creature that turned neither dies nor kills

        if (game.shot.active && std::abs(creature.x - game.shot.x) < kind.shot_reach_x &&
            std::abs(creature.y - game.shot.y) < kind.shot_reach_y) {
            creature.state = creature_dead;
            game.shot.active = false;
            explosion(creature.x, creature.y);
            game.progress.score += kind.points;
            draw_score();
        }
        // Even a creature shot in this very step still kills a player it touches.
        int reach_y = kind.player_reach_y + (kind.reach_grows_with_slack ? game.player.hit_slack : 0);
        if (std::abs(creature.x - game.player.x) <= kind.player_reach_x &&
            std::abs(creature.y - game.player.y) <= reach_y)
            kill_player();
    }
}

}  // namespace

void move_creatures() {
    for (int k = 0; k < creature_kinds; ++k) move_kind(k);
}

void move_drop() {
    const level_things& things = game.things;
    if (things.drip_span_count == 0) return;
    if (!game.drop.active) {
        // A new drop gathers somewhere along one of the spans; it shows from the next step on.
        gather_drop();
        tone_sequence(8, {800, 1000, 1200, 1400, 1600});
        return;
    }
    draw_probe_below(game_picture(drop_picture), game.drop.y, game.drop.x, drop_tag);
    game.drop.y += 1;
    if (std::abs(game.drop.x - game.player.x) <= 1 && std::abs(game.drop.y - game.player.y) <= game.player.hit_slack + 7)
        kill_player();  // the drop falls on through the player
    else if (collision_probes[0] != 0 || collision_probes[1] != 0)
        game.drop.active = false;
}

void move_turret() {
    const level_things& things = game.things;
    if (!things.turret_present) return;
    int row = things.turret_y;
    if (!game.missile.active) {
        if (std::abs(row - game.player.y) > turret_sight_rows) return;
        bool player_left = things.turret_x > game.player.x;
        game.missile.dir = player_left ? -1 : 1;
        game.missile.x = static_cast<std::uint8_t>(things.turret_x + (player_left ? -3 : 3));
        game.missile.active = true;
        tone_sequence(6, {1200, 1350, 900, 850, 300, 650});
        return;
    }

    // A missile flying right is drawn where it was, one flying left where it arrives, as the DOS game did.
    const std::uint8_t* shape = game_picture(missile_picture);
    if (game.missile.dir == 1) draw_masked(shape, row, game.missile.x, missile_tag);
    long ahead = backdrop_segment_offset + static_cast<long>(row + missile_probe_rows) * cga_row_bytes +
                 game.missile.x + game.missile.dir;
    std::uint8_t a = segment_byte(ahead);
    std::uint8_t b = segment_byte(ahead + 1);
    game.missile.x = static_cast<std::uint8_t>(game.missile.x + game.missile.dir);
    if (game.missile.dir == -1) draw_masked(shape, row, game.missile.x, missile_tag);
    if (a != 0 || b != 0 || game.missile.x == 0 || game.missile.x > missile_last_x) {
        game.missile.active = false;
    } else if (std::abs(game.missile.x - game.player.x) <= missile_reach_x &&
               std::abs(row - game.player.y) <= missile_reach_y) {
        game.missile.active = false;
        kill_player();
    }
}

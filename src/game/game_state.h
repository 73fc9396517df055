// game_state.h -- one game in progress: the level's lists built from its map, and every value the rules keep
#pragma once

#include <cmath>
#include <cstdint>

#include "input/dos_keyboard.h"
#include "volume/volume_image.h"

constexpr int max_level_entries = 240;  // a map has 240 cells, so no list can hold more
constexpr int map_columns = 20;
constexpr int map_rows = 12;
constexpr int picture_count = 130;      // pictures 0-129 of the volume; larger numbers show picture 0
constexpr int last_level = level_count - 1;  // the index of the volume's last level
constexpr int player_max_x = 76;
constexpr int player_max_y = 84;

// Mover states: elevators 1 up, 0 down, 2 stopped; creatures and platforms 0 right, 1 left, 2 dead.
constexpr std::uint8_t elevator_up = 1, elevator_down = 0, elevator_stopped = 2;
constexpr std::uint8_t moving_right = 0, moving_left = 1, creature_dead = 2;

struct mover {
    std::uint8_t state, x, y;
    bool operator==(const mover&) const = default;
};

struct mover_list {
    mover entries[max_level_entries];
    int count;
    bool operator==(const mover_list&) const = default;
};

struct thing_entry {
    std::uint8_t code, x, y;
    bool operator==(const thing_entry&) const = default;
};

struct drip_span {
    std::uint8_t width, left, y;  // byte columns from a code-24 cell to the following code-25 cell
    bool operator==(const drip_span&) const = default;
};

// The lists build_level fills from one map; positions in byte columns (x) and bank rows (y).
struct level_things {
    int level;
    int start_x, start_y;
    mover_list elevators, platforms, boulders, crawlers, flyers, walkers, figures;
    thing_entry things[max_level_entries];
    std::uint8_t thing_visible[max_level_entries];
    int thing_count;
    drip_span drip_spans[max_level_entries];
    int drip_span_count;
    int turret_present, turret_x, turret_y;
    int core_present, core_x, core_y;
    int thing_anim;  // phase of the animated pieces: 0, 128 or 256
    bool operator==(const level_things&) const = default;
};

// The three creature kinds, indexed by code - 73.
constexpr int creature_kinds = 3;
struct creature_clock {
    int step_clock;
    int anim_phase;  // 0, 128, 256, 384
    bool operator==(const creature_clock&) const = default;
};

// The explorer: where he stands, how he walks, rises and falls, and where he was hit.
struct player_state {
    int x = 0, y = 0;
    int frame = 26;          // the picture shown, and the first and last of the walking frames
    int frame_first = 27;
    int frame_last = 30;
    bool facing_left = false;
    bool on_ground = false;
    bool jump_armed = false;
    bool rise_over = true;
    int rise_sub = 0, rise_count = 0;
    int fall_speed = 1;
    int walk_sub = 0;
    bool can_left = true, can_right = false;
    int hit_slack = 0;
    bool hit = false;        // hit in this step: the death sequence follows it
    int death_x = 0, death_y = 0;
    bool operator==(const player_state&) const = default;
};

// The player's shot.
struct shot_state {
    bool active = false;
    std::uint8_t x = 0, y = 0;
    int dir = 0;
    bool operator==(const shot_state&) const = default;
};

// The turret's missile.
struct missile_state {
    bool active = false;
    std::uint8_t x = 0;
    int dir = 0;
    bool operator==(const missile_state&) const = default;
};

// The drop falling from a drip span.
struct drop_state {
    bool active = false;
    int x = 0, y = 0;
    bool operator==(const drop_state&) const = default;
};

// The letter tablets taken on this level, and the letter expected next.
struct letter_state {
    bool flags[4] = {};
    int stage = 0;
    bool operator==(const letter_state&) const = default;
};

// Where the game stands: its level, score and shots, and what comes after the step.
struct game_progress {
    int level = 0;
    long score = 0;
    long level_start_score = 0;   // what a death or a restore goes back to
    int shots = 5;
    int level_start_shots = 0;
    bool restart_level = false;   // the level begins again (a death, an exit, a restore, a level key)
    bool volume_done = false;     // the last level's exit was reached
    bool operator==(const game_progress&) const = default;
};

// What the level's events have done so far.
struct event_state {
    bool has_card = false;
    bool discovered_shown = false;
    bool finale_done = false;
    int touched_index = 0;
    int last_cell = -1;
    bool operator==(const event_state&) const = default;
};

// The movers' step clocks.
struct mover_clocks {
    int elevator = 0;
    int platform = 0;
    creature_clock creatures[creature_kinds] = {};
    bool operator==(const mover_clocks&) const = default;
};

// The modern rules take 120 steps a second; every rate of the classic rules (per tick of the DOS timer, 18.2065 a
// second) becomes a rate per step through this many ticks a step.
constexpr float ticks_per_step = 0.15172094f;

// A thing's place in pixels under the modern rules, now and at the start of the step (what a frame drawn
// between two steps glides from).
struct float_position {
    float x = 0, y = 0;
    float prev_x = 0, prev_y = 0;
    bool operator==(const float_position&) const = default;
};

// The byte column and bank row of the classic rules that a pixel position rounds to: the events and the lists
// keep working on them.
inline int byte_column(float x) { return static_cast<int>(std::floor(x / 4 + 0.5f)); }
inline int bank_row(float y) { return static_cast<int>(std::floor(y / 2 + 0.5f)); }

// The movers' places in pixels, parallel to their lists in level_things.
struct mover_positions {
    float_position elevators[max_level_entries];
    float_position platforms[max_level_entries];
    float_position boulders[max_level_entries];
    float_position crawlers[max_level_entries];
    float_position flyers[max_level_entries];
    float_position walkers[max_level_entries];
    bool operator==(const mover_positions&) const = default;
};

// An explosion the modern frame drawing animates: pictures 42-46, one a tick.
struct modern_explosion {
    float x = 0, y = 0;
    float time = 0;  // ticks since it began
    bool operator==(const modern_explosion&) const = default;
};
constexpr int max_explosions = 8;

// What stands under the player's feet (standing_id) or blocks a pixel test: the level, or a mover by its list
// and index.
constexpr int touches_nothing = 0;
constexpr int touches_level = 1;
constexpr int touches_elevator = 256;   // + index
constexpr int touches_platform = 512;   // + index
constexpr int touches_boulder = 768;    // + index
constexpr int touches_player = 1024;
constexpr int touches_creature = 1280;

// What only the modern rules keep. Times are in ticks of the DOS timer (18.2 a second), counted in fractions.
struct modern_rule_state {
    bool enter_pressed = false;  // Enter went down since the last use: one use per press
    int previous_scan_code = 0;  // the last scan code as the step before began: a press is a change to Enter
    float_position player, shot, missile, drop;
    mover_positions movers;
    float thing_anim_timer = 0;               // towards the next phase of the animated pieces
    float kind_timer[creature_kinds] = {};    // ticks since the program started, per creature kind
    int kind_frame[creature_kinds] = {};      // the kind's picture phase, 0-3
    float platform_pause[max_level_entries] = {};  // ticks a platform still waits after turning
    float walk_distance = 0;                  // pixels walked since the last turn: the walking pictures
    float jump_buffer = 0, fire_buffer = 0;   // ticks during which an earlier press still counts
    bool jump_prev_held = false, fire_prev_held = false;
    float jump_time = 0;                      // ticks since the jump started
    bool climbing_now = false;                // the climb of a jump went on in this step
    float vertical_speed = 0;                 // bank rows a tick the player rises (below 0) or falls in this step
    float fall_vel = 0;                       // bank rows a tick before halving; -1 at a jump's start
    int head_block = 0, left_block = 0, right_block = 0;  // what the last step found over the head and beside
    int standing_id = touches_nothing;
    int current_boulder = 0;                  // the boulder being tested or pushed, left out of the pixel tests
    modern_explosion explosions[max_explosions];
    int explosion_count = 0;
    bool operator==(const modern_rule_state&) const = default;
};

// Game time as the run timer counts it: the steps played, each of its rules' own length (a classic step a tick
// of the DOS timer, 65536/1193182 of a second; a modern one 1/120), never the wall clock. Pauses, menus,
// questions and the death sequence take no steps.
struct game_time {
    int ticks = 0;   // classic steps
    int steps = 0;   // modern steps
    bool operator==(const game_time&) const = default;
};
// The time in hundredths of a second, rounded.
long centiseconds(const game_time& time);

// A level finished, as the run timer saw it.
struct finished_level {
    int level = 0;          // level index, 0-19
    game_time on_level;     // from the level's start to its exit, deaths included
    game_time in_game;      // from the game's start to that exit
    bool counts = true;     // false when the level was entered by a level key or a restore, or played under
                            // both rules: its time is no record
    bool modern = false;    // the rules it was played under
    bool operator==(const finished_level&) const = default;
};

struct run_timer {
    game_time level;        // of the level being played
    game_time total;        // of the whole game
    bool level_counts = true;
    bool finished = false;  // a level was finished in the step just played: `last` tells its times
    finished_level last;
    bool operator==(const run_timer&) const = default;
};

struct game_state {
    volume_image* volume = nullptr;
    game_progress progress;
    std::uint8_t level_copy[240] = {};  // the level's map as it began: put back when the level is left
    // The level level_copy was taken from, or -1 before the first level of a session. A session that stops
    // between a level change and the next level's start (the window closed just after an exit, a level key or a
    // restore) would otherwise write the map of the level left behind over the level it had moved to.
    int level_copy_of = -1;
    level_things things = {};
    std::uint8_t saved_elevator_states[max_level_entries] = {};

    player_state player;
    shot_state shot;
    missile_state missile;
    drop_state drop;
    mover_clocks clocks;
    letter_state letters;
    event_state events;

    bool modern = false;          // the modern rules play
    modern_rule_state modern_rules;
    bool sound_on = true;
    std::uint32_t random_seed = 1;

    step_keys keys;               // the keys of the step being played: the rules read the keyboard only here
    std::uint64_t steps = 0;      // steps played since the session began, under either rules
    // The game's time in frames, each a classic step's time (1/18.2065 of a second): what a key script counts
    // and the summary line names. The modern rules' steps gather in frame_ticks until they make a whole frame.
    int frames = 0;
    float frame_ticks = 0;
    int deaths = 0;
    run_timer timer;
    bool operator==(const game_state&) const = default;
};
extern game_state game;

// The game's random numbers, 0-32767; the sequence runs on from the program's start.
int next_random();

// Picture n of the volume (a 128-byte shape); numbers of 130 or more give picture 0.
const std::uint8_t* picture(const volume_image& volume, int n);

// The live map of the level being played (changed in place during play).
std::uint8_t* live_map();
// Writes the map as it was when the level began (level_copy) back over the live map: whenever the level is
// left or begins again -- a death, an exit, a restore, a level key, the session's end. Nothing for a level
// index outside the volume's twenty.
void put_back_level_map();

// The animated pieces' next phase, drawn into backdrop_page.
void animate_things(level_things& things, const volume_image& volume);
// A new drop gathers somewhere along one of the level's drip spans: two random numbers, the span first, then
// the place along it. Both rule sets call it when no drop is falling.
void gather_drop();
// The elevator switch, code 22 (stop) or 23 (start again).
void switch_elevators(int code);

// Picture n of the volume being played.
const std::uint8_t* game_picture(int n);
// The player is hit in this step: the death sequence follows it, from where he stands or, for a piece that
// kills from below, from death_y.
void kill_player(int death_y = game.player.y);

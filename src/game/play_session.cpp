// play_session.cpp -- the play session: its start, level loop, classic schedule, level keys and finish
#include "game/play_session.h"

#include <cstdint>
#include <cstring>

#include "frontend/high_scores.h"
#include "game/classic_step.h"
#include "game/endings.h"
#include "game/events.h"
#include "game/game_state.h"
#include "game/in_game_keys.h"
#include "game/status_line.h"
#include "host/clock.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "picture/cga_screen.h"
#include "picture/smooth_recording.h"
#include "picture/text.h"
#include "settings/settings.h"
#include "sound/speaker.h"

session_flags session;

namespace {

// The modern rules (120 steps a second) are not built yet, so every game plays the classic step at the
// timer's pace whatever the physics setting says. The events and sounds then keep their classic forms too:
// under game.modern they would wait for the modern step's own Enter press (switches, terminals and locks
// could never be used) and leave explosions to a frame drawing that does not exist.
constexpr bool modern_rules_built = false;

bool modern_rules_played() {
    return modern_rules_built && active_settings.physics == physics_modern;
}

constexpr int status_row = 0;
constexpr int note_column = 20;       // the five cells of "CARD!"
constexpr int scan_page_down = 81;    // with Caps Lock: the next level
constexpr int scan_grave = 41;        // with Caps Lock: the level before
constexpr int death_flash_colour = 4;

// The level whose map level_copy was taken from, or -1 before the first level of a session. A session that
// stops between a level change and the next level start (the window closed just after an exit, a level key
// or a restore) would otherwise write the map of the level left behind over the level it had moved to: the
// finish writes back only the level the copy belongs to.
int copied_level = -1;

// The DOS timer tick at which the last classic step's wait ended.
std::uint64_t last_tick = 0;

// How one pass of a schedule ends.
enum class pass_end { next_pass, restart, finish };

void put_back_level_map() {
    std::memcpy(live_map(), game.level_copy, sizeof game.level_copy);
}

// One classic step at the pace of the DOS timer, with the work around it.
pass_end classic_pass() {
    step_start();
    int keys = in_game_keys();
    if (keys == keys_end_session) return pass_end::finish;
    if (session.settings_changed) {
        settings_reset();
        return pass_end::next_pass;
    }
    if (keys == keys_skip_step) {
        // The step is refused (a restore, or a restore answered no): no step, so no tick to wait for.
        step_end();
        return game.restart_level ? pass_end::restart : pass_end::next_pass;
    }
    if (classic_step() != 0) return pass_end::finish;
    step_end();

    // A step that took longer than a tick is followed by the next one at once; missed ticks are not made up.
    // Between steps the game sleeps toward the next tick, pumping every few milliseconds like any wait; while
    // smooth movement may be gliding things at the monitor's rate it pumps every millisecond instead, so no
    // refresh goes by without a picture.
    while (tick_clock() == last_tick && !quit_requested())
        wait_ms(active_settings.smooth ? 1 : ms_until_tick(last_tick + 1));
    last_tick = tick_clock();

    if (game.player_hit) {
        game.player_hit = false;
        flash(death_flash_colour);
        death_sequence();
        forget_tracks();
    }
    level_keys();
    return game.restart_level ? pass_end::restart : pass_end::next_pass;
}

}  // namespace

void start_session(volume_image& volume, int start_level, int shots) {
    game.volume_done = false;
    game.level_start_score = 0;
    game.score = 0;
    dos_keys.jump_held = 0;
    dos_keys.fire_held = 0;
    dos_keys.left_held = 0;
    dos_keys.right_held = 0;
    game.volume = &volume;
    game.level = start_level;
    game.level_start_shots = shots;
    game.shots = shots;

    select_palette(0, 0);
    select_volume_font(volume);
    draw_game_text(3, "     ", status_row, note_column);
    draw_score();

    session.scripted = false;
    input_mode.play_input = true;
    game.modern = modern_rules_played();
    copied_level = -1;
}

void begin_session_level() {
    begin_level();
    copied_level = game.level;
}

int play_session(volume_image& volume, int start_level, int shots) {
    start_session(volume, start_level, shots);
    last_tick = tick_clock();

    bool finished = false;
    while (!finished && !quit_requested() && game.level <= last_level) {
        begin_session_level();
        while (!quit_requested()) {
            // The modern schedule (120 steps a second against real time) replaces this pass when game.modern
            // is set; until it is built, modern physics plays the classic step at the timer's pace.
            pass_end end = classic_pass();
            if (end == pass_end::finish) finished = true;
            if (end != pass_end::next_pass) break;
        }
    }
    finish_session();
    // A closed window (or QUIT GAME) unwinds without the high-score entry.
    if (quit_requested()) return 1;
    return enter_high_score(*game.volume, game.score);
}

void finish_session() {
    if (game.level >= 0 && game.level <= last_level && game.level == copied_level) put_back_level_map();
    speaker_off();
    input_mode.play_input = false;
}

void level_keys() {
    if (!caps_lock_on()) return;
    // After the last level's exit the level index is 20, which has no map: the keys wait for the finish.
    if (game.level < 0 || game.level > last_level) return;
    if (dos_keys.last_scan_code == scan_page_down && game.level < last_level) {
        put_back_level_map();
        ++game.level;
        game.restart_level = true;
        game.level_start_shots = game.shots;
        game.level_start_score = game.score;
    } else if (dos_keys.last_scan_code == scan_grave && game.level > 0) {
        put_back_level_map();
        --game.level;
        game.restart_level = true;
    }
}

void settings_reset() {
    step_end();
    session.settings_changed = false;
    game.shot_active = false;
    game.shot_dir = 0;
    game.missile_active = false;
    game.drip_active = false;
    game.fall_speed = 1;
    game.rise_sub = 0;
    game.rise_count = 0;
    game.modern = modern_rules_played();
    forget_tracks();
}

// classic_pass.cpp -- the classic schedule's pass, shared by play sessions and scripted runs, and its level keys
#include "game/classic_pass.h"

#include <cstdint>

#include "game/classic_step.h"
#include "game/endings.h"
#include "game/events.h"
#include "game/flash.h"
#include "game/game_state.h"
#include "game/in_game_keys.h"
#include "game/session.h"
#include "host/clock.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "picture/smooth_recording.h"
#include "settings/settings.h"

namespace {

constexpr int scan_page_down = 81;    // with Caps Lock: the next level
constexpr int scan_grave = 41;        // with Caps Lock: the level before
constexpr int death_flash_colour = 4;

// The DOS timer tick at which the last classic step's wait ended.
std::uint64_t last_tick = 0;

// A step that took longer than a tick is followed by the next one at once; missed ticks are not made up.
// Between steps the game sleeps toward the next tick, pumping every few milliseconds like any wait; while
// smooth movement may be gliding things at the monitor's rate it pumps every millisecond instead, so no
// refresh goes by without a picture.
void wait_for_next_tick() {
    while (tick_clock() == last_tick && !quit_requested())
        wait_ms(active_settings.smooth ? 1 : ms_until_tick(last_tick + 1));
    last_tick = tick_clock();
}

pass_end after_level_keys() { return game.progress.restart_level ? pass_end::restart : pass_end::next_pass; }

}  // namespace

void start_classic_schedule() { last_tick = tick_clock(); }

pass_result classic_pass(pass_pace pace) {
    pass_result result;
    step_start();
    int keys = in_game_keys();
    if (keys == keys_end_session) {
        result.end = pass_end::finish;
        return result;
    }
    if (session.settings_changed) {
        settings_reset();
        result.rules_reset = true;
        return result;
    }
    if (keys == keys_skip_step) {
        // The step is refused (a restore, or a restore answered no): no step, so no tick to wait for.
        step_end();
        result.end = after_level_keys();
        return result;
    }
    if (classic_step() != 0) {
        result.end = pass_end::finish;
        return result;
    }
    step_end();
    result.stepped = true;
    if (pace == pass_pace::timer) wait_for_next_tick();

    if (game.player.hit) {
        game.player.hit = false;
        result.died = true;
        flash(death_flash_colour);
        death_sequence();
        forget_tracks();
    }
    level_keys();
    result.end = after_level_keys();
    return result;
}

void level_keys() {
    if (!caps_lock_on()) return;
    // After the last level's exit the level index is 20, which has no map: the keys wait for the finish.
    if (game.progress.level < 0 || game.progress.level > last_level) return;
    if (dos_keys.last_scan_code == scan_page_down && game.progress.level < last_level) {
        put_back_level_map();
        ++game.progress.level;
        game.progress.restart_level = true;
        game.progress.level_start_shots = game.progress.shots;
        game.progress.level_start_score = game.progress.score;
    } else if (dos_keys.last_scan_code == scan_grave && game.progress.level > 0) {
        put_back_level_map();
        --game.progress.level;
        game.progress.restart_level = true;
    }
}

void settings_reset() {
    step_end();
    session.settings_changed = false;
    game.shot.active = false;
    game.shot.dir = 0;
    game.missile.active = false;
    game.drop.active = false;
    game.player.fall_speed = 1;
    game.player.rise_sub = 0;
    game.player.rise_count = 0;
    game.modern = modern_rules_played();
    forget_tracks();
}

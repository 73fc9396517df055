// step_pass.cpp -- the one pass of play: both rule sets, the window's games and the scripted ones run it
#include "game/step_pass.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "game/classic_step.h"
#include "game/endings.h"
#include "game/flash.h"
#include "game/game_state.h"
#include "game/game_hooks.h"
#include "game/in_game_keys.h"
#include "game/modern_step.h"
#include "game/quick_keys.h"
#include "game/replay_recording.h"
#include "game/run_timer.h"
#include "game/session.h"
#include "host/clock.h"
#include "host/frame_trace.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "picture/screen_notes.h"
#include "picture/smooth_recording.h"
#include "settings/settings.h"

namespace {

constexpr int death_flash_colour = 4;

// The classic rules take up a level entirely in begin_level.
void classic_begin() {}

// The DOS timer tick at which the last classic step's wait ended.
std::uint64_t last_tick = 0;

// A step that took longer than a tick is followed by the next one at once; missed ticks are not made up.
// Between steps the game waits for the next tick like any wait, which presents the smooth movement's glide at
// the display's rate meanwhile.
void wait_for_next_tick() {
    while (tick_clock() == last_tick && !quit_requested()) wait_ms(std::max(1, ms_until_tick(last_tick + 1)));
    last_tick = tick_clock();
}

// A modern step's part of a frame, in single precision, carried from step to step and level to level.
void add_frame_part(float part) {
    game.frame_ticks += part;
    if (game.frame_ticks >= 1.0f) {
        game.frame_ticks -= 1.0f;
        ++game.frames;
    }
}

// With Caps Lock on, Page Down and the grave-accent key move a level up or down.
void level_keys() {
    if (!game.keys.caps_lock) return;
    // After the last level's exit the level index is 20, which has no map: the keys wait for the finish.
    if (game.progress.level < 0 || game.progress.level > last_level) return;
    if (game.keys.scan_code == dos_page_down && game.progress.level < last_level) {
        put_back_level_map();
        ++game.progress.level;
        time_entered_level();
        game.progress.restart_level = true;
        game.progress.level_start_shots = game.progress.shots;
        game.progress.level_start_score = game.progress.score;
    } else if (game.keys.scan_code == dos_grave && game.progress.level > 0) {
        put_back_level_map();
        --game.progress.level;
        time_entered_level();
        game.progress.restart_level = true;
    }
}

// The level finished in the step just played goes to whoever started the game: the best times and the note
// of the level's time. With the timer in the corner, the times shown there follow the step.
void report_run_time() {
    finished_level finished;
    if (take_finished_level(finished) && session.hooks && session.hooks->level_finished)
        session.hooks->level_finished(finished);
    if (active_settings.run_timer != run_timer_corner || session.scripted) return;
    char level[16], total[16], text[text_columns + 1];
    format_run_time(centiseconds(game.timer.level), level, sizeof level);
    format_run_time(centiseconds(game.timer.total), total, sizeof total);
    const int length = std::snprintf(text, sizeof text, "%s %s", level, total);
    set_screen_note(note_slot::corner, text, corner_row, text_columns - length, note_colour);
}

// The physics was switched during a pause: the level goes on under the rules now chosen, with no shot, missile
// or drop in flight and the player's rise and fall begun afresh.
void switch_rules() {
    game.shot.active = false;
    game.shot.dir = 0;
    game.missile.active = false;
    game.drop.active = false;
    game.player.fall_speed = 1;
    game.player.rise_sub = 0;
    game.player.rise_count = 0;
    game.modern = modern_rules_played();
    time_switched_rules();
    forget_tracks();
}

}  // namespace

const step_rules classic_rules = {classic_step, classic_begin, 1.0f};
const step_rules modern_rules = {modern_step, begin_modern_play, ticks_per_step};

const step_rules& rules_in_play() { return game.modern ? modern_rules : classic_rules; }

void start_timer_pace() { last_tick = tick_clock(); }

pass_result step_pass(const step_rules& rules, pass_keys keys, pass_pace pace) {
    pass_result result;
    const bool whole_frame = rules.frame_part >= 1.0f;
    if (keys == pass_keys::keyboard) game.keys = latch_step_keys();
    // A replay's keys are what the recorded game's settings let through.
    if (!session.replayed) allow_quick_keys();
    if (recording()) record_pass(game.keys);
    const quick_outcome quick = quick_keys();
    if (quick == quick_outcome::loaded || quick == quick_outcome::rewound) {
        if (keys == pass_keys::keyboard) release_step_keys();
        result.taken_back = true;
        if (pace == pass_pace::timer) wait_for_next_tick();
        return result;
    }
    // A quick save keeps the game as the pass found it, before the pass's frame is counted.
    if (whole_frame) ++game.frames;
    const keys_outcome outcome = in_game_keys();
    if (outcome == keys_outcome::end_session) {
        result.end = pass_end::finish;
        return result;
    }
    if (outcome == keys_outcome::switch_rules) {
        if (keys == pass_keys::keyboard) release_step_keys();
        switch_rules();
        result.rules_switched = true;
        return result;
    }
    if (outcome == keys_outcome::game_loaded) {
        if (keys == pass_keys::keyboard) release_step_keys();
        result.game_loaded = true;
        return result;
    }
    // A refused step (a restore, or a restore answered no) has no tick to wait for.
    if (outcome == keys_outcome::go_on) {
        count_step();
        const int volume_finished = rules.step();
        report_run_time();
        if (volume_finished != 0) {
            result.end = pass_end::finish;
            return result;
        }
        result.stepped = true;
        ++game.steps;
        if (whole_frame) label_shown_step(game.steps, 0);
    }
    if (keys == pass_keys::keyboard) release_step_keys();
    if (!whole_frame) add_frame_part(rules.frame_part);
    if (result.stepped && pace == pass_pace::timer) wait_for_next_tick();

    if (game.player.hit) {
        game.player.hit = false;
        result.died = true;
        ++game.deaths;
        flash(death_flash_colour);
        death_sequence();
        forget_tracks();
    }
    level_keys();
    result.end = game.progress.restart_level ? pass_end::restart : pass_end::next_pass;
    // The game between two passes of a level joins the rewind history; a level about to begin again does not.
    if (result.stepped && result.end == pass_end::next_pass) keep_for_rewind();
    return result;
}

// modern_pass.cpp -- the play session's modern schedule: 120 steps a second of real time, pictures between them
#include "game/modern_pass.h"

#include "game/endings.h"
#include "game/flash.h"
#include "game/game_state.h"
#include "game/in_game_keys.h"
#include "game/modern_frame.h"
#include "game/modern_schedule.h"
#include "game/modern_step.h"
#include "game/session.h"
#include "host/clock.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"

namespace {

constexpr int death_flash_colour = 4;

modern_schedule schedule;
int previous_scan_code = 0;

pass_end after_level_keys() { return game.progress.restart_level ? pass_end::restart : pass_end::next_pass; }

}  // namespace

void note_enter_press() {
    game.modern_rules.enter_pressed = dos_keys.last_scan_code == dos_enter && previous_scan_code != dos_enter;
    previous_scan_code = dos_keys.last_scan_code;
}

void start_enter_watch() { previous_scan_code = dos_keys.last_scan_code; }

void begin_modern_schedule() {
    begin_modern_play();
    start_modern_schedule(schedule, seconds_clock());
    start_enter_watch();
}

pass_result modern_pass() {
    pass_result result;
    const int due = modern_steps_due(schedule, seconds_clock());
    for (int n = 0; n < due; ++n) {
        step_start();
        note_enter_press();
        const int keys = in_game_keys();
        if (keys == keys_end_session) {
            result.end = pass_end::finish;
            return result;
        }
        if (session.settings_changed) {
            settings_reset();
            result.rules_reset = true;
            return result;
        }
        const double step_began = seconds_clock();
        if (keys == keys_go_on) {
            if (modern_step() != 0) {
                result.end = pass_end::finish;
                return result;
            }
            result.stepped = true;
        }
        step_end();
        if (game.player.hit) {
            game.player.hit = false;
            result.died = true;
            flash(death_flash_colour);
            death_sequence();
        }
        level_keys();
        result.end = after_level_keys();
        if (result.end != pass_end::next_pass) return result;
        // A step that took too long (a wait inside an event, a slow machine) ends the batch: the time it took is
        // not made up by a burst of steps.
        const double now = seconds_clock();
        if (now - step_began > slowest_step) {
            drop_modern_batch(schedule, now);
            break;
        }
    }

    if (modern_present_due(schedule, seconds_clock(), present_rate())) {
        draw_modern_frame(modern_between(schedule));
        pump_and_present();
    } else {
        pump_and_nap();
    }
    return result;
}

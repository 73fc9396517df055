// modern_pass.cpp -- the play session's modern schedule: 120 steps a second of real time, pictures between them
#include "game/modern_pass.h"

#include "game/modern_frame.h"
#include "game/modern_schedule.h"
#include "host/clock.h"
#include "host/pump.h"

namespace {

modern_schedule schedule;

}  // namespace

void begin_modern_schedule() {
    modern_rules.begin();
    start_modern_clock();
}

void start_modern_clock() { start_modern_schedule(schedule, seconds_clock()); }

pass_result keyboard_pass() { return step_pass(modern_rules, pass_keys::keyboard, pass_pace::unpaced); }

pass_result modern_pass(pass_result (*one_pass)(), int speed) {
    pass_result result;
    const int due = modern_steps_due(schedule, seconds_clock()) * speed;
    for (int n = 0; n < due; ++n) {
        const double step_began = seconds_clock();
        const pass_result pass = one_pass();
        result.end = pass.end;
        result.stepped = result.stepped || pass.stepped;
        result.died = result.died || pass.died;
        result.rules_switched = pass.rules_switched;
        result.game_loaded = pass.game_loaded;
        if (pass.end != pass_end::next_pass || pass.rules_switched || pass.game_loaded) return result;
        // A step that took too long (a wait inside an event, a dialog, a slow machine) ends the batch: the time
        // it took is not made up by a burst of steps.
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

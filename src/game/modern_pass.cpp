// modern_pass.cpp -- the play session's modern schedule: 120 steps a second of real time, pictures between them
#include "game/modern_pass.h"

#include "game/modern_frame.h"
#include "game/modern_schedule.h"
#include "game/game_state.h"
#include "host/clock.h"
#include "host/frame_trace.h"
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
    // The steps run up to the moment the display will show the next picture (the next refresh, where presents
    // wait for it; else now), so the picture drawn for that moment glides between the last two of them: each
    // refresh shows the things moved on by the same part of a step.
    const double shown_at = seconds_clock() + seconds_until_shown();
    const int due = modern_steps_due(schedule, shown_at) * speed;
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

    // A picture when the display is due one; then a rest until the next picture or an event. The steps due
    // meanwhile run at the next pass, before the picture that shows them: a step between two pictures would be
    // seen no sooner, and a still room wakes once a picture.
    if (moving_picture_due()) {
        const float between = modern_between(schedule);
        label_shown_step(game.steps, between);
        draw_modern_frame(between);
        present_moving_picture();
    }
    pump_and_rest(longest_idle_ms);
    return result;
}

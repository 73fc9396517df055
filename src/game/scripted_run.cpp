// scripted_run.cpp -- games played by a key script, and their summary line
#include "game/scripted_run.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "game/classic_pass.h"
#include "game/endings.h"
#include "game/flash.h"
#include "game/in_game_keys.h"
#include "game/modern_frame.h"
#include "game/modern_pass.h"
#include "game/modern_step.h"
#include "game/session.h"
#include "game/game_state.h"
#include "game/play_session.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "picture/smooth_recording.h"

namespace {

// What a run has counted so far.
struct run_counts {
    int frames = 0;
    int deaths = 0;
    int missed = 0;  // steps whose picture smooth movement could not rebuild from its recording
};

constexpr int death_flash_colour = 4;

bool separates_items(char c) {
    return c == ' ' || c == ',';
}

// The next item with a frame count above 0 into `pending`; false when the script ends first.
bool next_frames(const char*& position, int& pending) {
    while (pending <= 0) {
        position = read_script_item(position, pending);
        if (!position) return false;
    }
    return true;
}

// The frames of one level, one classic pass each, without waiting for the timer. Returns false when the run
// is over, true when the level must begin again (a death, a restore, the level finished, a level key) or the
// rules were switched.
bool classic_frames(const char*& position, int& pending, run_counts& counts) {
    while (!quit_requested()) {
        if (!next_frames(position, pending)) return false;
        --pending;
        ++counts.frames;

        const pass_result pass = classic_pass(pass_pace::unpaced);
        if (pass.rules_reset) return true;  // the level goes on under the rules now chosen
        // The smooth check compares the step's page with what the recording saw of it; nothing after the step
        // draws into the page.
        if (pass.stepped && check_scene() != 0) ++counts.missed;
        if (pass.died) ++counts.deaths;
        if (pass.end == pass_end::finish) return false;
        if (pass.end == pass_end::restart) return true;
    }
    return true;  // the level loop sees the quit request and ends the run
}

// One modern step in frames of the script: a frame is a classic step's time, 1/18.2065 of a second. Counted in a
// single-precision float, carried from item to item and from level to level.
constexpr float frames_per_modern_step = 0.15172094f;

// The steps of one level under the modern rules, back to back with no clock. Returns as classic_frames does,
// and true after a switch of the rules, with the level going on.
bool modern_frames(const char*& position, int& pending, run_counts& counts, float& frame_fraction) {
    begin_modern_play();
    start_enter_watch();
    while (!quit_requested()) {
        if (!next_frames(position, pending)) {
            draw_modern_frame(1.0f);
            return false;
        }
        step_start();
        note_enter_press();
        const int keys = in_game_keys();
        if (keys == keys_end_session) return false;
        if (session.settings_changed) {
            settings_reset();
            return true;  // the level goes on under the rules now chosen: the level loop starts them
        }
        if (keys == keys_go_on && modern_step() != 0) return false;
        step_end();
        frame_fraction += frames_per_modern_step;
        if (frame_fraction >= 1.0f) {
            frame_fraction -= 1.0f;
            --pending;
            ++counts.frames;
        }
        if (game.player.hit) {
            game.player.hit = false;
            ++counts.deaths;
            flash(death_flash_colour);
            death_sequence();
        }
        level_keys();
        if (game.progress.restart_level) return true;
    }
    return true;
}

// A level's frames under the rules the settings choose, switching when the physics is switched. Returns false
// when the run is over, true when the level must begin again.
bool level_frames(const char*& position, int& pending, run_counts& counts, float& frame_fraction) {
    while (!quit_requested()) {
        bool go_on = game.modern ? modern_frames(position, pending, counts, frame_fraction)
                                 : classic_frames(position, pending, counts);
        if (!go_on) return false;
        if (game.progress.restart_level) return true;
    }
    return true;
}

void report(const run_counts& counts) {
    std::printf("frames %d: level %d, x %d, y %d, shots %d, score %lu, deaths %d%s\n", counts.frames,
                game.progress.level + 1, game.player.x, game.player.y, game.progress.shots, static_cast<unsigned long>(game.progress.score),
                counts.deaths, game.progress.volume_done ? ", game over" : "");
    if (counts.missed > 0) std::printf("smooth: the scene missed part of buffer 2 on %d frames\n", counts.missed);
    std::fflush(stdout);
}

}  // namespace

const char* read_script_item(const char* position, int& pending) {
    if (!position) return nullptr;
    while (separates_items(*position)) ++position;
    if (!*position) return nullptr;

    // The count as strtol reads it: empty counts 0, a sign is allowed.
    char* after_count = nullptr;
    long count = std::strtol(position, &after_count, 10);
    position = after_count;
    if (count > INT_MAX) count = INT_MAX;
    if (count < INT_MIN) count = INT_MIN;
    pending = static_cast<int>(count);

    dos_keys.last_scan_code = 0;
    dos_keys.left_held = 0;
    dos_keys.right_held = 0;
    dos_keys.jump_held = 0;
    dos_keys.fire_held = 0;
    for (; *position && !separates_items(*position); ++position) {
        switch (*position) {
        case 'l':
            dos_keys.left_held = 1;
            dos_keys.last_scan_code = dos_left;
            break;
        case 'r':
            dos_keys.right_held = 1;
            dos_keys.last_scan_code = dos_right;
            break;
        case 'j':
            dos_keys.jump_held = 1;
            dos_keys.last_scan_code = dos_keys.jump_key;
            break;
        case 'f':
            dos_keys.fire_held = 1;
            dos_keys.last_scan_code = dos_keys.fire_key;
            break;
        case 'e':
            dos_keys.last_scan_code = dos_enter;
            break;
        case 'S':
            dos_keys.last_scan_code = dos_s;
            break;
        case 'R':
            dos_keys.last_scan_code = dos_r;
            break;
        default:
            break;  // any other letter is passed over
        }
    }
    return position;
}

void scripted_session(volume_image& volume, int start_level, int shots, const char* script) {
    // A scripted game makes no outward calls: no key of the script opens the pause menu.
    static const game_hooks no_hooks;
    start_session(volume, start_level, shots, no_hooks);
    // The questions of the in-game keys answer yes by themselves, and no key of the host reaches the game.
    session.scripted = true;
    input_mode.play_input = false;

    run_counts counts;
    int pending = 0;
    const char* position = script;
    float frame_fraction = 0;
    while (!quit_requested() && game.progress.level <= last_level) {
        begin_session_level();
        if (!level_frames(position, pending, counts, frame_fraction)) break;
    }
    report(counts);
    finish_session();
}

// scripted_run.cpp -- games played by a key script, and their summary line
#include "game/scripted_run.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "game/classic_pass.h"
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
// is over, true when the level must begin again (a death, a restore, the level finished, a level key).
bool classic_frames(const char*& position, int& pending, run_counts& counts) {
    while (!quit_requested()) {
        if (!next_frames(position, pending)) return false;
        --pending;
        ++counts.frames;

        const pass_result pass = classic_pass(pass_pace::unpaced);
        // The smooth check compares the step's page with what the recording saw of it; nothing after the step
        // draws into the page.
        if (pass.stepped && check_scene() != 0) ++counts.missed;
        if (pass.died) ++counts.deaths;
        if (pass.end == pass_end::finish) return false;
        if (pass.end == pass_end::restart) return true;
    }
    return true;  // the level loop sees the quit request and ends the run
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
    // Under modern physics the frames will be counted in modern steps; until those are built, every run plays
    // classic frames.
    while (!quit_requested() && game.progress.level <= last_level) {
        begin_session_level();
        if (!classic_frames(position, pending, counts)) break;
    }
    report(counts);
    finish_session();
}

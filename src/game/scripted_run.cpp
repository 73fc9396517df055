// scripted_run.cpp -- games played by a key script, and their summary line
#include "game/scripted_run.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/game_state.h"
#include "game/modern_frame.h"
#include "game/play_session.h"
#include "game/quick_keys.h"
#include "game/replay_recording.h"
#include "game/session.h"
#include "game/step_pass.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "picture/smooth_recording.h"
#include "settings/settings.h"
#include "volume/volume_image.h"

namespace {

constexpr char part_separator = '/';

bool separates_items(char c) {
    return c == ' ' || c == ',';
}

bool ends_item(char c) {
    return separates_items(c) || c == part_separator;
}

// The next item with a frame count above 0, its keys into game.keys; false when the script ends first. A replay
// gives the keys of its next pass, and the pass's restore.
bool next_frames(script_run& run) {
    if (run.from_replay) {
        if (!next_replay_pass(run.replay, run.pass)) return false;
        game.keys = run.pass.keys;
        session.replayed = &run.pass;
        return true;
    }
    while (run.pending <= 0) {
        const char* next = read_script_item(run.position, run.pending, game.keys);
        if (!next) return false;  // the script or its level's part is over
        run.position = next;
    }
    return true;
}

// One pass of the rules in play, with the script's keys.
pass_result play_pass(script_run& run) {
    const bool classic = !game.modern;
    const int frames_before = game.frames;
    const pass_result pass = step_pass(rules_in_play(), pass_keys::held, run.pace);
    // The item's frames are the game's: a classic pass is one, modern steps make one every 6.59 or so. A pass
    // of rewind or quick load puts the game's frames back: it counts one of the item's.
    run.pending -= pass.taken_back ? 1 : game.frames - frames_before;
    if (pass.end == pass_end::finish) {
        run.over = true;
        return pass;
    }
    if (pass.rules_switched) {
        run.rules_begun = false;  // the level goes on under the rules now chosen
        return pass;
    }
    // The smooth check compares the step's page with what the recording saw of it; nothing after the step
    // draws into the page.
    if (classic && pass.stepped && check_scene() != 0) ++run.missed;
    if (pass.end == pass_end::restart) run.level_begun = false;
    return pass;
}

}  // namespace

const char* read_script_item(const char* position, int& pending, step_keys& keys) {
    if (!position) return nullptr;
    while (separates_items(*position)) ++position;
    if (!*position || *position == part_separator) return nullptr;

    // The count as strtol reads it: empty counts 0, a sign is allowed.
    char* after_count = nullptr;
    long count = std::strtol(position, &after_count, 10);
    position = after_count;
    if (count > INT_MAX) count = INT_MAX;
    if (count < INT_MIN) count = INT_MIN;
    pending = static_cast<int>(count);

    keys = {};
    for (; *position && !ends_item(*position); ++position) {
        switch (*position) {
        case 'l':
            keys.left = 1;
            keys.scan_code = dos_left;
            break;
        case 'r':
            keys.right = 1;
            keys.scan_code = dos_right;
            break;
        case 'j':
            keys.jump = 1;
            keys.scan_code = dos_keys.jump_key;
            break;
        case 'f':
            keys.fire = 1;
            keys.scan_code = dos_keys.fire_key;
            break;
        case 'e':
            keys.scan_code = dos_enter;
            break;
        case 'S':
            keys.scan_code = dos_s;
            break;
        case 'R':
            keys.scan_code = dos_r;
            break;
        case 'K':
            keys.quick_save = 1;
            break;
        case 'G':
            keys.quick_load = 1;
            break;
        case 'B':
            keys.rewind = 1;
            break;
        default:
            break;  // any other letter is passed over
        }
    }
    return position;
}

const char* next_script_part(const char* position) {
    if (!position) return nullptr;
    const char* separator = std::strchr(position, part_separator);
    return separator ? separator + 1 : nullptr;
}

void start_script_run(script_run& run, volume_image& volume, int start_level, int shots, const char* script) {
    // A scripted game makes no outward calls: no key of the script opens the pause menu.
    static const game_hooks no_hooks;
    start_session(volume, start_level, shots, no_hooks);
    // The questions of the in-game keys answer yes by themselves, and no key of the host reaches the game.
    session.scripted = true;
    run = {};
    run.position = script;
    run.part_level = game.progress.level;
}

void start_replay_run(script_run& run, volume_image& volume, const replay_contents& replay) {
    const replay_header& header = replay.header;
    game.random_seed = header.random_seed;
    put_carry(header.carry, game);
    active_settings.physics = header.modern ? physics_modern : physics_classic;
    start_script_run(run, volume, header.start_level, header.shots, "");
    start_quick_keys(true);
    run.from_replay = true;
    start_replay_cursor(run.replay, replay);
}

pass_result play_script_pass(script_run& run) {
    pass_result over;
    over.end = pass_end::finish;
    if (run.over) return over;
    if (quit_requested() || game.progress.level > last_level) {
        run.over = true;
        return over;
    }
    if (!run.level_begun) {
        // A level the game has come to starts the script's next part, when it has one.
        if (game.progress.level != run.part_level) {
            run.part_level = game.progress.level;
            if (const char* part = next_script_part(run.position)) {
                run.position = part;
                run.pending = 0;
            }
        }
        begin_session_level();
        run.level_begun = true;
        run.rules_begun = false;
    }
    if (!run.rules_begun) {
        rules_in_play().begin();
        run.rules_begun = true;
    }
    if (!next_frames(run)) {
        // The modern rules draw their picture only when asked: the last one shows where the script ended.
        if (game.modern) draw_modern_frame(1.0f);
        run.over = true;
        return over;
    }
    return play_pass(run);
}

void play_script(script_run& run, int frames) {
    while (!run.over && game.frames < frames) play_script_pass(run);
}

void finish_script_run(const script_run& run) {
    char summary[replay_summary_capacity];
    game_summary(summary, sizeof summary);
    std::fputs(summary, stdout);
    if (run.missed > 0) std::printf("smooth: the scene missed part of buffer 2 on %d frames\n", run.missed);
    std::fflush(stdout);
    finish_session();
}

int scripted_session(volume_image& volume, int start_level, int shots, const char* script, const char* record_path,
                     char* error_text, std::size_t error_capacity) {
    script_run run;
    if (record_path) start_recording(header_of_game(volume, start_level, shots));
    start_script_run(run, volume, start_level, shots, script);
    play_script(run);
    char summary[replay_summary_capacity];
    game_summary(summary, sizeof summary);
    const int written = record_path ? finish_recording(record_path, summary, error_text, error_capacity) : 0;
    finish_script_run(run);
    return written;
}

// replay_playback.cpp -- a replay file read, checked against the volume, played, and its end compared
#include "game/replay_playback.h"

#include <cstdio>
#include <cstring>

#include "game/modern_frame.h"
#include "game/modern_pass.h"
#include "game/play_session.h"
#include "game/replay_file.h"
#include "game/scripted_run.h"
#include "host/clock.h"
#include "host/presentation.h"
#include "host/pump.h"
#include "input/key_waits.h"
#include "picture/cga_screen.h"
#include "picture/text.h"
#include "settings/replay_folder.h"
#include "settings/settings.h"
#include "volume/dos_exe.h"
#include "volume/volume_image.h"

namespace {

// A replay read and checked against the volume: its bytes, and what they say.
struct loaded_replay {
    byte_buffer bytes;
    replay_contents contents;
};

int load_replay(const volume_image& volume, const char* path, loaded_replay& replay, char* error_text,
                std::size_t error_capacity) {
    replay.bytes = read_entire_file(path, replay_read_limit);
    if (replay.bytes.empty()) {
        std::snprintf(error_text, error_capacity, "can't read the replay %s", path);
        return -1;
    }
    if (replay_decode(path, replay.bytes.data(), replay.bytes.size(), replay.contents, error_text,
                      error_capacity) < 0)
        return -1;
    if (replay.contents.header.volume_hash != replay_volume_hash(volume)) {
        std::snprintf(error_text, error_capacity, "the replay was recorded with another volume");
        return -1;
    }
    return 0;
}

// The end of a replay played to its last pass: its summary line printed, then held against the recorded one
// and the recorded last picture. A replay that no longer ends where it did is a change of the rules, never
// noise. Returns 0, or -1 with what differs in error_text.
int compare_end(const script_run& run, const replay_footer& recorded, char* error_text, std::size_t error_capacity) {
    char summary[replay_summary_capacity];
    game_summary(summary, sizeof summary);
    const bool same_screen = replay_hash(cga_screen, cga_bytes) == recorded.screen_hash;
    finish_script_run(run);
    if (std::strcmp(summary, recorded.summary) != 0) {
        std::snprintf(error_text, error_capacity, "the replay no longer ends as recorded: it ended with %.*s",
                      static_cast<int>(std::strcspn(recorded.summary, "\n")), recorded.summary);
        return -1;
    }
    if (!same_screen) {
        std::snprintf(error_text, error_capacity, "the replay no longer ends as recorded: the last picture differs");
        return -1;
    }
    return 0;
}

// The run a replay in the window plays, for the modern schedule's passes.
script_run* playing = nullptr;
pass_result replay_step() { return play_script_pass(*playing); }

// What the viewer of a replay in the window asked for with the keys read since the last pass.
struct viewer {
    bool demo = false;      // the main menu's demo: any key leaves
    int speed = 1;          // passes played in the time of one: 1, 2 or 4
    bool paused = false;
    bool step = false;      // paused: one pass, then pause again
    bool leave = false;
};

void read_viewer_keys(viewer& view) {
    while (!view.leave && key_ready()) {
        const int key = wait_key();
        if (view.demo || key == typed_esc || quit_requested()) view.leave = true;
        else if (key == typed_space) view.paused = !view.paused;
        else if (key == '.') view.step = view.paused;
        else if (key == '1' || key == '2' || key == '4') view.speed = key - '0';
    }
}

constexpr std::uint8_t demo_colour = 3;
constexpr int demo_column = 20;  // the note field of the status line

// Plays a checked replay in the window until its end or until the viewer leaves; true at its end.
bool play_in_window(script_run& run, viewer& view) {
    playing = &run;
    start_timer_pace();
    bool modern_clock = false;
    while (!run.over && !quit_requested()) {
        if (view.demo) draw_game_text(demo_colour, "DEMO", 0, demo_column);
        read_viewer_keys(view);
        if (view.leave) break;
        if (view.paused && !view.step) {
            modern_clock = false;  // the time paused is not made up afterwards
            pump_and_nap();
            continue;
        }
        if (view.step) {
            view.step = false;
            replay_step();
            if (game.modern) draw_modern_frame(1.0f);
            pump_and_present();
            continue;
        }
        if (game.modern) {
            if (!modern_clock) {
                show_picture_source(picture_source::screen);
                start_modern_clock();
                modern_clock = true;
            }
            if (modern_pass(replay_step, view.speed).rules_switched) modern_clock = false;
        } else {
            modern_clock = false;
            show_picture_source(picture_source::smooth_frame);
            // The DOS timer's pace: the last of the speed's passes waits for the next tick.
            for (int n = 0; n < view.speed && !run.over; ++n) {
                run.pace = n + 1 == view.speed ? pass_pace::timer : pass_pace::unpaced;
                play_script_pass(run);
            }
        }
    }
    playing = nullptr;
    return run.over;
}

}  // namespace

int replay_session(volume_image& volume, const char* path, char* error_text, std::size_t error_capacity) {
    loaded_replay replay;
    if (load_replay(volume, path, replay, error_text, error_capacity) < 0) return -1;
    script_run run;
    start_replay_run(run, volume, replay.contents);
    play_script(run);
    return compare_end(run, replay.contents.footer, error_text, error_capacity);
}

int replay_in_window(volume_image& volume, const char* path, char* error_text, std::size_t error_capacity) {
    loaded_replay replay;
    if (load_replay(volume, path, replay, error_text, error_capacity) < 0) return -1;
    script_run run;
    start_replay_run(run, volume, replay.contents);
    viewer view;
    if (!play_in_window(run, view)) {
        finish_script_run(run);  // left before its end: nothing to compare
        return 0;
    }
    const int ended = compare_end(run, replay.contents.footer, error_text, error_capacity);
    // The last picture stays until a key or the window's closing.
    show_picture_source(picture_source::screen);
    request_redraw();
    wait_key();
    return ended;
}

bool best_replay(const volume_image& volume, char* path, std::size_t capacity) {
    static char paths[kept_replays][player_path_capacity];
    const int count = volume_replay_paths(volume.folder, volume.base_name, paths, kept_replays);
    bool found = false;
    unsigned long best = 0;
    for (int i = 0; i < count; ++i) {
        loaded_replay replay;
        char error[load_error_capacity];
        if (load_replay(volume, paths[i], replay, error, sizeof error) < 0) continue;
        int frames = 0, level = 0, x = 0, y = 0, shots = 0;
        unsigned long score = 0;
        if (std::sscanf(replay.contents.footer.summary, "frames %d: level %d, x %d, y %d, shots %d, score %lu",
                        &frames, &level, &x, &y, &shots, &score) != 6)
            continue;
        if (found && score < best) continue;
        found = true;
        best = score;
        std::snprintf(path, capacity, "%s", paths[i]);
    }
    return found;
}

bool demo_replay(const volume_image& volume, char* path, std::size_t capacity) {
    constexpr int most_bundled = 16;
    static char paths[most_bundled][player_path_capacity];
    static int next_bundled = 0;  // the demos take the bundled replays in turn
    const int count = bundled_replay_paths(volume.folder, volume.base_name, paths, most_bundled);
    for (int tried = 0; tried < count; ++tried) {
        const int pick = (next_bundled + tried) % count;
        loaded_replay replay;
        char error[load_error_capacity];
        if (load_replay(volume, paths[pick], replay, error, sizeof error) < 0) continue;
        next_bundled = pick + 1;
        std::snprintf(path, capacity, "%s", paths[pick]);
        return true;
    }
    return best_replay(volume, path, capacity);
}

void play_demo(volume_image& volume, const char* path) {
    loaded_replay replay;
    char error[load_error_capacity];
    if (load_replay(volume, path, replay, error, sizeof error) < 0) return;
    const game_state kept = game;
    const int physics = active_settings.physics;
    script_run run;
    start_replay_run(run, volume, replay.contents);
    viewer view;
    view.demo = true;
    play_in_window(run, view);
    finish_session();
    game = kept;
    active_settings.physics = physics;
}

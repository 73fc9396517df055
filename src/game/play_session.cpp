// play_session.cpp -- the play session: its start, level loop and finish
#include "game/play_session.h"

#include <cstdio>

#include "game/game_state.h"
#include "game/level_build.h"
#include "game/modern_frame.h"
#include "game/modern_pass.h"
#include "game/quick_keys.h"
#include "game/replay_recording.h"
#include "game/run_timer.h"
#include "game/status_line.h"
#include "game/step_pass.h"
#include "host/clock.h"
#include "host/presentation.h"
#include "host/pump.h"
#include "host/window.h"
#include "input/key_routes.h"
#include "picture/cga_screen.h"
#include "picture/screen_notes.h"
#include "picture/text.h"
#include "settings/player_files.h"
#include "settings/replay_folder.h"
#include "settings/settings.h"
#include "sound/speaker.h"

namespace {

constexpr int status_row = 0;
constexpr int note_column = 20;       // the five cells of "CARD!"

// The window lost the focus: the game waits, saying so, until it has it back or closes. The rules' clocks start
// again from then, so no steps are made up for the time away.
void hold_while_unfocused() {
    speaker_off();
    set_centre_note("PAUSED", 0);
    while (window_unfocused() && !quit_requested()) pump_and_nap();
    clear_screen_note(note_slot::centre);
    request_redraw();
    start_timer_pace();
    start_modern_clock();
}

}  // namespace

// The recording's end is the picture the rules leave: under the modern rules the one at the last step, as a replay
// played without a window draws it.
void keep_recorded_game() {
    if (!recording()) return;
    const volume_image& volume = *game.volume;
    if (game.modern) draw_modern_frame(1.0f);
    char summary[replay_summary_capacity];
    game_summary(summary, sizeof summary);
    char path[player_path_capacity];
    char error[player_path_capacity + 64];
    if (!new_replay_path(volume.folder, volume.base_name, path, sizeof path)) {
        drop_recording();  // no data folder to keep it in
        return;
    }
    if (finish_recording(path, summary, error, sizeof error) < 0) {
        std::fprintf(stderr, "quil: %s\n", error);
        return;
    }
    keep_newest_replays(volume.folder, volume.base_name, kept_replays);
}

void start_session(volume_image& volume, int start_level, int shots, const game_hooks& hooks) {
    game.progress.volume_done = false;
    game.progress.level_start_score = 0;
    game.progress.score = 0;
    release_held_keys();
    game.keys = {};
    game.steps = 0;
    game.frames = 0;
    game.frame_ticks = 0;
    game.deaths = 0;
    start_run_timer();
    start_quick_keys();
    game.volume = &volume;
    game.progress.level = start_level;
    game.progress.level_start_shots = shots;
    game.progress.shots = shots;

    select_palette(0, 0);
    select_volume_font(volume);
    draw_game_text(3, "     ", status_row, note_column);
    draw_score();

    session.scripted = false;
    session.hooks = &hooks;
    game.modern = modern_rules_played();
    game.level_copy_of = -1;
}

void begin_session_level() {
    begin_level();
    game.level_copy_of = game.progress.level;
}

session_result play_session(volume_image& volume, int start_level, int shots, const game_hooks& hooks) {
    start_session(volume, start_level, shots, hooks);
    if (active_settings.record_replays) start_recording(header_of_game(volume, start_level, shots));
    start_play_keys();
    start_timer_pace();

    bool finished = false;
    // The level whose start was offered last: the level the game began on is not (it can be begun on again), nor
    // is the same level begun again after a death.
    int level_kept = start_level;
    while (!finished && !quit_requested() && game.progress.level <= last_level) {
        begin_session_level();
        bool modern_begun = false;
        bool level_begun = true;  // until its first step: a game loaded from a slot mid-level is no level's start
        while (!quit_requested()) {
            if (active_settings.pause_unfocused && window_unfocused()) hold_while_unfocused();
            pass_result pass;
            if (game.modern && !modern_begun) {
                // The modern rules draw every frame themselves; the classic rules' moving things may glide
                // between their steps on screen.
                show_picture_source(picture_source::screen);
                begin_modern_schedule();
                modern_begun = true;
            }
            if (game.modern) {
                pass = modern_pass();
            } else {
                show_picture_source(picture_source::smooth_frame);
                pass = step_pass(classic_rules, pass_keys::keyboard, pass_pace::timer);
            }
            // The level's first step has drawn it: its start may be kept, picture and all.
            if (level_begun && pass.stepped && pass.end == pass_end::next_pass) {
                level_begun = false;
                if (level_kept != game.progress.level && hooks.level_begun) hooks.level_begun();
                level_kept = game.progress.level;
            }
            if (pass.rules_switched) modern_begun = false;
            if (pass.game_loaded) {
                // The slot's game goes on under the rules it was kept with, from where they stood; the clocks
                // count from now.
                modern_begun = game.modern;
                if (game.modern) {
                    show_picture_source(picture_source::screen);
                    start_modern_clock();
                } else {
                    start_timer_pace();
                }
            }
            if (pass.end == pass_end::finish) finished = true;
            if (pass.end != pass_end::next_pass) break;
        }
    }
    keep_recorded_game();
    finish_session();
    // A closed window (or QUIT GAME) unwinds without the high-score entry.
    return {quit_requested(), game.progress.score, game_was_taken_back()};
}

void game_summary(char* text, std::size_t capacity) {
    std::snprintf(text, capacity, "frames %d: level %d, x %d, y %d, shots %d, score %lu, deaths %d%s\n", game.frames,
                  game.progress.level + 1, game.player.x, game.player.y, game.progress.shots,
                  static_cast<unsigned long>(game.progress.score), game.deaths,
                  game.progress.volume_done ? ", game over" : "");
}

void finish_session() {
    if (game.progress.level == game.level_copy_of) put_back_level_map();
    speaker_off();
    stop_play_keys();
    session.hooks = nullptr;
    session.replayed = nullptr;
    finish_quick_keys();
    clear_screen_notes();
    show_picture_source(picture_source::screen);
}

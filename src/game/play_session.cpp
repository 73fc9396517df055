// play_session.cpp -- the play session: its start, level loop and finish
#include "game/play_session.h"

#include "game/classic_pass.h"
#include "game/game_state.h"
#include "game/level_build.h"
#include "game/modern_pass.h"
#include "game/status_line.h"
#include "host/presentation.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "picture/cga_screen.h"
#include "picture/text.h"
#include "sound/speaker.h"

namespace {

constexpr int status_row = 0;
constexpr int note_column = 20;       // the five cells of "CARD!"

// The level whose map level_copy was taken from, or -1 before the first level of a session. A session that
// stops between a level change and the next level start (the window closed just after an exit, a level key
// or a restore) would otherwise write the map of the level left behind over the level it had moved to: the
// finish writes back only the level the copy belongs to.
int copied_level = -1;

}  // namespace

void start_session(volume_image& volume, int start_level, int shots, const game_hooks& hooks) {
    game.progress.volume_done = false;
    game.progress.level_start_score = 0;
    game.progress.score = 0;
    dos_keys.jump_held = 0;
    dos_keys.fire_held = 0;
    dos_keys.left_held = 0;
    dos_keys.right_held = 0;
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
    input_mode.play_input = true;
    game.modern = modern_rules_played();
    copied_level = -1;
}

void begin_session_level() {
    begin_level();
    copied_level = game.progress.level;
}

session_result play_session(volume_image& volume, int start_level, int shots, const game_hooks& hooks) {
    start_session(volume, start_level, shots, hooks);
    start_classic_schedule();

    bool finished = false;
    while (!finished && !quit_requested() && game.progress.level <= last_level) {
        begin_session_level();
        bool modern_begun = false;
        while (!quit_requested()) {
            pass_result pass;
            if (game.modern) {
                if (!modern_begun) {
                    // The modern rules draw every frame themselves; the classic rules' moving things may glide
                    // between their steps on screen.
                    show_picture_source(picture_source::screen);
                    begin_modern_schedule();
                    modern_begun = true;
                }
                pass = modern_pass();
            } else {
                show_picture_source(picture_source::smooth_frame);
                pass = classic_pass(pass_pace::timer);
            }
            if (pass.rules_reset) modern_begun = false;
            if (pass.end == pass_end::finish) finished = true;
            if (pass.end != pass_end::next_pass) break;
        }
    }
    finish_session();
    // A closed window (or QUIT GAME) unwinds without the high-score entry.
    return {quit_requested(), game.progress.score};
}

void finish_session() {
    if (game.progress.level == copied_level) put_back_level_map();
    speaker_off();
    input_mode.play_input = false;
    session.hooks = nullptr;
    show_picture_source(picture_source::screen);
}

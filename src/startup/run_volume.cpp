// run_volume.cpp -- one volume played in the window: a game from --level, or its title, then its main menu and
// the games started from it
#include "startup/run_volume.h"

#include "frontend/autosave.h"
#include "frontend/high_scores.h"
#include "frontend/level_finish.h"
#include "frontend/main_menu.h"
#include "frontend/name_entry.h"
#include "frontend/pause_menu.h"
#include "frontend/title.h"
#include "game/play_session.h"
#include "host/pump.h"
#include "input/keyboard_layout.h"
#include "picture/text.h"
#include "settings/settings.h"
#include "startup/platform.h"
#include "startup/run_modes.h"
#include "startup/startup.h"
#include "volume/volume_image.h"

namespace {

// What a game played in the window may call outward: the pause menu, the times of each level finished, and the
// autosave of each level's start.
const game_hooks front_end_hooks = {pause_menu, level_finished, keep_level_start};

// One game, then its high-score entry unless the window is closing.
void play_game(volume_image& volume, int start_level, int shots) {
    const session_result end = play_session(volume, start_level, shots, front_end_hooks);
    if (end.window_closed) return;
    if (!end.taken_back || active_settings.taken_back_scores) enter_high_score(volume, end.score);
}

// The opening (unless a game came first), then the main menu and its games until the player leaves the
// volume or closes the window. Returns the exit code.
int menu_and_games(volume_image& volume, bool opened) {
    char error[load_error_capacity];
    if (!opened && title_sequence(volume, error, sizeof error) != 0) {
        report_error(error);
        return exit_failure;
    }
    while (!quit_requested()) {
        const int shots = main_menu(volume, error, sizeof error);
        if (shots < 0) {
            report_error(error);
            return exit_failure;
        }
        if (shots == 0) break;
        play_game(volume, 0, shots);
    }
    return exit_ok;
}

}  // namespace

int run_volume(const char* path, int& level) {
    static volume_image volume;
    char error[load_error_capacity];
    if (load_volume_image(volume, path, error, sizeof error) < 0) {
        report_error(error);
        return exit_failure;
    }
    bool played = false;
    if (level != 0) {
        read_high_scores(volume);
        apply_keyboard_layout(volume);
        const int start = start_level_index(level);
        level = 0;  // the option acts once a run
        play_game(volume, start, new_game_shots);
        played = true;
    }
    const int code = menu_and_games(volume, played);
    forget_volume_font();
    free_volume_image(volume);
    return code;
}

// run_volume.cpp -- one volume played in the window: a game from --level, the title picture, new games
#include "startup/run_volume.h"

#include <cstdio>

#include "frontend/high_scores.h"
#include "frontend/name_entry.h"
#include "frontend/pause_menu.h"
#include "frontend/title.h"
#include "game/play_session.h"
#include "host/pump.h"
#include "input/key_queue.h"
#include "input/key_waits.h"
#include "input/keyboard_layout.h"
#include "picture/text.h"
#include "startup/platform.h"
#include "startup/run_modes.h"
#include "startup/startup.h"
#include "volume/volume_image.h"

namespace {

// What a game played in the window may call outward: the pause menu.
const game_hooks front_end_hooks = {pause_menu};

// One new game, then its high-score entry unless the window is closing.
void play_game(volume_image& volume, int start_level) {
    const session_result end = play_session(volume, start_level, new_game_shots, front_end_hooks);
    if (!end.window_closed) enter_high_score(volume, end.score);
}

// The title sequence and the main menu are not built yet. Until they are, the title picture stands in for
// both: a key other than Esc starts a new game from the first level, and the game ends back at the title.
// Returns the exit code.
int title_and_new_games(volume_image& volume) {
    char error[load_error_capacity];
    while (!quit_requested()) {
        if (show_title(volume, error, sizeof error) < 0) {
            report_error(error);
            return exit_failure;
        }
        request_redraw();
        int key = wait_key();
        // A key outside the characters comes as 0 and its scan code: neither may be left for the next wait.
        clear_key_queue();
        if (key == esc_code || quit_requested()) break;
        play_game(volume, 0);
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
    read_high_scores(volume);
    apply_keyboard_layout(volume);
    if (level != 0) {
        int start = start_level_index(level);
        level = 0;  // the option acts once a run
        play_game(volume, start);
    }
    int code = title_and_new_games(volume);
    forget_volume_font();
    free_volume_image(volume);
    return code;
}

// run_modes.cpp -- the headless run and the windowed run, as far as the engine builds them today
#include "startup/run_modes.h"

#include <cstdio>
#include <cstring>

#include "files/regular_file.h"
#include "frontend/controls_screen.h"
#include "frontend/high_score_screen.h"
#include "frontend/high_scores.h"
#include "frontend/main_menu.h"
#include "frontend/special_notice.h"
#include "frontend/text_screens.h"
#include "frontend/title.h"
#include "frontend/volume_menu.h"
#include "game/replay_playback.h"
#include "game/scripted_run.h"
#include "host/frame_trace.h"
#include "host/pump.h"
#include "host/screenshots.h"
#include "host/window.h"
#include "input/controllers.h"
#include "input/host_input.h"
#include "input/keyboard_layout.h"
#include "picture/text.h"
#include "startup/launch_options.h"
#include "startup/platform.h"
#include "startup/run_volume.h"
#include "startup/search_folders.h"
#include "startup/startup.h"
#include "volume/volume_image.h"

namespace {

constexpr int volume_total = 4;

// The screens a headless run can be asked to draw with --show.
constexpr const char* screen_names[] = {
    "title", "menu", "story", "instructions", "ordering", "volumes", "keys", "hiscores", "notice",
};

bool is_screen_name(const char* name) {
    for (const char* known : screen_names)
        if (std::strcmp(known, name) == 0) return true;
    return false;
}

// Says what a run would go on to do but cannot yet, without pretending to have done it.
int not_built_yet(const char* what) {
    std::fprintf(stderr, "quil: %s is not built yet\n", what);
    return exit_failure;
}

}  // namespace

int start_level_index(int level) {
    return level >= 1 && level <= level_count ? level - 1 : 0;
}

const char* resolve_volume_path(const char* path, char* found, std::size_t capacity) {
    if (file_opens(path)) return path;
    char searched[found_path_capacity];
    if (!find_volume_file(path, searched)) return path;
    std::snprintf(found, capacity, "%s", searched);
    return found;
}

namespace {

// The final picture to the --screenshot file, when one was named. Returns the exit code.
int write_asked_screenshot(const launch_options& options) {
    if (options.screenshot_path && write_screen_png(options.screenshot_path) < 0) {
        std::fprintf(stderr, "quil: can't write %s\n", options.screenshot_path);
        return exit_failure;
    }
    return exit_ok;
}

// After the title picture, the final picture goes to the --screenshot file. Returns the exit code.
int draw_title_and_write(const volume_image& volume, const launch_options& options) {
    char error[load_error_capacity];
    if (show_title(volume, false, error, sizeof error) < 0) {
        report_error(error);
        return exit_failure;
    }
    return write_asked_screenshot(options);
}

// Plays the volume by the key script from the --level start (the script "1" when none was given), then writes
// the final picture to the --screenshot file. Returns the exit code.
int play_script_and_write(volume_image& volume, const launch_options& options) {
    apply_keyboard_layout(volume);
    char error[load_error_capacity];
    if (scripted_session(volume, start_level_index(options.level), options.shots >= 0 ? options.shots : new_game_shots,
                         options.script ? options.script : "1", options.record_path, error,
                         sizeof error) < 0) {
        report_error(error);
        return exit_failure;
    }
    return write_asked_screenshot(options);
}

// Plays the --replay file, then writes the final picture to the --screenshot file. Returns the exit code: 1 when
// the file is refused or the game no longer ends as it was recorded.
int play_replay_and_write(volume_image& volume, const launch_options& options) {
    apply_keyboard_layout(volume);
    char error[load_error_capacity];
    const int played = replay_session(volume, options.replay_path, error, sizeof error);
    const int written = write_asked_screenshot(options);
    if (played < 0) {
        report_error(error);
        return exit_failure;
    }
    return written;
}

// The pictures of a --show screen are named after the screenshot path, or else the screen, without ".png".
void set_screen_shot_base(const launch_options& options, char (&base)[shot_name_capacity]) {
    std::snprintf(base, sizeof base, "%s", options.screenshot_path ? options.screenshot_path : options.screen);
    char* point = std::strrchr(base, '.');
    if (point && std::strcmp(point, ".png") == 0) *point = 0;
    set_wait_shot_base(base);
}

// Draws one front-end screen by name. Returns 0, 1 after reporting the screen's failure, or -1 for a screen
// that is not built yet.
int draw_screen(volume_image& volume, const char* screen) {
    char error[load_error_capacity];
    if (std::strcmp(screen, "hiscores") == 0) {
        show_high_scores(volume);
    } else if (std::strcmp(screen, "notice") == 0) {
        show_special_notice(volume);
    } else if (std::strcmp(screen, "volumes") == 0) {
        // The volume menu as it stands with all four volumes found and the first preselected.
        const bool present[volume_menu_volumes] = {true, true, true, true};
        volume_menu(volume, present, 1);
    } else if (std::strcmp(screen, "keys") == 0) {
        controls_screen(volume);  // a settings file it cannot rewrite was reported; the picture stands
    } else if (std::strcmp(screen, "title") == 0) {
        if (title_sequence(volume, error, sizeof error) != 0) {
            report_error(error);
            return exit_failure;
        }
    } else if (std::strcmp(screen, "menu") == 0) {
        if (main_menu(volume, error, sizeof error) < 0) {
            report_error(error);
            return exit_failure;
        }
    } else if (std::strcmp(screen, "story") == 0) {
        if (show_story(volume) != 0) return exit_failure;  // each text screen prints its own message
    } else if (std::strcmp(screen, "instructions") == 0) {
        if (show_instructions(volume) != 0) return exit_failure;
    } else if (std::strcmp(screen, "ordering") == 0) {
        if (show_ordering_info(volume) != 0) return exit_failure;
    } else {
        return -1;
    }
    return exit_ok;
}

// --show SCREEN: the screen drawn as in a window, each of its key waits leaving a picture. Returns the exit code.
int show_screen(volume_image& volume, const launch_options& options) {
    if (!is_screen_name(options.screen)) {
        std::fprintf(stderr, "quil: --show: no screen called %s\n", options.screen);
        return exit_failure;
    }
    static char base[shot_name_capacity];
    set_screen_shot_base(options, base);
    apply_keyboard_layout(volume);
    read_high_scores(volume);
    int code = draw_screen(volume, options.screen);
    set_wait_shot_base(nullptr);
    if (code < 0) {
        char what[64];
        std::snprintf(what, sizeof what, "drawing the %.20s screen", options.screen);
        code = not_built_yet(what);
    }
    return code;
}

}  // namespace

int run_headless(const launch_options& options) {
    static volume_image volume;
    char found[found_path_capacity];
    const char* path = resolve_volume_path(options.volume_path, found, sizeof found);
    char error[load_error_capacity];
    if (load_volume_image(volume, path, error, sizeof error) < 0) {
        report_error(error);
        return exit_failure;
    }
    int code;
    if (options.screen) {
        code = show_screen(volume, options);
    } else if (options.replay_path) {
        code = play_replay_and_write(volume, options);
    } else if (options.level != 0 || options.script) {
        code = play_script_and_write(volume, options);
    } else {
        code = draw_title_and_write(volume, options);
    }
    forget_volume_font();
    free_volume_image(volume);
    return code;
}

namespace {

// Several volumes present: the volume menu, drawn with the first present volume's font and texts, chooses one
// to play, and comes back after it with that volume selected, until the player quits or the window closes.
// Returns the exit code.
int choose_volumes(const char (&present)[volume_total][found_path_capacity], int& level) {
    static volume_image menu_volume;
    bool flags[volume_total] = {};
    int selected = 0;
    for (int n = volume_total; n >= 1; --n) {
        flags[n - 1] = present[n - 1][0] != 0;
        if (flags[n - 1]) selected = n;
    }
    char error[load_error_capacity];
    if (load_volume_image(menu_volume, present[selected - 1], error, sizeof error) < 0) {
        report_error(error);
        return exit_failure;
    }
    int code = exit_ok;
    while (!quit_requested()) {
        const int chosen = volume_menu(menu_volume, flags, selected);
        if (chosen == 0) break;
        code = run_volume(present[chosen - 1], level);
        if (code != exit_ok) break;
        selected = chosen;
    }
    forget_volume_font();
    free_volume_image(menu_volume);
    return code;
}

// A --replay in the window: the volume named (or the first one found) loaded and the replay played at its pace.
// Returns the exit code.
int replay_volume_in_window(const launch_options& options) {
    static volume_image volume;
    char found[found_path_capacity];
    char error[load_error_capacity];
    if (load_volume_image(volume, resolve_volume_path(options.volume_path, found, sizeof found), error,
                          sizeof error) < 0) {
        report_error(error);
        return exit_failure;
    }
    apply_keyboard_layout(volume);
    const int played = replay_in_window(volume, options.replay_path, error, sizeof error);
    forget_volume_font();
    free_volume_image(volume);
    if (played < 0) {
        report_error(error);
        return exit_failure;
    }
    return exit_ok;
}

// The windowed road after the window opened. Returns the exit code.
int play_in_window(const launch_options& options) {
    if (options.replay_path) return replay_volume_in_window(options);
    int level = options.level;
    char found[found_path_capacity];
    if (options.path_given) return run_volume(resolve_volume_path(options.volume_path, found, sizeof found), level);

    char present[volume_total][found_path_capacity] = {};
    int present_count = 0;
    for (int n = 1; n <= volume_total; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "QUIL%d.EXE", n);
        if (options.volumes_folder) {
            // Volumes made from text sources for this run are the only ones offered.
            std::snprintf(present[n - 1], sizeof present[n - 1], "%s/%s", options.volumes_folder, name);
            if (!file_opens(present[n - 1])) {
                present[n - 1][0] = '\0';
                continue;
            }
        } else if (file_opens(name)) {
            std::snprintf(present[n - 1], sizeof present[n - 1], "%s", name);
        } else if (!find_volume_file(name, present[n - 1])) {
            continue;
        }
        ++present_count;
    }
    if (present_count == 0) {
        char report[not_found_report_capacity];
        format_not_found_report(report, sizeof report);
        report_error(report);
        return exit_failure;
    }
    if (present_count == 1) {
        int only = 0;
        while (!present[only][0]) ++only;
        return run_volume(present[only], level);
    }
    return choose_volumes(present, level);
}

}  // namespace

int run_windowed(const launch_options& options) {
    char error[load_error_capacity];
    int code;
    if (options.trace_path && !start_frame_trace(options.trace_path)) {
        char text[folder_capacity + 64];
        std::snprintf(text, sizeof text, "can't write the frame trace %s", options.trace_path);
        report_error(text);
        return exit_failure;
    }
    plug_input_into_host();
    if (open_host("Catacombs of Quil", error, sizeof error) < 0) {
        report_error(error);
        code = exit_failure;
    } else {
        // The controllers present now, with the extra mappings beside the program; more may be plugged in later.
        char folder[folder_capacity];
        base_folder(folder);
        open_controllers(folder);
        code = play_in_window(options);
    }
    close_controllers();  // before SDL shuts down with the window
    close_host();
    stop_frame_trace();
    return code;
}

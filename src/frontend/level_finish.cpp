// level_finish.cpp -- a finished level's time: the volume's best times, and the note over the picture
#include "frontend/level_finish.h"

#include <cstdio>

#include "frontend/best_times.h"
#include "game/game_state.h"
#include "game/run_timer.h"
#include "host/clock.h"
#include "picture/screen_notes.h"
#include "settings/settings.h"

namespace {

constexpr double note_seconds = 3.0;

// The level's time kept when it is a record. A file that cannot be read as best times is left as it is, for
// its owner to look at: nothing is kept in it while it stays so, and that is said once.
bool keep_best_time(const finished_level& finished) {
    static bool refused = false;
    if (!finished.counts || refused || !game.volume) return false;
    char error[best_times_error_capacity];
    best_times times;
    if (read_best_times(*game.volume, times, error, sizeof error) < 0) {
        std::fprintf(stderr, "quil: %s; no best time is kept in them\n", error);
        refused = true;
        return false;
    }
    if (!offer_best_time(times, finished.level, finished.modern, centiseconds(finished.on_level))) return false;
    if (write_best_times(*game.volume, times, error, sizeof error) < 0) {
        std::fprintf(stderr, "quil: the best times can't be kept: %s\n", error);
        return false;
    }
    return true;
}

}  // namespace

void level_finished(const finished_level& finished) {
    const bool record = keep_best_time(finished);
    if (active_settings.run_timer == run_timer_off) return;
    char level[16], total[16], text[64];  // the note keeps the 40 columns of a row
    format_run_time(centiseconds(finished.on_level), level, sizeof level);
    format_run_time(centiseconds(finished.in_game), total, sizeof total);
    std::snprintf(text, sizeof text, "LEVEL %d %s%s  GAME %s", finished.level + 1, level, record ? " BEST" : "",
                  total);
    set_centre_note(text, seconds_clock() + note_seconds);
}

// replay_playback.cpp -- a replay file read, checked against the volume, played, and its end compared
#include "game/replay_playback.h"

#include <cstdio>
#include <cstring>

#include "game/play_session.h"
#include "game/replay_file.h"
#include "game/scripted_run.h"
#include "picture/cga_screen.h"
#include "volume/dos_exe.h"
#include "volume/volume_image.h"

int replay_session(volume_image& volume, const char* path, char* error_text, std::size_t error_capacity) {
    const byte_buffer bytes = read_entire_file(path, replay_read_limit);
    if (bytes.empty()) {
        std::snprintf(error_text, error_capacity, "can't read the replay %s", path);
        return -1;
    }
    replay_contents replay;
    if (replay_decode(path, bytes.data(), bytes.size(), replay, error_text, error_capacity) < 0) return -1;
    if (replay.header.volume_hash != replay_volume_hash(volume)) {
        std::snprintf(error_text, error_capacity, "the replay was recorded with another volume");
        return -1;
    }

    script_run run;
    start_replay_run(run, volume, replay);
    play_script(run);
    char summary[replay_summary_capacity];
    game_summary(summary, sizeof summary);
    const bool same_screen = replay_hash(cga_screen, cga_bytes) == replay.footer.screen_hash;
    finish_script_run(run);

    // A replay that no longer ends where it did is a change of the rules, never noise.
    if (std::strcmp(summary, replay.footer.summary) != 0) {
        std::snprintf(error_text, error_capacity, "the replay no longer ends as recorded: it ended with %.*s",
                      static_cast<int>(std::strcspn(replay.footer.summary, "\n")), replay.footer.summary);
        return -1;
    }
    if (!same_screen) {
        std::snprintf(error_text, error_capacity, "the replay no longer ends as recorded: the last picture differs");
        return -1;
    }
    return 0;
}

// replay_recording.cpp -- the passes of the game being recorded, kept as runs, and the replay file they make
#include "game/replay_recording.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "game/session.h"
#include "picture/cga_screen.h"
#include "settings/settings.h"
#include "settings/whole_file.h"
#include "volume/volume_image.h"

namespace {

struct recording_state {
    bool on = false;
    bool full = false;  // more runs than max_replay_runs: the game is not written, rather than cut short
    replay_header header;
    std::size_t run_count = 0;
};

recording_state record;
replay_run runs[max_replay_runs];

}  // namespace

replay_header header_of_game(const volume_image& volume, int start_level, int shots) {
    replay_header header;
    header.volume_hash = replay_volume_hash(volume);
    header.volume_number = static_cast<std::uint8_t>(volume.volume_number);
    header.modern = modern_rules_played() ? 1 : 0;
    header.start_level = static_cast<std::uint8_t>(start_level);
    header.shots = static_cast<std::uint8_t>(shots);
    header.random_seed = game.random_seed;
    header.quick_taps = active_settings.quick_taps ? 1 : 0;
    header.date = static_cast<std::int64_t>(std::time(nullptr));
    std::snprintf(header.program_version, sizeof header.program_version, "%s", QUIL_VERSION);
    header.carry = carry_of(game);
    return header;
}

void start_recording(const replay_header& header) {
    record = {};
    record.on = true;
    record.header = header;
}

bool recording() { return record.on; }

void record_pass(const step_keys& held) {
    if (!record.on || record.full) return;
    // Quick load and rewind are recorded by what they did, as the pass's event; a press of quick load with
    // nothing kept did nothing.
    step_keys keys = held;
    keys.quick_load = keys.rewind = 0;
    if (record.run_count > 0) {
        replay_run& last = runs[record.run_count - 1];
        if (!last.pass.restored && last.pass.event == replay_event::none && last.count < UINT16_MAX &&
            last.pass.keys == keys) {
            ++last.count;
            return;
        }
    }
    if (record.run_count == max_replay_runs) {
        record.full = true;
        return;
    }
    replay_run& run = runs[record.run_count++];
    run = {};
    run.count = 1;
    run.pass.keys = keys;
    // A scan code is a byte on the DOS keyboard's port; nothing larger ever reaches the step.
    run.pass.keys.scan_code &= 0xFF;
}

namespace {

// The last pass recorded, as a run of its own (split from the passes before it with the same keys); null when
// there is none or no room for it.
replay_pass* last_pass_alone() {
    if (!record.on || record.full || record.run_count == 0) return nullptr;
    replay_run& last = runs[record.run_count - 1];
    if (last.count == 1) return &last.pass;
    if (record.run_count == max_replay_runs) {
        record.full = true;
        return nullptr;
    }
    --last.count;
    replay_run& own = runs[record.run_count++];
    own = {};
    own.count = 1;
    own.pass.keys = last.pass.keys;
    return &own.pass;
}

}  // namespace

void record_event(replay_event event, int physics) {
    replay_pass* pass = last_pass_alone();
    if (!pass) return;
    pass->event = event;
    pass->physics = static_cast<std::uint8_t>(physics != 0 ? 1 : 0);
}

void record_restore(int level, int shots, long score) {
    replay_pass* pass = last_pass_alone();
    if (!pass) return;
    pass->restored = true;
    pass->level = static_cast<std::uint8_t>(level);
    pass->shots = static_cast<std::uint8_t>(shots);
    pass->score = static_cast<std::uint64_t>(score);
}

void drop_recording() { record.on = false; }

int finish_recording(const char* path, const char* summary, char* error_text, std::size_t error_capacity) {
    const bool full = record.full;
    record.on = false;
    if (full) {
        std::snprintf(error_text, error_capacity, "the game was too long to record: %s is not written", path);
        return -1;
    }
    replay_footer footer;
    std::snprintf(footer.summary, sizeof footer.summary, "%s", summary);
    footer.screen_hash = replay_hash(cga_screen, cga_bytes);
    const std::vector<std::uint8_t> bytes = replay_encode(record.header, runs, record.run_count, footer);
    return write_whole_file(path, bytes.data(), bytes.size(), error_text, error_capacity);
}

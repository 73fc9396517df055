// snapshot_bench.cpp -- the game taken as a value and put back, on the busy level the step benchmarks play:
// their one step is the reference a snapshot's cost is read against
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_levels.h"
#include "frontend/save_slots.h"
#include "game/classic_step.h"
#include "game/game_snapshot.h"
#include "game/level_build.h"
#include "game/replay_file.h"
#include "game/rewind_history.h"
#include "game/modern_step.h"
#include "sound/speaker.h"
#include "volume/volume_image.h"

namespace {

volume_image busy_volume;

// The busy level begun and played 200 classic steps into, with its things moving; false when it can't be made.
bool start_busy_game(benchmark::State& state, bool modern) {
    static bool loaded = false;
    if (!loaded) {
        std::string exe = write_bench_volume("quil-bench-snapshot", busy_level);
        char error[load_error_capacity];
        if (exe.empty() || load_volume_image(busy_volume, exe.c_str(), error, sizeof error) != 0) {
            state.SkipWithError("can't make the busy level");
            return false;
        }
        loaded = true;
    }
    game = {};
    game.volume = &busy_volume;
    game.modern = modern;
    begin_level();
    game.level_copy_of = 0;
    if (modern) begin_modern_play();
    // The rules' waits only advance a sound's timeline: nothing here waits for the DOS game's pauses.
    begin_sound_recording();
    for (int i = 0; i < 200 && !game.player.hit && !game.progress.restart_level; ++i)
        modern ? modern_step() : classic_step();
    play_sound_recording(0);
    return true;
}

void note_size(benchmark::State& state) {
    state.counters["snapshot_bytes"] = static_cast<double>(sizeof(game_snapshot));
    state.counters["state_bytes"] = static_cast<double>(sizeof(game_state));
}

void take_snapshot_busy_level(benchmark::State& state) {
    if (!start_busy_game(state, state.range(0) != 0)) return;
    auto snapshot = std::make_unique<game_snapshot>();
    for (auto _ : state) {
        take_snapshot(*snapshot);
        benchmark::DoNotOptimize(snapshot->state.random_seed);
    }
    note_size(state);
}
BENCHMARK(take_snapshot_busy_level)->ArgName("modern")->Arg(0)->Arg(1);

void put_snapshot_busy_level(benchmark::State& state) {
    if (!start_busy_game(state, state.range(0) != 0)) return;
    auto snapshot = std::make_unique<game_snapshot>();
    take_snapshot(*snapshot);
    for (auto _ : state) {
        put_snapshot(*snapshot);
        benchmark::DoNotOptimize(game.random_seed);
    }
    note_size(state);
}
BENCHMARK(put_snapshot_busy_level)->ArgName("modern")->Arg(0)->Arg(1);

// One step of the busy level and its keeping in the rewind history, against the step alone in the step
// benchmarks: what the history costs a step when nobody rewinds. The counters give the memory ten seconds of
// that play hold.
void step_and_keep_for_rewind(benchmark::State& state) {
    const bool modern = state.range(0) != 0;
    if (!start_busy_game(state, modern)) return;
    if (!start_rewind_history()) {
        state.SkipWithError("no memory for the rewind history");
        return;
    }
    keep_rewind_step();
    begin_sound_recording();
    for (auto _ : state) {
        if (game.player.hit || game.progress.restart_level) {
            state.PauseTiming();
            start_busy_game(state, modern);
            begin_sound_recording();
            state.ResumeTiming();
        }
        modern ? modern_step() : classic_step();
        keep_rewind_step();
    }
    play_sound_recording(0);
    state.counters["steps_kept"] = rewind_steps_kept();
    state.counters["bytes_held"] = static_cast<double>(rewind_bytes_used());
    drop_rewind_history();
}
BENCHMARK(step_and_keep_for_rewind)->ArgName("modern")->Arg(0)->Arg(1);

// One step back through a full history of the busy level's modern play.
void rewind_one_step(benchmark::State& state) {
    if (!start_busy_game(state, true)) return;
    if (!start_rewind_history()) {
        state.SkipWithError("no memory for the rewind history");
        return;
    }
    begin_sound_recording();
    auto fill = [] {
        keep_rewind_step();
        for (int i = 0; i < 1200 && !game.player.hit && !game.progress.restart_level; ++i) {
            modern_step();
            keep_rewind_step();
        }
    };
    fill();
    for (auto _ : state) {
        if (!rewind_step()) {
            state.PauseTiming();
            start_busy_game(state, true);
            begin_sound_recording();
            start_rewind_history();
            fill();
            state.ResumeTiming();
        }
    }
    play_sound_recording(0);
    drop_rewind_history();
}
BENCHMARK(rewind_one_step);

// A save slot of the busy level's game made (what SAVE GAME and each level's autosave do before the file is
// written), and read back checked value by value (what LOAD GAME does after the file is read).
void encode_save_slot_busy_level(benchmark::State& state) {
    if (!start_busy_game(state, true)) return;
    auto snapshot = std::make_unique<game_snapshot>();
    take_snapshot(*snapshot);
    slot_summary summary;
    make_thumbnail(snapshot->screen, summary.thumbnail);
    const std::uint64_t hash = replay_volume_hash(busy_volume);
    std::size_t length = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = encode_save_slot(summary, *snapshot, hash);
        length = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["slot_bytes"] = static_cast<double>(length);
}
BENCHMARK(encode_save_slot_busy_level);

void decode_save_slot_busy_level(benchmark::State& state) {
    if (!start_busy_game(state, true)) return;
    auto snapshot = std::make_unique<game_snapshot>();
    take_snapshot(*snapshot);
    slot_summary summary;
    const std::uint64_t hash = replay_volume_hash(busy_volume);
    const std::vector<std::uint8_t> bytes = encode_save_slot(summary, *snapshot, hash);
    auto read = std::make_unique<game_snapshot>();
    char error[slot_error_capacity];
    for (auto _ : state) {
        if (decode_save_slot("bench", bytes.data(), bytes.size(), busy_volume, hash, summary, read.get(), error,
                             sizeof error) != 0) {
            state.SkipWithError(error);
            return;
        }
        benchmark::DoNotOptimize(read->state.random_seed);
    }
}
BENCHMARK(decode_save_slot_busy_level);

}  // namespace

// snapshot_bench.cpp -- the game taken as a value and put back, on the busy level the step benchmarks play:
// their one step is the reference a snapshot's cost is read against
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_levels.h"
#include "game/classic_step.h"
#include "game/game_snapshot.h"
#include "game/level_build.h"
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

}  // namespace

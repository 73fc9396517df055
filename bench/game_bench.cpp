// game_bench.cpp -- the classic rules' speed: one step of a busy level
#include <benchmark/benchmark.h>

#include <string>

#include "bench_levels.h"
#include "game/classic_step.h"
#include "game/game_state.h"
#include "game/level_build.h"
#include "input/dos_keyboard.h"
#include "sound/speaker.h"
#include "volume/volume_image.h"

namespace {

void classic_step_busy_level(benchmark::State& state) {
    std::string exe = write_bench_volume("quil-bench-busy", busy_level);
    static volume_image volume;
    char error[load_error_capacity];
    if (exe.empty() || load_volume_image(volume, exe.c_str(), error, sizeof error) != 0) {
        state.SkipWithError("can't make the busy level");
        return;
    }
    game = {};
    dos_keys = {};
    game.volume = &volume;
    begin_level();
    // While a sound is recorded the rules' waits only advance its timeline: this measures the rules, not
    // the DOS game's pauses for its sound effects.
    begin_sound_recording();
    for (auto _ : state) {
        if (game.player.hit || game.progress.restart_level || game.progress.volume_done) {
            game.player.hit = false;
            begin_level();
            begin_sound_recording();
        }
        benchmark::DoNotOptimize(classic_step());
    }
    play_sound_recording(0);
    game.volume = nullptr;
    free_volume_image(volume);
}
BENCHMARK(classic_step_busy_level);

}  // namespace

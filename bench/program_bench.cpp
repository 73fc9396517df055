// program_bench.cpp -- the built program from its start to its summary line, under each rule set
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "bench_levels.h"

namespace {

// A 10000-frame script walking to and fro in the quiet level (under the modern rules some 65900 steps).
void program_plays_10000_frames(benchmark::State& state, const char* folder_name, const char* rules) {
    std::string exe = write_bench_volume(folder_name, quiet_level);
    if (exe.empty()) {
        state.SkipWithError("can't make the quiet level");
        return;
    }
    std::string script;
    for (int i = 0; i < 250; ++i) script += "20r 20l ";
    std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(QUIL_PROGRAM) + " " + exe +
                          " " + rules + " --level 1 --script '" + script + "' >/dev/null";
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) state.SkipWithError("the run failed");
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(10000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(program_plays_10000_frames, classic, "quil-bench-quiet", "--classic")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(program_plays_10000_frames, modern, "quil-bench-modern-quiet", "--modern")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

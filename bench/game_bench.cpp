// game_bench.cpp -- the classic rules' speed: one step of a busy level, and the whole program playing a script
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/classic_step.h"
#include "game/game_state.h"
#include "game/level_build.h"
#include "input/dos_keyboard.h"
#include "sound/speaker.h"
#include "volume/volume_image.h"
#include "volume_kit/kit_level_text.h"
#include "volume_kit/volume_kit.h"

namespace {

// Every kind of mover at once: creatures, elevators, platforms, boulders, drops, a turret, some 40 sprites.
const char* const busy_level =
    "####################\n"
    "#..<.......>...<..>#\n"
    "#.C..C..C..C..C..C.#\n"
    "#==.====.====.====.#\n"
    "#.F..F..F..F..F..F.#\n"
    "#..E...E...E...E...#\n"
    "#..O..O...O..O..O..#\n"
    "#.G..G..G..G..G..G.#\n"
    "#=========.========#\n"
    "#.P....P....P....T.#\n"
    "#@.................#\n"
    "####################\n";

// A room to walk to and fro in, with nothing that makes a timed sound.
const char* const quiet_level =
    "####################\n"
    "#..................#\n"
    "#..................#\n"
    "#..................#\n"
    "#..................#\n"
    "#..................#\n"
    "#..................#\n"
    "#..................#\n"
    "#..................#\n"
    "#..................#\n"
    "#@.................#\n"
    "####################\n";

std::string write_volume(const char* name, const char* level) {
    std::string folder = (std::filesystem::temp_directory_path() / name).string() + "/";
    kit_volume kit = make_kit_volume(1);
    std::string error;
    if (kit_level_from_text(level, kit.levels[0], error) != 0 || write_kit_volume(kit, folder, error) != 0) return "";
    return folder + kit_file_name(1, "EXE");
}

void classic_step_busy_level(benchmark::State& state) {
    std::string exe = write_volume("quil-bench-busy", busy_level);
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

// The built program from its start to its summary line: a 10000-frame script walking to and fro.
void program_plays_10000_frames(benchmark::State& state) {
    std::string exe = write_volume("quil-bench-quiet", quiet_level);
    if (exe.empty()) {
        state.SkipWithError("can't make the quiet level");
        return;
    }
    std::string script;
    for (int i = 0; i < 250; ++i) script += "20r 20l ";
    std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(QUIL_PROGRAM) + " " + exe +
                          " --level 1 --script '" + script + "' >/dev/null";
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) state.SkipWithError("the run failed");
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(10000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(program_plays_10000_frames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// modern_bench.cpp -- the modern rules' speed: a step of a busy level, a frame of 40 things
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "bench_levels.h"
#include "game/game_state.h"
#include "game/level_build.h"
#include "game/modern_frame.h"
#include "game/modern_step.h"
#include "input/dos_keyboard.h"
#include "sound/speaker.h"
#include "volume/volume_image.h"

// Every allocation of the benchmark program is counted: a step or a frame of the modern rules must make none.
namespace {
std::atomic<long> allocations{0};
// Out of line, so that the compiler does not take a free() of what operator new gave for a mismatch.
[[gnu::noinline]] void release(void* p) { std::free(p); }
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace {

// Forty movers to draw: 11 flyers, 6 crawlers, 4 elevators, 5 boulders, 11 walkers, 3 platforms.
const char* const forty_things_level =
    "####################\n"
    "#.F..F..F..F..F....#\n"
    "#.C..C..C..C..C..C.#\n"
    "#==.====.====.====.#\n"
    "#.F..F..F..F..F..F.#\n"
    "#..E...E...E...E...#\n"
    "#..O..O...O..O..O..#\n"
    "#.G..G..G..G..G..G.#\n"
    "#=========.========#\n"
    "#.P....P....P......#\n"
    "#@..G..G..G..G..G..#\n"
    "####################\n";

// The level of a freshly written volume, begun under the modern rules. False when it could not be made.
bool begin_modern_level(volume_image& volume, const char* name, const char* level) {
    std::string exe = write_bench_volume(name, level);
    char error[load_error_capacity];
    if (exe.empty() || load_volume_image(volume, exe.c_str(), error, sizeof error) != 0) return false;
    game = {};
    dos_keys = {};
    game.volume = &volume;
    game.modern = true;
    begin_level();
    begin_modern_play();
    return true;
}

int movers_on_level() {
    const level_things& t = game.things;
    return t.elevators.count + t.platforms.count + t.boulders.count + t.crawlers.count + t.flyers.count +
           t.walkers.count;
}

// The keys of step n: right for two seconds, then left for two, with a jump pressed every second.
void hold_keys(long n) {
    dos_keys.right_held = (n / 240) % 2 == 0;
    dos_keys.left_held = !dos_keys.right_held;
    dos_keys.jump_held = n % 120 < 10;
}

void modern_step_busy_level(benchmark::State& state) {
    static volume_image volume;
    if (!begin_modern_level(volume, "quil-bench-modern-busy", busy_level)) {
        state.SkipWithError("can't make the busy level");
        return;
    }
    // While a sound is recorded the rules' waits only advance its timeline: this measures the rules, not the
    // pauses of the events' sounds.
    begin_sound_recording();
    long steps = 0, restarts = 0, allocated = 0;
    for (auto _ : state) {
        if (game.player.hit || game.progress.restart_level || game.progress.volume_done) {
            state.PauseTiming();
            game.player.hit = false;
            begin_level();
            begin_modern_play();
            play_sound_recording(0);
            begin_sound_recording();
            ++restarts;
            state.ResumeTiming();
        }
        hold_keys(steps++);
        const long before = allocations.load(std::memory_order_relaxed);
        benchmark::DoNotOptimize(modern_step());
        allocated += allocations.load(std::memory_order_relaxed) - before;
    }
    play_sound_recording(0);
    state.counters["movers"] = movers_on_level();
    state.counters["restarts"] = static_cast<double>(restarts);
    state.counters["allocations"] = static_cast<double>(allocated);
    if (allocated != 0) state.SkipWithError("a modern step allocated memory");
    game.volume = nullptr;
    free_volume_image(volume);
}
BENCHMARK(modern_step_busy_level);

void draw_modern_frame_40_things(benchmark::State& state) {
    static volume_image volume;
    if (!begin_modern_level(volume, "quil-bench-modern-forty", forty_things_level)) {
        state.SkipWithError("can't make the level of forty things");
        return;
    }
    // A few steps first, so that the things have somewhere to glide from.
    begin_sound_recording();
    for (int n = 0; n < 12; ++n) modern_step();
    play_sound_recording(0);
    long frames = 0, allocated = 0;
    for (auto _ : state) {
        const long before = allocations.load(std::memory_order_relaxed);
        draw_modern_frame(static_cast<float>(frames++ % 8) / 8);
        allocated += allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["movers"] = movers_on_level();
    state.counters["allocations"] = static_cast<double>(allocated);
    if (allocated != 0) state.SkipWithError("a modern frame allocated memory");
    game.volume = nullptr;
    free_volume_image(volume);
}
BENCHMARK(draw_modern_frame_40_things);

}  // namespace

// transitions_bench.cpp -- the copying work of whole picture transitions, against showing the picture at once
#include <benchmark/benchmark.h>

#include <cstdint>

#include "frontend/transitions.h"
#include "picture/cga_screen.h"
#include "picture/linear_bitmap.h"
#include "sound/speaker.h"

namespace {

const linear_bitmap& bench_picture() {
    static const linear_bitmap bitmap = [] {
        linear_bitmap b;
        for (int i = 0; i < linear_bitmap_bytes; ++i) b.bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 80);
        return b;
    }();
    return bitmap;
}

// A whole transition at the menu's step with no delay. Its frames still owe their copying time, so the waits
// are laid on a sound recording's timeline instead, which is what every wait does while the speaker records:
// only the copying, the piece bookkeeping and the pacing arithmetic are timed.
void whole_transition(benchmark::State& state) {
    reset_transitions();
    set_transition_step(8);
    set_transition_delay(0);
    set_transition_kind(static_cast<int>(state.range(0)));
    const int variant = static_cast<int>(state.range(1));
    for (auto _ : state) {
        begin_sound_recording();
        run_transition(bench_picture(), variant);
        benchmark::DoNotOptimize(cga_screen);
        benchmark::ClobberMemory();
    }
    reset_speaker();
    reset_transitions();
}
BENCHMARK(whole_transition)
    ->ArgNames({"kind", "variant"})
    ->Args({0, 8})    // 25 bands
    ->Args({3, 1})    // 40 growing slides
    ->Args({6, 8})    // 20 frames of four pieces
    ->Args({7, 10})   // 66 diagonals, 1860 tiles
    ->Args({9, 0});   // 1000 tiles picked among those left

// The plain reference: the picture copied at once.
void picture_at_once(benchmark::State& state) {
    for (auto _ : state) {
        show_linear_bitmap(bench_picture());
        benchmark::DoNotOptimize(cga_screen);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(picture_at_once);

}  // namespace

// smooth_bench.cpp -- one smooth presentation's own work: the frame build and the CRT look's sprite drawing
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "host/smooth_presentation.h"
#include "picture/shapes.h"

namespace {

// A busy step: 40 tagged sprites over a patterned backdrop, captured twice so every track has a history.
void capture_busy_steps(const std::uint8_t* shape) {
    // The cast keeps the low byte, so the pattern repeats every 256 bytes.
    for (int i = 0; i < cga_bytes; ++i) backdrop_page[i] = static_cast<std::uint8_t>(i * 13);
    for (int step = 0; step < 2; ++step) {
        begin_frame();
        // Eight columns by five rows: s = 39 lands at x 74, y 58, then y 59 in the second step.
        // The tag s + 1 stays the same in both steps, which ties a sprite to its earlier position.
        for (int s = 0; s < 40; ++s) draw_masked(shape, 4 + (s % 8) * 10, 2 + (s / 8) * 14 + step, s + 1);
        end_frame();
    }
}

void smooth_frame_build(benchmark::State& state) {
    static std::uint8_t shape[shape_size];
    for (int i = 0; i < shape_size; i += 2) shape[i] = 0x0F, shape[i + 1] = 0xA0;
    capture_busy_steps(shape);
    static std::uint8_t scene[cga_bytes];
    static smooth_sprite list[max_drawn_sprites];
    int count = 0;
    double t = 0;
    for (auto _ : state) {
        // Time moves on by 1/240 per build while no further step is captured.
        t += 1.0 / 240;
        build_smooth_frame(t, scene, list, count);
        benchmark::DoNotOptimize(scene);
    }
    // The count left by the last build.
    state.counters["sprites"] = count;
}
BENCHMARK(smooth_frame_build);

void smooth_sprites_rgb(benchmark::State& state) {
    static std::uint8_t shape[shape_size];
    for (int i = 0; i < shape_size; i += 2) shape[i] = 0x0F, shape[i + 1] = 0xA0;
    static std::uint32_t pixels[screen_width * screen_height];
    cga_palette palette{{{0, 0, 0}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF}}};
    smooth_sprite list[40];
    // The list is filled by hand, so no capture or frame build is involved. Positions are
    // fractional: s = 39 gives x 278.1, y 158.8.
    for (int s = 0; s < 40; ++s) list[s] = {shape, 0, 10.0f + (s % 8) * 38.3f, 12.0f + (s / 8) * 36.7f, s + 1};
    for (auto _ : state) {
        // The pixels are not cleared between rounds; each round draws over the last.
        for (const smooth_sprite& sprite : list) draw_sprite_rgb(sprite, palette, pixels);
        benchmark::DoNotOptimize(pixels);
    }
}
BENCHMARK(smooth_sprites_rgb);

}  // namespace

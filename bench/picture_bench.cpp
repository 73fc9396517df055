// picture_bench.cpp -- the per-frame picture work: converting video memory, and a classic step's page cycle
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <random>

#include "host/png_writer.h"
#include "picture/cga_screen.h"
#include "picture/shapes.h"

namespace {

void fill_screen_like_a_level() {
    std::mt19937 random(3);
    for (std::uint8_t& b : cga_screen) b = static_cast<std::uint8_t>(random() % 7 == 0 ? random() : 0x55);
}

void screen_to_rgb_frame(benchmark::State& state) {
    fill_screen_like_a_level();
    static std::uint32_t pixels[screen_width * screen_height];
    cga_palette palette = current_palette();
    for (auto _ : state) {
        screen_to_rgb(cga_screen, pixels, screen_width, palette);
        benchmark::DoNotOptimize(pixels);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sizeof pixels));
}
BENCHMARK(screen_to_rgb_frame);

// The plain reference: writing the same 256 000 bytes of pixels with nothing to compute.
void plain_pixel_write(benchmark::State& state) {
    static std::uint32_t pixels[screen_width * screen_height];
    std::uint32_t value = 0xFF000000;
    for (auto _ : state) {
        for (std::uint32_t& p : pixels) p = value;
        ++value;
        benchmark::DoNotOptimize(pixels);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sizeof pixels));
}
BENCHMARK(plain_pixel_write);

// A classic step's drawing: the frame from the backdrop, 40 sprites, the frame onto the screen.
void classic_page_cycle(benchmark::State& state) {
    static std::uint8_t shapes[4][shape_size];
    std::mt19937 random(5);
    for (auto& shape : shapes)
        for (int i = 0; i < shape_size; ++i) shape[i] = static_cast<std::uint8_t>(i % 2 ? random() & 0x55 : 0x0F);
    for (std::uint8_t& b : backdrop_page) b = static_cast<std::uint8_t>(random());
    for (auto _ : state) {
        begin_frame();
        for (int i = 0; i < 40; ++i) draw_masked(shapes[i % 4], (i * 7) % 88, (i * 13) % 76, i + 1);
        end_frame();
        benchmark::DoNotOptimize(cga_screen);
    }
}
BENCHMARK(classic_page_cycle);

// A screenshot's file: a 640x400 picture through the PNG writer onto the disk.
void write_png_640x400(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(640 * 400);
    std::mt19937 random(9);
    for (std::uint32_t& p : pixels) p = 0xFF000000u | (random() & 0xFFFFFF);
    std::string path = (std::filesystem::temp_directory_path() / "quil-bench.png").string();
    for (auto _ : state) {
        if (write_png(path.c_str(), pixels.data(), 640, 400) != 0) state.SkipWithError("can't write the picture");
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pixels.size() * 3));
}
BENCHMARK(write_png_640x400);

}  // namespace

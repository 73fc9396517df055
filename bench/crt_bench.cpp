// crt_bench.cpp -- the cost of the CRT look in software: 2xSaL against its pixel-by-pixel form, and the masked picture
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "host/crt_look.h"
#include "host/reference_2xsal.h"
#include "host/scale_2xsal.h"
#include "picture/cga_screen.h"

namespace {

void put_pixel(std::uint8_t* image, int x, int y, int colour) {
    std::uint8_t& byte = image[cga_row_offset(y) + (x >> 2)];
    int shift = (3 - (x & 3)) * 2;
    byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | (colour & 3) << shift);
}

// A play screen as the game shows it, in video memory: a status line of text, a level of 16x16 tiles (bricks,
// ladders, slopes, blank floor), sprites with sharp diagonal edges, then converted through palette 1 as the
// presentation does.
std::vector<std::uint32_t> game_screen() {
    static std::uint8_t image[cga_bytes];
    std::mt19937 random(5);
    for (int cell = 0; cell < 40; ++cell)  // the status line: 8x8 cells of glyph-like strokes
        for (int y = 0; y < 8; ++y) {
            unsigned bits = cell % 5 == 4 ? 0 : random() & 0x7E;
            for (int x = 0; x < 8; ++x)
                if (bits >> x & 1) put_pixel(image, cell * 8 + x, y, 3);
        }
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 20; ++column) {
            int kind = row == 11 || column == 0 || column == 19 ? 1 : static_cast<int>(random() % 8);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    int colour = 0;
                    if (kind == 1) colour = y % 4 == 3 || (x + (y / 4 % 2) * 8) % 16 == 0 ? 3 : 2;  // brick
                    if (kind == 2) colour = x == 3 || x == 12 ? 1 : (y % 4 == 0 && x > 3 && x < 12 ? 1 : 0);  // ladder
                    if (kind == 3) colour = x >= 15 - y ? 2 : 0;  // slope
                    put_pixel(image, column * 16 + x, 8 + row * 16 + y, colour);
                }
        }
    for (int sprite = 0; sprite < 10; ++sprite) {  // round-ish sprites in all three colours
        int sx = static_cast<int>(random() % 300), sy = 10 + static_cast<int>(random() % 170);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                int dx = 2 * x - 15, dy = 2 * y - 15;
                if (dx * dx + dy * dy < 200) put_pixel(image, sx + x, sy + y, 1 + (x + y + sprite) % 3 / 2 * 2);
            }
    }
    cga_palette palette{{{0x00, 0x00, 0x00}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF}}};
    std::vector<std::uint32_t> pixels(screen_width * screen_height);
    screen_to_rgb(image, pixels.data(), screen_width, palette);
    return pixels;
}

std::vector<std::uint32_t> random_colours() {
    std::mt19937 random(9);
    std::vector<std::uint32_t> pixels(screen_width * screen_height);
    for (std::uint32_t& pixel : pixels) pixel = static_cast<std::uint32_t>(random());
    return pixels;
}

void scale_2xsal_game_screen(benchmark::State& state) {
    std::vector<std::uint32_t> source = game_screen(), out(doubled_width * doubled_height);
    for (auto _ : state) {
        scale_2xsal(source.data(), out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(scale_2xsal_game_screen)->Unit(benchmark::kMillisecond);

// The yardstick: the same filter written out pixel by pixel, on the same screen.
void reference_2xsal_game_screen(benchmark::State& state) {
    std::vector<std::uint32_t> source = game_screen(), out(doubled_width * doubled_height);
    for (auto _ : state) {
        reference::scale_2xsal(source.data(), out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(reference_2xsal_game_screen)->Unit(benchmark::kMillisecond);

// Full 24-bit colour at random: no flat areas at all.
void scale_2xsal_random_colours(benchmark::State& state) {
    std::vector<std::uint32_t> source = random_colours(), out(doubled_width * doubled_height);
    for (auto _ : state) {
        scale_2xsal(source.data(), out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(scale_2xsal_random_colours)->Unit(benchmark::kMillisecond);

// A screenshot's picture: 2xSaL and the shadow mask.
void crt_picture_game_screen(benchmark::State& state) {
    std::vector<std::uint32_t> source = game_screen(), out(doubled_width * doubled_height);
    for (auto _ : state) {
        crt_picture(source.data(), out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(crt_picture_game_screen)->Unit(benchmark::kMillisecond);

}  // namespace

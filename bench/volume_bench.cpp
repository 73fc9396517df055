// volume_bench.cpp -- the cost of opening a volume: unpacking its executable and loading the whole volume
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "volume/lzexe.h"
#include "volume/volume_image.h"
#include "volume_kit/lzexe_encoder.h"
#include "volume_kit/volume_kit.h"

namespace {

// A load module the size of a real volume's (about 200 KB) with code-like variety: fresh bytes, runs and repeats.
byte_buffer volume_sized_module() {
    // The fixed seed gives the unpacking and the plain copy the same module within one build.
    std::mt19937 random(7);
    byte_buffer bytes;
    // The size is checked only between chunks, so the result can run past 200000 by up to 126
    // bytes.
    while (bytes.size() < 200000) {
        switch (random() % 3) {
        case 0:
            for (int i = 0; i < 64; ++i) bytes.push_back(static_cast<std::uint8_t>(random() % 16));
            break;
        case 1:
            bytes.insert(bytes.end(), 8 + random() % 120, static_cast<std::uint8_t>(random()));
            break;
        default:
            // Until 4096 bytes exist this case adds nothing; the guard keeps the unsigned
            // subtraction below from wrapping, as it reaches back at most 4000 bytes.
            if (bytes.size() > 4096) {
                std::size_t from = bytes.size() - 1 - random() % 4000;
                // The copy may run into bytes it has just added: from the last byte, n = 10
                // repeats that byte ten times.
                for (std::size_t i = 0, n = 4 + random() % 60; i < n; ++i) bytes.push_back(bytes[from + i]);
            }
        }
    }
    return bytes;
}

void lzexe_unpack_volume(benchmark::State& state) {
    byte_buffer module = volume_sized_module();
    // Packing happens once, outside the timed loop.
    byte_buffer file = lzexe_pack(module, mz_fields{}, lzexe_options{});
    byte_buffer image;
    char error[load_error_capacity];
    for (auto _ : state) {
        if (lzexe_unpack(file.data(), file.size(), image, error, sizeof error) != 0) state.SkipWithError(error);
        benchmark::DoNotOptimize(image.data());
    }
    // Counts unpacked bytes, not the packed file's, so the rate compares with the plain copy's.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * module.size()));
}
BENCHMARK(lzexe_unpack_volume);

// The plain reference: copying the same number of bytes.
void copy_volume_sized_image(benchmark::State& state) {
    byte_buffer module = volume_sized_module();
    byte_buffer image(module.size());
    for (auto _ : state) {
        std::memcpy(image.data(), module.data(), module.size());
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * module.size()));
}
BENCHMARK(copy_volume_sized_image);

void load_kit_volume(benchmark::State& state) {
    // The name ends in a slash because the file name is appended to it as it stands.
    std::string folder = (std::filesystem::temp_directory_path() / "quil-bench-volume/").string();
    std::string error;
    if (write_kit_volume(make_kit_volume(1), folder, error) != 0) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::string exe = folder + kit_file_name(1, "EXE");
    // One record is loaded again on each iteration and freed once after the loop, before the
    // folder is removed.
    static volume_image record;
    char text[load_error_capacity];
    for (auto _ : state) {
        if (load_volume_image(record, exe.c_str(), text, sizeof text) != 0) state.SkipWithError(text);
        benchmark::DoNotOptimize(record.levels);
    }
    free_volume_image(record);
    std::filesystem::remove_all(folder);
}
BENCHMARK(load_kit_volume);

}  // namespace

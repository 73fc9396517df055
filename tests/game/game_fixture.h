// game_fixture.h -- a kit volume with levels drawn as character maps, loaded for the game's tests
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/game_state.h"
#include "input/dos_keyboard.h"
#include "picture/shape_fixtures.h"
#include "support/test_files.h"
#include "volume/volume_image.h"
#include "volume_kit/kit_level_text.h"
#include "volume_kit/volume_kit.h"

// Writes a kit volume whose level 1 (and others on request) are the given maps, loads it, and makes it the
// game's volume with everything reset.
struct game_fixture {
    temp_folder folder;
    kit_volume kit;
    volume_image volume;

    explicit game_fixture(int number = 1) : kit(make_kit_volume(number)) {}

    void set_level(int level, const char* map) {
        std::string error;
        ASSERT_EQ(kit_level_from_text(map, kit.levels[level], error), 0) << error;
    }
    // Loads the volume and starts level `level` as a play session would.
    void load(int level = 0) {
        std::string error;
        ASSERT_EQ(write_kit_volume(kit, folder.path, error), 0) << error;
        char text[load_error_capacity];
        std::string exe = folder / kit_file_name(kit.number, "EXE");
        ASSERT_EQ(load_volume_image(volume, exe.c_str(), text, sizeof text), 0) << text;
        reset_pictures();
        std::uint32_t seed = game.random_seed;
        game = {};
        game.random_seed = seed;
        dos_keys = {};
        game.volume = &volume;
        game.progress.level = level;
    }
    ~game_fixture() {
        game.volume = nullptr;
        free_volume_image(volume);
    }
};

// Whether the backdrop holds picture n (copied opaque) at byte column x, bank row y.
inline bool backdrop_shows(const volume_image& volume, int n, int x, int y) {
    const std::uint8_t* shape = picture(volume, n);
    for (int half = 0; half < 2; ++half)
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 4; ++k)
                if (backdrop_page[y * 80 + x + half * 8192 + r * 80 + k] != shape[half * 64 + 8 * r + 2 * k + 1])
                    return false;
    return true;
}

// modern_fixture.h -- small kit levels played step by step under the modern rules
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/game_fixture.h"
#include "game/level_build.h"
#include "game/modern_step.h"
#include "game/tile_codes.h"
#include "input/dos_keyboard.h"
#include "sound/speaker.h"
#include "volume_kit/kit_shapes.h"

// Keys held during a step.
enum modern_keys : unsigned { no_keys = 0, left_key = 1, right_key = 2, jump_key = 4, fire_key = 8 };

// A map whose last rows are `rows` (one line feed each), the rows above them empty.
inline std::string bottom_rows(const char* rows) {
    int count = 0;
    for (const char* c = rows; *c; ++c) count += *c == '\n';
    std::string text = "\n";  // the map reader skips one line feed at the very start
    for (int i = count; i < 12; ++i) text += '\n';
    return text + rows;
}

struct ModernRules : testing::Test {
    game_fixture fixture;

    // Walls ('#') are solid colour 1 and the ledge ('=') solid colour 3, the colour of the marks that turn
    // elevators and platforms. A test may paint other pictures before it starts its level.
    void SetUp() override {
        paint(tile_wall, 1);
        paint(tile_ledge, 3);
    }
    void start(const std::string& map) {
        fixture.set_level(0, map.c_str());
        fixture.load();
        game.modern = true;
        begin_level();
        begin_modern_play();
    }
    // Picture n in one colour over rows first_row... and columns ...last_column, colour 0 elsewhere.
    void paint(int n, int colour, int first_row = 0, int last_column = 15) {
        std::uint8_t* shape = fixture.kit.igs.data() + n * kit_shape_length;
        for (int row = 0; row < 16; ++row)
            for (int column = 0; column < 16; ++column)
                kit_shape_pixel(shape, row, column, row >= first_row && column <= last_column ? colour : 0);
    }
    int step(unsigned keys = no_keys) {
        game.keys.left = (keys & left_key) != 0;
        game.keys.right = (keys & right_key) != 0;
        game.keys.jump = (keys & jump_key) != 0;
        game.keys.fire = (keys & fire_key) != 0;
        return modern_step();
    }
    void steps(int n, unsigned keys = no_keys) {
        for (int i = 0; i < n; ++i) step(keys);
    }
    void TearDown() override {
        game = {};
        dos_keys = {};
        speaker_off();
    }

    static float_position& player() { return game.modern_rules.player; }
};

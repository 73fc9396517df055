// title_picture.h -- the title picture of a kit volume as the end-to-end tests expect it, and its doubling
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "volume_kit/kit_font.h"
#include "volume_kit/volume_kit.h"

// The title as the test expects it: the kit's picture, and over it the "VOL. " text in colour 1 at text
// row 20, column 9 -- letters and digits in the kit's own font, the point and colon in the built-in one.
inline std::vector<int> expected_title_colours(const kit_volume& volume) {
    std::vector<int> colours(320 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) colours[y * 320 + x] = (volume.cf1[y * 80 + x / 4] >> (3 - x % 4) * 2) & 3;
    std::string label;
    for (const std::string& text : volume.texts)
        if (text.rfind("VOL. ", 0) == 0 && label.empty()) label = text;
    for (int i = 0; i < static_cast<int>(label.size()) && 9 + i < 40; ++i) {
        std::uint8_t rows[8] = {};
        if (label[i] == '.') {
            const std::uint8_t point[8] = {0, 0, 0, 0, 0, 0x18, 0x18, 0};
            std::copy(point, point + 8, rows);
        } else if (label[i] == ':') {
            const std::uint8_t colon[8] = {0, 0x18, 0x18, 0, 0, 0x18, 0x18, 0};
            std::copy(colon, colon + 8, rows);
        } else if (label[i] != ' ') {
            EXPECT_TRUE(kit_letter_rows(label[i], rows)) << "the label holds only letters, digits, '.' and ':'";
        }
        for (int r = 0; r < 8; ++r)
            for (int bit = 0; bit < 8; ++bit) colours[(160 + r) * 320 + (9 + i) * 8 + bit] = rows[r] >> (7 - bit) & 1;
    }
    return colours;
}

inline std::vector<std::uint32_t> in_colours(const std::vector<int>& colours, const std::uint32_t (&palette)[4]) {
    std::vector<std::uint32_t> pixels(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i) pixels[i] = palette[colours[i]];
    return pixels;
}

inline std::vector<std::uint32_t> doubled(const std::vector<std::uint32_t>& pixels) {
    std::vector<std::uint32_t> out(640 * 400);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) out[y * 640 + x] = pixels[(y / 2) * 320 + x / 2];
    return out;
}

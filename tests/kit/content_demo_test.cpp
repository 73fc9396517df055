// content_demo_test.cpp -- the demo volumes' own content: what the levels' walkthroughs and the screens rely on
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "volume_kit/content_volume.h"
#include "volume_kit/kit_font.h"
#include "volume_kit/kit_pcx.h"
#include "volume_kit/kit_pictures.h"
#include "volume_kit/kit_shapes.h"

namespace {

// The (mask, data) bytes of picture `n`'s byte column `k` (0-3) on pixel row `row`.
std::uint8_t mask_byte(const kit_volume& v, int n, int row, int k) {
    return v.igs[static_cast<std::size_t>(n * 128 + (row & 1) * 64 + (row >> 1) * 8 + k * 2)];
}
std::uint8_t data_byte(const kit_volume& v, int n, int row, int k) {
    return v.igs[static_cast<std::size_t>(n * 128 + (row & 1) * 64 + (row >> 1) * 8 + k * 2 + 1)];
}

class DemoVolume : public ::testing::TestWithParam<int> {
protected:
    kit_volume volume;
    void SetUp() override {
        std::string error;
        ASSERT_EQ(make_content_volume(QUIL_CONTENT, GetParam(), volume, error), 0) << error;
    }
    // The index of the first text beginning with `prefix`, or -1.
    int find(const char* prefix) const {
        for (std::size_t i = 0; i < volume.texts.size(); ++i)
            if (volume.texts[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    }
};

// Collisions read the even rows of what lies around a sprite: a wall has no clear group of four pixels there,
// and lifts and platforms turn at a group of four colour-3 pixels (0xFF): the top rows of a floor (lift going
// down), row 2 at both ends (platforms) and row 14 at the left (lift going up, under a ceiling).
TEST_P(DemoVolume, WallsAreSolidWhereTheRulesLook) {
    const int walls[] = {1, 2, 3, 5, 7, 8, 102, 103, 104, 105, 106, 107, 108, 109};
    for (int n : walls) {
        SCOPED_TRACE(n);
        for (int row = 0; row < 16; row += 2)
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(mask_byte(volume, n, row, k), 0) << "row " << row << " byte " << k << " is opaque";
                EXPECT_NE(data_byte(volume, n, row, k), 0) << "row " << row << " byte " << k;
            }
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(data_byte(volume, n, 0, k), 0xFF) << "row 0 byte " << k;
            EXPECT_EQ(data_byte(volume, n, 2, k), 0xFF) << "row 2 byte " << k;
        }
        EXPECT_EQ(data_byte(volume, n, 14, 0), 0xFF);
    }
}

TEST_P(DemoVolume, TheExplorerPushesBouldersAndWalksIntoTheMessageStone) {
    // A boulder moves right when the byte left of it, on its fifth bank row, is 0x80, 0xE0 or 0xFF, and left
    // when the byte right of it is 0x0B, 0x02 or 0xFF: the explorer's front on pixel row 8, every frame.
    for (int n = 26; n <= 31; ++n) {
        SCOPED_TRACE(n);
        std::uint8_t front = data_byte(volume, n, 8, 3);
        EXPECT_TRUE(front == 0x80 || front == 0xE0 || front == 0xFF) << int(front);
    }
    for (int n = 32; n <= 37; ++n) {
        SCOPED_TRACE(n);
        std::uint8_t front = data_byte(volume, n, 8, 0);
        EXPECT_TRUE(front == 0x02 || front == 0x0B || front == 0xFF) << int(front);
    }
    for (int row = 0; row < 16; row += 2)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(data_byte(volume, 129, row, k), 0) << "row " << row;
    for (int row = 0; row < 16; ++row)
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(mask_byte(volume, 0, row, k), 0) << "the empty cell erases";
            EXPECT_EQ(data_byte(volume, 0, row, k), 0);
        }
}

TEST_P(DemoVolume, HoldsEveryTextTheScreensLookFor) {
    int n = GetParam();
    EXPECT_EQ(volume.texts.at(0).rfind("VOL. " + std::to_string(n) + ": ", 0), 0u) << volume.texts[0];
    int list = find("1)  ");
    ASSERT_GE(list, 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(volume.texts.at(static_cast<std::size_t>(list + k)).substr(0, 4), std::to_string(k + 1) + ")  ");
    int notice = find("*** SPECIAL NOTICE ***");
    ASSERT_GE(notice, 0);
    EXPECT_EQ(volume.texts[static_cast<std::size_t>(notice)], "*** SPECIAL NOTICE ***");
    int names = find("DEROR VOVEZ");
    ASSERT_GE(names, 0);
    EXPECT_EQ(volume.texts[static_cast<std::size_t>(names)], "DEROR VOVEZ");

    // Both screens are drawn over the level: each row is 40 wide so that none of it shows through.
    int deactivated = find(" YOU HAVE DEACTIVATED");
    int discovered = find(" YOU HAVE DISCOVERED");
    ASSERT_GE(deactivated, 0);
    ASSERT_GE(discovered, 0);
    int deactivated_rows = n == 4 ? 23 : 19;
    for (int i = 0; i < deactivated_rows; ++i)
        EXPECT_EQ(volume.texts.at(static_cast<std::size_t>(deactivated + i)).size(), 40u) << "row " << i + 2;
    int lines = 0, at = discovered;
    while (lines < 20) {
        const std::string& text = volume.texts.at(static_cast<std::size_t>(at++));
        EXPECT_EQ(text.size(), 40u) << text;
        if (text.find_first_not_of(' ') != std::string::npos) ++lines;
    }

    int closing = find(n == 4 ? "A SUCCESSFUL MISSION" : "YOUR JOURNEY CONTINUES");
    ASSERT_GE(closing, 0);
    EXPECT_GE(static_cast<int>(volume.texts.size()) - closing, n == 4 ? 19 : 18);
}

TEST_P(DemoVolume, FontsDrawEveryLetterAndDigitDistinctly) {
    const char characters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (std::size_t font_at : {kit_glyph_table_at, kit_second_font_at}) {
        SCOPED_TRACE(font_at);
        std::vector<std::string> seen;
        for (const char* c = characters; *c; ++c) {
            int at = kit_glyph_at(*c, font_at);
            ASSERT_GE(at, 0);
            std::string rows(reinterpret_cast<const char*>(volume.glyphs.data()) + at, 8);
            EXPECT_NE(rows, std::string(8, '\0')) << *c << " is blank";
            EXPECT_EQ(std::count(seen.begin(), seen.end(), rows), 0) << *c << " looks like another glyph";
            seen.push_back(rows);
        }
    }
}

TEST_P(DemoVolume, PicturesLeaveRoomForTheLabelAndHighlightOnlyTheItems) {
    ASSERT_EQ(volume.cf1.size(), kit_bitmap_length);
    for (int y = kit_label_top; y <= kit_label_bottom; ++y)
        for (int x = kit_label_left; x <= kit_label_right; ++x)
            ASSERT_EQ(kit_bitmap_colour(volume.cf1, x, y), 0) << x << ", " << y;
    // The chosen item's colour-2 pixels turn to colour 3: in the items' bands only the labels (rows 4-10 of
    // each 14-row band) may use colour 2.
    ASSERT_EQ(volume.cf2.size(), kit_bitmap_length);
    for (int y = kit_menu_first_row; y < kit_menu_first_row + kit_menu_items * kit_menu_item_rows; ++y) {
        int in_band = (y - kit_menu_first_row) % kit_menu_item_rows;
        if (in_band >= 4 && in_band <= 10) continue;
        for (int x = 0; x < 320; ++x) ASSERT_NE(kit_bitmap_colour(volume.cf2, x, y), 2) << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Volumes, DemoVolume, ::testing::Values(1, 2, 3, 4));

}  // namespace

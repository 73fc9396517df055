// kit_level_text_test.cpp -- character maps into tile codes
#include "volume_kit/kit_level_text.h"

#include <gtest/gtest.h>

namespace {

// Cells run row by row, 20 to a row and 12 rows, so row r, column c is cells[20 * r + c], both
// from 0.
TEST(KitLevelText, ReadsRowsByTheLegend) {
    std::uint8_t cells[240];
    std::string error;
    // The newline that opens the text is not a row, so '#' lands in cell 0. The later empty line
    // is one, which puts CFG at cell 60.
    ASSERT_EQ(kit_level_from_text("\n"
                                  "#@..x\n"
                                  "\n"
                                  "....................\n"
                                  "CFG.O1234M\n",
                                  cells, error),
              0)
        << error;
    EXPECT_EQ(cells[0], 1);
    EXPECT_EQ(cells[1], 101);
    EXPECT_EQ(cells[4], 100);
    EXPECT_EQ(cells[5], 0) << "a short row is filled with empty cells";
    EXPECT_EQ(cells[20], 0) << "an empty row is a row of empty cells";
    EXPECT_EQ(cells[60], 73);
    EXPECT_EQ(cells[64], 110);
    EXPECT_EQ(cells[65], 86);
    EXPECT_EQ(cells[69], 112);

    // Messages count rows from 1, and a text may also start without a newline.
    EXPECT_EQ(kit_level_from_text("#Z#\n", cells, error), -1);
    EXPECT_EQ(error, "no tile for 'Z' in row 1");
    EXPECT_EQ(kit_level_from_text("#####################\n", cells, error), -1);
    EXPECT_EQ(error, "row 1 is longer than 20 cells");
    std::string thirteen;
    // Thirteen rows are one too many; fewer than twelve are fine, as the four above show.
    for (int i = 0; i < 13; ++i) thirteen += "#\n";
    EXPECT_EQ(kit_level_from_text(thirteen.c_str(), cells, error), -1);
    EXPECT_EQ(error, "a level has 12 rows");
}

}  // namespace

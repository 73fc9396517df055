// content_levels_test.cpp -- a volume's levels file: the maps and terminal actions read, and each fault named by line
#include "volume_kit/content_levels.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_files.h"

namespace {

// One level block: its header and twelve rows, of which only the first holds cells (short rows are filled
// with empty cells, empty lines are empty rows).
std::string block(int number, int action, const std::string& first_row = "#@.x") {
    std::string text = "level " + std::to_string(number) + " terminal " + std::to_string(action) + "\n";
    text += first_row + "\n";
    for (int row = 1; row < 12; ++row) text += "\n";
    return text;
}

// Twenty blocks, level n with terminal action n % 5; `replace` swaps in a different block for one level.
std::string levels_text(int replaced = 0, const std::string& replacement = "") {
    std::string text;
    for (int n = 1; n <= 20; ++n) text += n == replaced ? replacement : block(n, n % 5);
    return text;
}

TEST(ContentLevels, ReadsTwentyMapsAndTheirTerminalActions) {
    temp_folder folder;
    std::string first = "; the first level\r\n"
                        "level 1 terminal 3\r\n"
                        "; a comment among the rows\r\n"
                        "#@%&+*ABDIJKQRYSadej\r\n"
                        "lpri()/\\uUNn^~_mqyzx\r\n";
    for (int row = 2; row < 12; ++row) first += "\r\n";
    write_text_file(folder / "levels.txt", levels_text(1, first + "\n; between blocks\n\n"));
    kit_volume volume;
    std::string error;
    ASSERT_EQ(read_content_levels(folder / "levels.txt", volume, error), 0) << error;

    const int row_one[] = {1, 101, 3, 5, 7, 8, 102, 103, 104, 105, 106, 107, 108, 109, 120, 121, 122, 123, 124, 125};
    const int row_two[] = {126, 127, 128, 129, 18, 17, 15, 16, 20, 21, 19, 11, 61, 64, 67, 116, 117, 118, 119, 100};
    for (int column = 0; column < 20; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(volume.levels[0][column], row_one[column]);
        EXPECT_EQ(volume.levels[0][20 + column], row_two[column]);
    }
    EXPECT_EQ(volume.level_action[0], 3);
    for (int level = 1; level < 20; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(volume.levels[level][1], 101);
        EXPECT_EQ(volume.levels[level][3], 100);
        EXPECT_EQ(volume.levels[level][239], 0);
        EXPECT_EQ(volume.level_action[level], (level + 1) % 5);
    }
}

// A maker tries one room alone: the file holds level 1 only and the other nineteen stay what the volume had.
TEST(ContentLevels, AFileOfFewerLevelsLeavesTheRestAsTheyWere) {
    temp_folder folder;
    write_text_file(folder / "levels.txt", block(1, 4, "#x@"));
    kit_volume volume;
    for (int level = 0; level < 20; ++level) volume.levels[level][7] = 3;
    std::string error;
    ASSERT_EQ(read_content_levels(folder / "levels.txt", volume, error), 0) << error;
    EXPECT_EQ(volume.levels[0][2], 101);
    EXPECT_EQ(volume.levels[0][7], 0);
    EXPECT_EQ(volume.level_action[0], 4);
    for (int level = 1; level < 20; ++level) EXPECT_EQ(volume.levels[level][7], 3) << level;
}

// One pass names every mistake, each on its own line, and a block whose heading cannot be read is passed over
// rather than read as headings.
TEST(ContentLevels, NamesEveryMistakeInOnePass) {
    temp_folder folder;
    std::string path = folder / "levels.txt";
    write_text_file(path, "level one terminal 0\n#@x\n" + std::string(11, '\n') +  // lines 1-13
                              "level 1 terminal 300\n#@Zx\n#.......................\n" +
                              std::string(10, '\n') +                             // lines 14-26
                              "level 2 terminal 0\n#x\n" + std::string(11, '\n'));  // line 27 on
    kit_volume volume;
    std::string error;
    EXPECT_EQ(read_content_levels(path, volume, error), -1);
    EXPECT_EQ(error, path + ":1: expected \"level N terminal A\"\n" +
                         path + ":14: the terminal action is 0-255\n" +
                         path + ":15: no tile for 'Z'\n" +
                         path + ":16: a map row is longer than 20 cells\n" +
                         path + ":27: level 2 has no start (@)");
}

TEST(ContentLevels, NamesTheFileAndLineOfEachFault) {
    temp_folder folder;
    std::string path = folder / "levels.txt";
    struct row {
        std::string text;
        std::string error;
    } rows[] = {
        {"; nothing but a comment\nlevels 1\n", path + ":2: expected \"level N terminal A\""},
        {"level 1 terminal 2 at once\n", path + ":1: expected \"level N terminal A\""},
        {levels_text(2, block(3, 0)), path + ":14: expected level 2"},
        {levels_text(2, block(2, 256)), path + ":14: the terminal action is 0-255"},
        {levels_text(2, block(2, 0, "#@Zx")), path + ":15: no tile for 'Z'"},
        {levels_text(2, block(2, 0, "#@.;")), path + ":15: no tile for ';'"},
        {levels_text(2, block(2, 0, "#@...................")), path + ":15: a map row is longer than 20 cells"},
        {levels_text(20, "level 20 terminal 0\n#@x\n\n"), path + ":250: level 20 has fewer than 12 rows"},
        {"level 1 terminal 0\n#@.\n" + std::string(11, '\n'), path + ":1: level 1 has no exit (x)"},
        {"level 1 terminal 0\n#..x\n" + std::string(11, '\n'), path + ":1: level 1 has no start (@)"},
        {"level 1 terminal 0\n@@.x\n" + std::string(11, '\n'), path + ":1: level 1 has 2 starts (@); a level has one"},
        {"; nothing\n", path + ": no level: a levels file holds \"level 1 terminal A\" and its map first"},
        {levels_text() + "\n" + block(21, 0), path + ":262: a volume has 20 levels"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.error);
        write_text_file(path, r.text);
        kit_volume volume;
        std::string error;
        EXPECT_EQ(read_content_levels(path, volume, error), -1);
        EXPECT_EQ(first_line(error), r.error);
    }
    kit_volume volume;
    std::string error;
    EXPECT_EQ(read_content_levels(folder / "missing.txt", volume, error), -1);
    EXPECT_EQ(error, "can't read " + folder / "missing.txt");
}

}  // namespace

// whole_file_test.cpp -- small files replaced in one piece
#include "volume/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_files.h"

namespace {

TEST(WholeFile, ReplacesTheOldFileOrLeavesItAlone) {
    temp_folder folder;
    std::string path = folder / "QUIL1.SV2";
    write_text_file(path, "an older and longer saved game\n");
    EXPECT_TRUE(write_whole_file(path.c_str(), "12340\r\n", 7));
    EXPECT_EQ(read_text_file(path), "12340\r\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // A folder where the file should be: the rename fails, the folder stays, no temporary file is left.
    std::string blocked = folder / "QUIL1.HS";
    std::filesystem::create_directory(blocked);
    write_text_file(blocked + "/keep", "x");
    EXPECT_FALSE(write_whole_file(blocked.c_str(), "data", 4));
    EXPECT_EQ(read_text_file(blocked + "/keep"), "x");
    EXPECT_FALSE(std::filesystem::exists(blocked + ".tmp"));

    EXPECT_FALSE(write_whole_file((folder / "missing/QUIL1.SV1").c_str(), "ab", 2));
    EXPECT_FALSE(write_whole_file("", "ab", 2));
}

}  // namespace

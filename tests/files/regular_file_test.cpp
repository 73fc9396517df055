// regular_file_test.cpp -- files opened for reading only when regular and short enough
#include "files/regular_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include "support/test_files.h"

namespace {

TEST(RegularFile, OpensOnlyRegularFilesUpToTheirLimitAndNeverWaits) {
    temp_folder folder;
    write_text_file(folder / "QUIL1.HS", "12345");
    ASSERT_EQ(mkfifo((folder / "QUIL1.KBD").c_str(), 0644), 0);
    const struct {
        std::string path;
        std::uint64_t limit;
        int error;   // 0: opens
    } rows[] = {
        {folder / "QUIL1.HS", 5, 0},
        {folder / "QUIL1.HS", any_length, 0},
        {folder / "QUIL1.HS", 4, EFBIG},
        {folder.path, any_length, EINVAL},            // a folder
        {folder / "QUIL1.KBD", any_length, EINVAL},   // a FIFO without a writer: the open would wait for ever
        {folder / "QUIL1.SV1", any_length, ENOENT},
        {"", any_length, ENOENT},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path + ", limit " + std::to_string(r.limit));
        errno = 0;
        std::FILE* file = open_regular_file(r.path.c_str(), r.limit);
        EXPECT_EQ(file != nullptr, r.error == 0);
        if (file) {
            char bytes[8] = {};
            EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file), 5u);
            EXPECT_STREQ(bytes, "12345");
            std::fclose(file);
        } else {
            EXPECT_EQ(errno, r.error);
        }
    }
    // The presence of a file is asked the same way: a FIFO is there, and asking does not wait either.
    EXPECT_TRUE(file_opens((folder / "QUIL1.KBD").c_str()));
    EXPECT_TRUE(file_opens((folder / "QUIL1.HS").c_str()));
    EXPECT_FALSE(file_opens((folder / "QUIL1.SV1").c_str()));
    EXPECT_FALSE(file_opens(""));
}

}  // namespace

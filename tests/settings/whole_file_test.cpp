// whole_file_test.cpp -- small files replaced in one piece, alone or several together
#include "settings/whole_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/test_files.h"

namespace {

constexpr std::size_t error_capacity = 1200;

TEST(WholeFile, ReplacesTheOldFileOrLeavesItAlone) {
    temp_folder folder;
    char error[error_capacity];
    std::string path = folder / "QUIL1.SV2";
    write_text_file(path, "an older and longer saved game\n");
    EXPECT_EQ(write_whole_file(path.c_str(), "12340\r\n", 7, error, sizeof error), 0);
    EXPECT_EQ(read_text_file(path), "12340\r\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // A folder where the file should be: nothing is written, the folder stays, no temporary file is left.
    std::string blocked = folder / "QUIL1.HS";
    std::filesystem::create_directory(blocked);
    write_text_file(blocked + "/keep", "x");
    EXPECT_EQ(write_whole_file(blocked.c_str(), "data", 4, error, sizeof error), -1);
    EXPECT_EQ(error, "can't write " + blocked);
    EXPECT_EQ(read_text_file(blocked + "/keep"), "x");
    EXPECT_FALSE(std::filesystem::exists(blocked + ".tmp"));

    std::string missing = folder / "missing/QUIL1.SV1";
    EXPECT_EQ(write_whole_file(missing.c_str(), "ab", 2, error, sizeof error), -1);
    EXPECT_EQ(error, "can't write " + missing + ".tmp");
    EXPECT_EQ(write_whole_file("", "ab", 2, error, sizeof error), -1);
}

TEST(WholeFile, AStaleTemporaryFileFromAKilledRunIsReplacedNotKept) {
    temp_folder folder;
    char error[error_capacity];
    std::string path = folder / "QUIL1.HS";
    write_text_file(path, "1OLD\r\n");
    // Longer than the new content, and read-only: a temporary file written over in place would keep its tail.
    write_text_file(path + ".tmp", "a half-written table from a run that was killed, longer than the new one");
    chmod((path + ".tmp").c_str(), 0444);
    EXPECT_EQ(write_whole_file(path.c_str(), "2NEW\r\n", 6, error, sizeof error), 0) << error;
    EXPECT_EQ(read_text_file(path), "2NEW\r\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(WholeFile, TheNewFileKeepsTheOldOnesMode) {
    temp_folder folder;
    char error[error_capacity];
    std::string path = folder / "quil.ini";
    write_text_file(path, "[display]\n");
    chmod(path.c_str(), 0600);
    ASSERT_EQ(write_whole_file(path.c_str(), "[game]\n", 7, error, sizeof error), 0) << error;
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(WholeFile, SeveralFilesAreAllReplacedOrNoneIs) {
    temp_folder folder;
    char error[error_capacity];
    std::string sv1 = folder / "QUIL1.SV1";
    std::string sv2 = folder / "QUIL1.SV2";
    write_text_file(sv1, "old1");
    write_text_file(sv2, "old2");
    const whole_file both[2] = {{sv1.c_str(), "new1", 4}, {sv2.c_str(), "new2", 4}};
    EXPECT_EQ(write_whole_files(both, 2, error, sizeof error), 0) << error;
    EXPECT_EQ(read_text_file(sv1), "new1");
    EXPECT_EQ(read_text_file(sv2), "new2");

    // The second file cannot be replaced (a folder holds its name): the first is not replaced either.
    std::filesystem::remove(sv2);
    std::filesystem::create_directory(sv2);
    const whole_file again[2] = {{sv1.c_str(), "newer1", 6}, {sv2.c_str(), "newer2", 6}};
    EXPECT_EQ(write_whole_files(again, 2, error, sizeof error), -1);
    EXPECT_EQ(error, "can't write " + sv2);
    EXPECT_EQ(read_text_file(sv1), "new1");

    // The second temporary file cannot be made: the first one is taken away again and nothing is replaced.
    std::filesystem::remove(sv2);
    write_text_file(sv2, "new2");
    std::filesystem::create_directory(sv2 + ".tmp");
    EXPECT_EQ(write_whole_files(again, 2, error, sizeof error), -1);
    EXPECT_EQ(error, "can't write " + sv2 + ".tmp");
    EXPECT_EQ(read_text_file(sv1), "new1");
    EXPECT_EQ(read_text_file(sv2), "new2");
    EXPECT_FALSE(std::filesystem::exists(sv1 + ".tmp"));
}

// A writer killed between the renames of a set: the set was decided (its intent file is there) when every new
// file was whole, so the next reader finishes the renames; without the intent file the temporaries are not yet
// a set and the old files stay. The next write of the set finishes a decided set before writing its own.
TEST(WholeFile, ASetKilledAfterItWasDecidedIsFinishedByItsNextReaderOrWriter) {
    struct row {
        bool decided;
        bool first_renamed;  // the kill fell after the first rename
        const char* sv1;
        const char* sv2;
        const char* why;
    } rows[] = {
        {true, true, "new1", "new2", "decided, one renamed: the other follows"},
        {true, false, "new1", "new2", "decided, none renamed yet: both go in place"},
        {false, false, "old1", "old2", "not decided: the old pair stays"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        temp_folder folder;
        std::string sv1 = folder / "QUIL1.SV1";
        std::string sv2 = folder / "QUIL1.SV2";
        write_text_file(sv1, r.first_renamed ? "new1" : "old1");
        if (!r.first_renamed) write_text_file(sv1 + ".tmp", "new1");
        write_text_file(sv2, "old2");
        write_text_file(sv2 + ".tmp", "new2");
        if (r.decided) write_text_file(sv1 + ".set", sv1 + "\n" + sv2 + "\n");
        const char* const pair[2] = {sv1.c_str(), sv2.c_str()};
        complete_whole_files(pair, 2);
        EXPECT_EQ(read_text_file(sv1), r.sv1);
        EXPECT_EQ(read_text_file(sv2), r.sv2);
        EXPECT_FALSE(std::filesystem::exists(sv1 + ".set"));
    }

    temp_folder folder;
    std::string sv1 = folder / "QUIL1.SV1";
    std::string sv2 = folder / "QUIL1.SV2";
    write_text_file(sv1, "new1");
    write_text_file(sv2, "old2");
    write_text_file(sv2 + ".tmp", "new2");
    write_text_file(sv1 + ".set", "");
    // The next save fails on its first file (a folder holds its temporary's name), after the decided set went in.
    std::filesystem::create_directory(sv1 + ".tmp");
    const whole_file both[2] = {{sv1.c_str(), "newer1", 6}, {sv2.c_str(), "newer2", 6}};
    char error[error_capacity];
    EXPECT_EQ(write_whole_files(both, 2, error, sizeof error), -1);
    EXPECT_EQ(read_text_file(sv2), "new2");
    EXPECT_FALSE(std::filesystem::exists(sv1 + ".set"));
}

TEST(WholeFile, AFileMadeReadOnlyIsNotReplaced) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write any file (the tests run as root)";
    temp_folder folder;
    char error[error_capacity];
    std::string sv1 = folder / "QUIL1.SV1";
    std::string sv2 = folder / "QUIL1.SV2";
    write_text_file(sv1, "old1");
    write_text_file(sv2, "old2");
    chmod(sv2.c_str(), 0444);
    const whole_file both[2] = {{sv1.c_str(), "new1", 4}, {sv2.c_str(), "new2", 4}};
    EXPECT_EQ(write_whole_files(both, 2, error, sizeof error), -1);
    EXPECT_EQ(error, "can't write " + sv2);
    EXPECT_EQ(read_text_file(sv1), "old1");
    EXPECT_EQ(read_text_file(sv2), "old2");
    EXPECT_FALSE(std::filesystem::exists(sv1 + ".tmp"));
}

}  // namespace

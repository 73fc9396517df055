// search_folders_test.cpp -- finding volume files here, in the program's folder, its game/ folder and where installed
#include "startup/search_folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_files.h"

namespace {

// Runs the test from a folder of its own, with the program's folder somewhere else.
struct search_fixture : testing::Test {
    temp_folder here;
    temp_folder program;
    std::filesystem::path previous = std::filesystem::current_path();

    void SetUp() override {
        std::filesystem::current_path(here.path);
        setenv("APPIMAGE", (program / "quil.AppImage").c_str(), 1);
        std::filesystem::create_directory(program / "game");
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        unsetenv("APPIMAGE");
    }
    std::string found(const char* name) {
        char path[found_path_capacity] = "";
        return find_volume_file(name, path) ? path : "(none)";
    }
};

TEST_F(search_fixture, ListsItsThreeFolders) {
    search_folder_list list = search_folders();
    ASSERT_EQ(list.count, 3);
    EXPECT_STREQ(list.folders[0], "");
    EXPECT_EQ(list.folders[1], program.path);
    EXPECT_EQ(list.folders[2], program.path + "game/");

    char report[not_found_report_capacity];
    format_not_found_report(report, sizeof report);
    EXPECT_EQ(std::string(report),
              "Catacombs of Quil needs the game's files: QUIL1.EXE, QUIL1.IGS, QUIL1.CF1 and QUIL1.CF2 (and the "
              "same for volumes 2 to 4), from durizuda.zip, in one of these folders:\n\nthe current folder\n" +
                  program.path + "\n" + program.path + "game/\n" +
                  "\nOr name one on the command line: quil path/to/QUIL1.EXE");
    char small[200];
    format_not_found_report(small, sizeof small);
    EXPECT_EQ(std::string(small).find("Or name one"), std::string::npos) << "the closing line only while room remains";
}

TEST_F(search_fixture, TriesEachFolderInTurn) {
    EXPECT_EQ(found("QUIL2.EXE"), "(none)");
    write_text_file(program / "game/QUIL2.EXE", "x");
    EXPECT_EQ(found("QUIL2.EXE"), program.path + "game/QUIL2.EXE");
    write_text_file(program / "QUIL2.EXE", "x");
    EXPECT_EQ(found("QUIL2.EXE"), program.path + "QUIL2.EXE");
    write_text_file(here / "QUIL2.EXE", "x");
    EXPECT_EQ(found("QUIL2.EXE"), "QUIL2.EXE");

    // A name with a folder part is looked for below each search folder.
    std::filesystem::create_directories(program / "game/sub");
    write_text_file(program / "game/sub/QUIL3.EXE", "x");
    EXPECT_EQ(found("sub/QUIL3.EXE"), program.path + "game/sub/QUIL3.EXE");
}

TEST_F(search_fixture, RootedAndDriveNamesAreTriedOnlyAsGiven) {
    // C:QUIL2.EXE is tried once, as C:/QUIL2.EXE, and in no search folder.
    write_text_file(program / "C:QUIL2.EXE", "x");
    EXPECT_EQ(found("C:QUIL2.EXE"), "(none)");
    std::filesystem::create_directory(here / "C:");
    write_text_file(here / "C:/QUIL2.EXE", "x");
    EXPECT_EQ(found("C:QUIL2.EXE"), "C:/QUIL2.EXE");

    std::string rooted = program / "QUIL4.EXE";
    write_text_file(rooted, "x");
    EXPECT_EQ(found(rooted.c_str()), rooted);
    EXPECT_EQ(found("/QUIL4.EXE"), "(none)");
}

TEST_F(search_fixture, FallsBackToTheProgramsOwnFolder) {
    setenv("APPIMAGE", "no-slash-here", 1);  // not a path: the platform's base path of the program is used
    search_folder_list list = search_folders();
    ASSERT_EQ(list.count, 3);
    std::string own = std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
    EXPECT_EQ(list.folders[1], own);
    EXPECT_EQ(list.folders[2], own + "game/");
}

// Installed as <prefix>/games/quil, the program finds the demo volumes in <prefix>/share/games/quil/, after its
// own folders, and names that folder in the not-found report only when it is there.
TEST_F(search_fixture, FindsTheVolumesInstalledWithIt) {
    std::string games = program / "usr/games/";
    std::string installed = program / "usr/share/games/quil/";
    setenv("APPIMAGE", (games + "quil.AppImage").c_str(), 1);
    EXPECT_EQ(search_folders().count, 3);
    EXPECT_EQ(found("QUIL2.EXE"), "(none)");

    std::filesystem::create_directories(installed);
    std::filesystem::create_directories(games + "game");
    write_text_file(installed + "QUIL2.EXE", "x");
    search_folder_list list = search_folders();
    ASSERT_EQ(list.count, 4);
    EXPECT_EQ(list.folders[3], installed);
    EXPECT_EQ(found("QUIL2.EXE"), installed + "QUIL2.EXE");
    char report[not_found_report_capacity];
    format_not_found_report(report, sizeof report);
    EXPECT_NE(std::string(report).find(games + "game/\n" + installed + "\n\nOr name one"), std::string::npos)
        << report;

    write_text_file(games + "game/QUIL2.EXE", "x");
    EXPECT_EQ(found("QUIL2.EXE"), games + "game/QUIL2.EXE") << "the program's own folders come first";

    // A program in / has no folder above it: nothing is looked for relative to the current folder instead.
    std::filesystem::create_directories(here / "share/games/quil");
    setenv("APPIMAGE", "/quil.AppImage", 1);
    EXPECT_EQ(search_folders().count, 3);
}

}  // namespace

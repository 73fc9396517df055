// volume_run_test.cpp -- runs of the built program on kit volumes: finding, loading, and reporting what fails
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_files.h"
#include "volume_kit/broken_volumes.h"
#include "volume_kit/volume_kit.h"

namespace {

void write_volume(int number, const std::string& folder) {
    std::string error;
    ASSERT_EQ(write_kit_volume(make_kit_volume(number), folder, error), 0) << error;
}

TEST(VolumeRun, HeadlessRunLoadsItsVolumeThenReportsWhatFails) {
    temp_folder folder;
    write_volume(1, folder.path);
    struct row {
        std::vector<std::string> arguments;
        std::string out;
        std::string err;
        int exit_code;
    } rows[] = {
        // "rrj" counts no frame: the summary shows where the first level starts.
        {{"QUIL1.EXE", "--script", "rrj"}, "frames 0: level 1, x 4, y 80, shots 5, score 0, deaths 0\n", "", 0},
        {{"--show", "story", "--level", "3"}, "wrote story-1.png\nwrote story-2.png\n", "", 0},
        {{"--show", "credits"}, "", "quil: --show: no screen called credits\n", 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.arguments[1]);
        program_run run = run_quil(r.arguments, folder.path);
        EXPECT_EQ(run.exit_code, r.exit_code);
        EXPECT_EQ(run.err, r.err);
        EXPECT_EQ(run.out, r.out);
    }
}

TEST(VolumeRun, EveryLoadFailureEndsWithItsMessage) {
    for (int i = 0; i < broken_case_count; ++i) {
        const broken_case& c = broken_cases[i];
        SCOPED_TRACE(c.name);
        temp_folder folder;
        std::string error;
        ASSERT_EQ(write_broken_volume(c.kind, folder.path + "vol/", 2, error), 0) << error;
        std::string path = c.error_file[0] ? "vol/" + kit_file_name(2, c.error_file) : "";
        char text[300];
        std::snprintf(text, sizeof text, c.error_format, path.c_str());
        program_run run = run_quil({"vol/QUIL2.EXE", "--screenshot", "out.png"}, folder.path);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.err, "quil: " + std::string(text) + "\n");
    }
}

TEST(VolumeRun, LooksInTheProgramsFoldersAndReportsWhatItCannotLoad) {
    temp_folder here;
    temp_folder program;
    std::vector<std::string> environment = {"APPIMAGE=" + program.path + "quil.AppImage"};

    // Nothing anywhere: the name as given fails to load.
    program_run run = run_quil({"--screenshot", "out.png"}, here.path, environment);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "quil: can't read QUIL1.EXE\n");

    // In the program's game/ folder it is found.
    write_volume(1, program.path + "game/");
    run = run_quil({"--screenshot", "out.png"}, here.path, environment);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(here / "out.png"));

    // A damaged file in the current folder is found first and reported.
    write_text_file(here / "QUIL1.EXE", "MZ but far too short");
    run = run_quil({"--screenshot", "out.png"}, here.path, environment);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "quil: QUIL1.EXE is not a DOS executable\n");
}

// The windowed runs that find a volume wait for the player: tests/window plays them under an X server.
TEST(VolumeRun, WindowedRunSaysWhereToPutTheVolumesOrWhatItCannotRead) {
    temp_folder here;
    program_run run = run_quil({}, here.path);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err,
              "quil: Catacombs of Quil needs the game's files: QUIL1.EXE, QUIL1.IGS, QUIL1.CF1 and QUIL1.CF2 (and the "
              "same for volumes 2 to 4), from durizuda.zip, in one of these folders:\n\nthe current folder\n" +
                  here.path + "\n" + here.path + "game/\n\nOr name one on the command line: quil path/to/QUIL1.EXE\n");

    write_volume(3, here.path + "game/");
    run = run_quil({"QUIL4.EXE"}, here.path);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "quil: can't read QUIL4.EXE\n");
}

}  // namespace

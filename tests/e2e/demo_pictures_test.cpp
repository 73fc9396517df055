// demo_pictures_test.cpp -- the demo volumes' main menu as the program shows it, against its reference pictures
#include <gtest/gtest.h>

#include <string>

#include "support/test_files.h"

namespace {

// The menu of each demo volume, its fourth item rebuilt by the game from pieces of the picture: it must read
// OPTIONS, and CONTROLS keep its ornaments, exactly as in the reference pictures (looked at when they were made).
TEST(DemoPictures, EachVolumesMainMenuLooksAsItsReference) {
    temp_folder folder;
    program_run made = run_program(QUIL_MKVOLUME, {"--content", QUIL_CONTENT, "."}, folder.path);
    ASSERT_EQ(made.exit_code, 0) << made.err;
    for (int volume = 1; volume <= 4; ++volume) {
        SCOPED_TRACE("volume " + std::to_string(volume));
        const std::string exe = "QUIL" + std::to_string(volume) + ".EXE";
        program_run run = run_quil({exe, "--show", "menu", "--set", "display.crt=off", "--screenshot", "menu.png"},
                                   folder.path);
        ASSERT_EQ(run.exit_code, 0) << run.err;
        expect_reference_picture(folder / "menu-1.png", "menu-" + std::to_string(volume) + ".png");
    }
}

}  // namespace

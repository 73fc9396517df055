// screenshots_test.cpp -- the screen as a 640x400 PNG with and without the CRT look, and the "wait" shots
#include "host/screenshots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/crt_look.h"
#include "host/png_check.h"
#include "picture/cga_screen.h"
#include "picture/monitor_looks.h"
#include "settings/settings.h"
#include "support/test_files.h"

namespace {

// A temporary folder as the current folder, a patterned screen shown through palette 1 bright on a blue
// background; everything put back afterwards.
class Screenshots : public ::testing::Test {
protected:
    temp_folder folder;
    // Taken while the fixture is constructed, before SetUp changes the current folder, so it still
    // names the folder to go back to.
    std::filesystem::path previous_folder = std::filesystem::current_path();

    void SetUp() override {
        // The pictures are written under relative names; this makes them land in the temporary
        // folder, where the tests look for them as folder / name.
        std::filesystem::current_path(folder.path);
        // Byte 0 is 0, so the first pixel has the background colour the tests look for. The shift
        // keeps the pattern from repeating every 256 bytes: byte 256 is 3328 + 2, cut to 2.
        for (int i = 0; i < cga_bytes; ++i) cga_screen[i] = static_cast<std::uint8_t>(i * 13 + (i >> 7));
        cga_palette_state = {};
        cga_palette_state.number = 1;
        cga_palette_state.bright = 1;
        cga_palette_state.background_colour = 1;
    }
    void TearDown() override {
        std::filesystem::current_path(previous_folder);
        set_wait_shot_base(nullptr);
        std::memset(cga_screen, 0, sizeof cga_screen);
        cga_palette_state = {};
        active_settings = {};
    }

    // The screen through the current palette, 320x200.
    static std::vector<std::uint32_t> screen_pixels() {
        std::vector<std::uint32_t> pixels(screen_width * screen_height);
        screen_to_rgb(cga_screen, pixels.data(), screen_width, current_palette());
        return pixels;
    }
};

// A monochrome monitor look is in the pictures the program writes, as in the window.
TEST_F(Screenshots, TheMonitorLookIsInThePicture) {
    active_settings.crt = 0;
    active_settings.monitor = monitor_amber;
    std::vector<std::uint32_t> screen(screen_width * screen_height);
    screen_to_rgb(cga_screen, screen.data(), screen_width, through_monitor(current_palette(), monitor_amber));
    ASSERT_EQ(screen[0], 0xFF130D00u) << "the blue background in amber";
    std::vector<std::uint32_t> expected;
    // Both coordinates are halved by integer division: output pixel (5, 3) takes screen[1 * 320 +
    // 2], so each CGA pixel fills a 2x2 block.
    for (int y = 0; y < doubled_height; ++y)
        for (int x = 0; x < doubled_width; ++x) expected.push_back(screen[(y / 2) * screen_width + x / 2]);
    ASSERT_EQ(write_screen_png("amber.png"), 0);
    EXPECT_EQ(decode_png_with_python(folder / "amber.png", expected), good_png_line(640, 400, 12));
}

TEST_F(Screenshots, WithoutTheCrtLookEachPixelIsDoubled) {
    active_settings.crt = 0;
    std::vector<std::uint32_t> screen = screen_pixels();
    ASSERT_EQ(screen[0], 0xFF0000AAu);  // the blue background shows the current palette is used
    std::vector<std::uint32_t> expected;
    for (int y = 0; y < doubled_height; ++y)
        for (int x = 0; x < doubled_width; ++x) expected.push_back(screen[(y / 2) * screen_width + x / 2]);
    ASSERT_EQ(write_screen_png("plain.png"), 0);
    EXPECT_EQ(decode_png_with_python(folder / "plain.png", expected), good_png_line(640, 400, 12));
}

TEST_F(Screenshots, WithTheCrtLookTheFileHoldsTheCrtPicture) {
    active_settings.crt = 1;
    std::vector<std::uint32_t> screen = screen_pixels();
    // crt_picture fills this through a bare pointer, so it must have its full 640x400 size
    // beforehand.
    std::vector<std::uint32_t> expected(doubled_width * doubled_height);
    crt_picture(screen.data(), expected.data());
    ASSERT_EQ(write_screen_png("crt.png"), 0);
    EXPECT_EQ(decode_png_with_python(folder / "crt.png", expected), good_png_line(640, 400, 12));
}

// Each new base starts the numbers at 1 again, and with none set the name begins with wait. The
// base is kept as given, folders included, in the printed name.
TEST_F(Screenshots, WaitShotsAreNumberedAfterTheirBaseAndAnnounced) {
    active_settings.crt = 0;
    struct row {
        const char* base;  // null: none set
        const char* names[2];
    } rows[] = {
        {"title", {"title-1.png", "title-2.png"}},
        {nullptr, {"wait-1.png", "wait-2.png"}},
        {"sub/../menu", {"sub/../menu-1.png", "sub/../menu-2.png"}},
    };
    // On POSIX systems sub/../menu-1.png is looked up by way of sub, so that folder must exist.
    std::filesystem::create_directory(folder / "sub");
    for (const row& r : rows) {
        SCOPED_TRACE(r.base ? r.base : "(none)");
        set_wait_shot_base(r.base);
        for (const char* name : r.names) {
            testing::internal::CaptureStdout();
            take_wait_shot();
            EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("wrote ") + name + "\n");
            // Each row has a filter byte and 640 x 3 colour bytes: 400 x 1921 = 768400. Stored in
            // 12 blocks of at most 65535 bytes with 5 bytes of header each, plus 6 for zlib and 57
            // for the PNG signature and chunks, that makes 768523.
            EXPECT_EQ(std::filesystem::file_size(folder / name), 768523u);
        }
    }
}

// The folder missing does not exist, so writing fails: the caller gets -1, and a wait shot leaves
// out its line instead of announcing a file that is not there.
TEST_F(Screenshots, AShotThatCannotBeWrittenIsSilent) {
    for (int crt : {0, 1}) {
        SCOPED_TRACE(crt);
        active_settings.crt = crt;
        EXPECT_EQ(write_screen_png("missing/shot.png"), -1);
        set_wait_shot_base("missing/title");
        testing::internal::CaptureStdout();
        take_wait_shot();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

}  // namespace

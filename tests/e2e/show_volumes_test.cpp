// show_volumes_test.cpp -- the built program's --show volumes: the volume menu's picture left by its key wait
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/volume_menu.h"
#include "host/png_check.h"
#include "host/pump.h"
#include "input/key_queue.h"
#include "picture/cga_screen.h"
#include "picture/text.h"
#include "support/test_files.h"
#include "volume/volume_image.h"
#include "volume_kit/volume_kit.h"

namespace {

// A window closed at once: the menu draws itself and gives way.
void close_at_once() { request_quit(); }
present_outcome present_nothing() { return present_outcome::still; }
const window_pump closing_window = {close_at_once, present_nothing};

// The menu of the volume in `folder` with all four volumes present and the first preselected, as this process
// draws it, doubled to 640x400 through its palette.
std::vector<std::uint32_t> expected_menu_picture(const std::string& folder) {
    static volume_image volume;
    char text[load_error_capacity];
    EXPECT_EQ(load_volume_image(volume, (folder + "QUIL1.EXE").c_str(), text, sizeof text), 0) << text;
    const bool all[volume_menu_volumes] = {true, true, true, true};
    reset_pump();
    clear_key_queue();
    plug_window(&closing_window);
    EXPECT_EQ(volume_menu(volume, all, 1), 0);
    reset_pump();
    std::vector<std::uint32_t> screen(320 * 200), doubled(640 * 400);
    screen_to_rgb(cga_screen, screen.data(), 320, current_palette());
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) doubled[y * 640 + x] = screen[(y / 2) * 320 + x / 2];
    forget_volume_font();
    free_volume_image(volume);
    return doubled;
}

TEST(ShowVolumes, WritesTheMenusPictureAtItsKeyWait) {
    temp_folder folder;
    std::string error;
    ASSERT_EQ(write_kit_volume(make_kit_volume(1), folder.path, error), 0) << error;
    const std::vector<std::uint32_t> menu = expected_menu_picture(folder.path);
    struct row {
        std::vector<std::string> arguments;
        const char* base;
    } rows[] = {
        {{"--show", "volumes"}, "volumes"},
        {{"--show", "volumes", "--screenshot", "menu.png"}, "menu"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.base);
        program_run run = run_quil(r.arguments, folder.path);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::string base = r.base;
        EXPECT_EQ(run.out, "wrote " + base + "-1.png\n") << "one key wait: Esc answers it and the menu quits";
        ASSERT_TRUE(std::filesystem::exists(folder / (base + "-1.png")));
        EXPECT_EQ(decode_png_with_python(folder / (base + "-1.png"), menu), good_png_line(640, 400, 12));
        EXPECT_FALSE(std::filesystem::exists(folder / (base + ".png"))) << "no final screenshot for --show";
    }
}

}  // namespace

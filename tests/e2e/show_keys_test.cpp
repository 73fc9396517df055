// show_keys_test.cpp -- the built program's --show keys: the Controls screen's picture left by its first wait
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/controls_screen.h"
#include "host/png_check.h"
#include "host/pump.h"
#include "input/bindings.h"
#include "input/capture_queue.h"
#include "input/keyboard_layout.h"
#include "picture/cga_screen.h"
#include "picture/text.h"
#include "settings/ini_rewrite.h"
#include "support/test_files.h"
#include "volume/volume_image.h"
#include "volume_kit/volume_kit.h"

namespace {

// A window closed at once: the screen draws itself and gives way.
void close_at_once() { request_quit(); }
present_outcome present_nothing() { return present_outcome::still; }
const window_pump closing_window = {close_at_once, present_nothing};

// The Controls screen of the volume in `folder` with the default bindings and the volume's keyboard layout, as
// this process draws it, doubled to 640x400 through its palette.
std::vector<std::uint32_t> expected_controls_picture(const std::string& folder) {
    static volume_image volume;
    char text[load_error_capacity];
    EXPECT_EQ(load_volume_image(volume, (folder + "QUIL1.EXE").c_str(), text, sizeof text), 0) << text;
    reset_bindings();
    apply_keyboard_layout(volume);
    set_ini_path("");  // nothing of this process is written
    reset_pump();
    reset_capture_queue();
    plug_window(&closing_window);
    EXPECT_EQ(controls_screen(volume), 0);
    plug_window(nullptr);
    reset_pump();
    std::vector<std::uint32_t> screen(320 * 200), doubled(640 * 400);
    screen_to_rgb(cga_screen, screen.data(), 320, current_palette());
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) doubled[y * 640 + x] = screen[(y / 2) * 320 + x / 2];
    forget_volume_font();
    free_volume_image(volume);
    reset_bindings();
    return doubled;
}

TEST(ShowKeys, WritesTheScreensPictureAtItsWaitAndStoresTheBindingsInTheNamedFile) {
    temp_folder folder;
    kit_volume kit = make_kit_volume(1);
    kit.kbd = {'A'};  // the layout file moves jump to right Shift and fire to Space: the table shows it
    std::string error;
    ASSERT_EQ(write_kit_volume(kit, folder.path, error), 0) << error;
    const std::vector<std::uint32_t> controls = expected_controls_picture(folder.path);
    write_text_file(folder / "mine.ini", "; mine\n[display]\ncrt = off\n");
    struct row {
        std::vector<std::string> arguments;
        const char* base;
        bool stores;  // a settings file was named: the screen writes its bindings into it
    } rows[] = {
        {{"--show", "keys"}, "keys", false},
        {{"--show", "keys", "--screenshot", "controls.png"}, "controls", false},
        {{"--show", "keys", "--config", "mine.ini"}, "keys", true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.base);
        program_run run = run_quil(r.arguments, folder.path);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::string base = r.base;
        EXPECT_EQ(run.out, "wrote " + base + "-1.png\n") << "one wait: Esc answers it and the screen is left";
        ASSERT_TRUE(std::filesystem::exists(folder / (base + "-1.png")));
        EXPECT_EQ(decode_png_with_python(folder / (base + "-1.png"), controls), good_png_line(640, 400, 12));
        EXPECT_FALSE(std::filesystem::exists(folder / (base + ".png"))) << "no final screenshot for --show";
        EXPECT_FALSE(std::filesystem::exists(folder / "quil.ini")) << "a headless run has no settings file of its own";
    }
    const std::string stored = read_text_file(folder / "mine.ini");
    EXPECT_EQ(stored.find("; mine\n[display]\ncrt = off\n\n[keys]\nleft = LEFT, LCTRL\nright = RIGHT, LALT\n"
                          "jump = RSHIFT, -\nfire = SPACE, -\n"),
              0u)
        << stored;
    EXPECT_NE(stored.find("\n[pad]\nleft = D-LEFT, -\n"), std::string::npos) << stored;
}

}  // namespace

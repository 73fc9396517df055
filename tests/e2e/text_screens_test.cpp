// text_screens_test.cpp -- --show story, instructions and ordering on a kit volume holding the routines
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/routine_image.h"
#include "frontend/special_notice.h"
#include "host/pump.h"
#include "host/screenshots.h"
#include "picture/cga_screen.h"
#include "picture/shapes.h"
#include "picture/text.h"
#include "settings/settings.h"
#include "support/test_files.h"
#include "volume/volume_image.h"
#include "volume_kit/broken_screens.h"
#include "volume_kit/content_text_screens.h"
#include "volume_kit/volume_kit.h"
#include "window/x_session.h"

namespace {

listing push(int n) { return {0xB8, n & 0xFF, n >> 8 & 0xFF, 0x50}; }  // mov ax, n; push ax

// Volume 1 of the kit with the text-screen routines at the start of its code segment.
struct routines_volume {
    temp_folder folder;
    std::size_t ordering_from_c = 0;

    routines_volume() {
        kit_volume kit = make_kit_volume(1);
        const auto heading = std::find(kit.texts.begin(), kit.texts.end(), "*** SPECIAL NOTICE ***");
        const auto label = static_cast<int>(kit_text_offset(kit, 0));  // "VOL. 1: ..."
        const listing write_label = push(2) + push(3) + listing{0x1E} + push(label) + push(3) +
                                    listing{0x0E, 0xE8, to_text};  // push cs; call near c+28h
        const listing key = {0x9A, 0x00, 0x00, 0x00, 0x00};       // call far: key read
        const listing story = listing{0x0E, 0xE8, to_palette1} + push(422) + listing{0x0E, 0xE8, to_font, 0x44, 0x44} +
                              write_label + key + push(20) + listing{0x9A, 0x00, 0x00, 0x00, 0x00, 0x44, 0x44} + key +
                              listing{0xCB};
        const listing instructions = listing{0x0E, 0xE8, to_clear} + write_label + key + listing{0xCB};
        const listing ordering = write_label + listing{0xF4, 0x00, 0x01, 0xCB};
        const routine_code code(story, instructions, ordering,
                                static_cast<std::uint32_t>(kit_text_offset(kit, heading - kit.texts.begin())));
        ordering_from_c = code.ordering - routine_code_base;
        kit.code_before = code.bytes;
        std::string error;
        EXPECT_EQ(write_kit_volume(kit, folder.path, error), 0) << error;
    }
};

// A headless run has nobody to press a key: each key read leaves its picture and is answered at once, so every
// screen runs to its end; one that cannot be run prints its own message and nothing more.
TEST(TextScreens, HeadlessRunsEachRoutineToItsEnd) {
    routines_volume volume;
    char ordering_error[120];
    std::snprintf(ordering_error, sizeof ordering_error,
                  "quil: ShowOrderingInfo: can't run the instruction at %zx (f4 00 01)\n", volume.ordering_from_c + 21);
    struct {
        const char* screen;
        int exit_code;
        std::string out, err;
    } rows[] = {
        {"story", 0, "wrote story-1.png\nwrote story-2.png\n", ""},
        {"instructions", 0, "wrote instructions-1.png\n", ""},
        {"ordering", 1, "", ordering_error},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.screen);
        const program_run run = run_quil({"QUIL1.EXE", "--show", row.screen}, volume.folder.path);
        EXPECT_EQ(run.exit_code, row.exit_code);
        EXPECT_EQ(run.out, row.out);
        EXPECT_EQ(run.err, row.err);
    }
    // The two pictures of the story differ in nothing: the delay between its key reads draws nothing.
    EXPECT_EQ(read_text_file(volume.folder / "story-1.png"), read_text_file(volume.folder / "story-2.png"));
    EXPECT_NE(read_text_file(volume.folder / "story-1.png"), read_text_file(volume.folder / "instructions-1.png"));
}

// Every damaged volume of the kit, run through the program: a volume whose routines cannot be found refuses each
// of the three screens by name, and one whose story stops part way says where, and both end with exit code 1.
TEST(TextScreens, EachBrokenVolumeStopsWithItsOwnMessage) {
    for (int i = 0; i < broken_screen_case_count; ++i) {
        const broken_screen_case& c = broken_screen_cases[i];
        SCOPED_TRACE(c.name);
        temp_folder folder;
        std::string error, message;
        ASSERT_EQ(write_broken_screen_volume(c.kind, folder.path, 1, error, nullptr, &message), 0) << error;
        const struct {
            const char* screen;
            const char* routine;
        } screens[] = {{"story", "ShowStory"}, {"instructions", "ShowInstructions"}, {"ordering", "ShowOrderingInfo"}};
        for (const auto& screen : screens) {
            if (!c.locating && std::string(screen.screen) != "story") continue;
            SCOPED_TRACE(screen.screen);
            std::string expected = message;
            if (c.locating) expected.replace(expected.find("%s"), 2, screen.routine);
            const program_run run = run_quil({"QUIL1.EXE", "--show", screen.screen}, folder.path);
            EXPECT_EQ(run.exit_code, 1);
            EXPECT_EQ(run.err, "quil: " + expected + "\n");
        }
    }
}

// The four demo volumes made by the kit from content/, in one folder for the whole suite: the screens are only
// read, never played, so one making serves every comparison.
const std::string& demo_folder() {
    static temp_folder folder;
    static const program_run made = run_program(QUIL_MKVOLUME, {"--content", QUIL_CONTENT, "."}, folder.path);
    EXPECT_EQ(made.exit_code, 0) << made.err;
    return folder.path;
}

// "" when the two pictures are the same; otherwise how many screen pixels differ and where the first one lies
// (in the 320x200 screen, the pictures being doubled), which says which step of the description drew it.
std::string picture_difference(const std::string& wanted, const std::string& got) {
    if (read_text_file(wanted) == read_text_file(got)) return "";
    int w = 0, h = 0, got_w = 0, got_h = 0;
    const std::vector<std::uint32_t> a = read_stored_png(wanted, w, h);
    const std::vector<std::uint32_t> b = read_stored_png(got, got_w, got_h);
    if (a.empty() || w != got_w || h != got_h) return "the pictures differ in size or cannot be read";
    int count = 0, first_x = -1, first_y = -1;
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2)
            if (a[static_cast<std::size_t>(y) * w + x] != b[static_cast<std::size_t>(y) * w + x]) {
                if (count++ == 0) first_x = x / 2, first_y = y / 2;
            }
    return std::to_string(count) + " screen pixels differ, the first at x " + std::to_string(first_x) + ", y " +
           std::to_string(first_y) + " (text row " + std::to_string(first_y / 8) + ", column " +
           std::to_string(first_x / 8) + ")";
}

// Draws one screen of a volume's description straight with the engine's drawing calls, the way the kit's
// routine asks for them, leaving a picture named "<base>-N.png" at each key wait as a headless run does.
void draw_from_description(const volume_image& volume, const std::vector<screen_step>& steps) {
    for (const screen_step& step : steps) {
        switch (step.kind) {
            case screen_step_kind::page:
                clear_screen();
                select_volume_font(volume, volume_font_offset);
                break;
            case screen_step_kind::clear: clear_screen(); break;
            case screen_step_kind::palette_0: select_palette(0, 0); break;
            case screen_step_kind::palette_1: select_palette(1, 1); break;
            case screen_step_kind::font:
                select_volume_font(volume, step.value == 2 ? second_volume_font_offset : volume_font_offset);
                break;
            case screen_step_kind::text:
                draw_game_text(static_cast<std::uint8_t>(step.colour), step.text.c_str(), step.row, step.column);
                break;
            case screen_step_kind::shape:
                draw_on_screen(volume.companion + step.value * shape_size, step.row, step.column);
                break;
            case screen_step_kind::delay: break;  // draws nothing
            case screen_step_kind::key_wait: take_wait_shot(); break;
            case screen_step_kind::notice: show_special_notice(volume); break;  // takes its own wait picture
        }
    }
}

// Each screen of each demo volume, run headless by the program through its routine in QUILn.EXE, leaves the
// same pictures as its description in content/volumeN/screens.txt drawn directly: the kit wrote what the
// description says and the interpreter drew what the kit wrote.
TEST(TextScreens, DemoVolumesDrawWhatTheirDescriptionsSay) {
    const std::string& folder = demo_folder();
    ASSERT_FALSE(has_window());  // every wait below must leave its picture and go on
    // A headless run starts from the classic preset: pictures without the CRT look.
    struct plain_pictures {
        int crt_before = active_settings.crt;
        plain_pictures() { active_settings.crt = 0; }
        ~plain_pictures() { active_settings.crt = crt_before; }
    } plain;
    for (int number = 1; number <= 4; ++number) {
        const std::string name = "volume" + std::to_string(number);
        SCOPED_TRACE(name);
        kit_text_screens screens;
        std::string error;
        ASSERT_EQ(read_content_text_screens(std::string(QUIL_CONTENT) + "/" + name + "/screens.txt", screens, error),
                  0)
            << error;
        const std::string exe = "QUIL" + std::to_string(number) + ".EXE";
        auto volume = std::make_unique<volume_image>();
        char load_error[load_error_capacity];
        ASSERT_EQ(load_volume_image(*volume, (folder + exe).c_str(), load_error, sizeof load_error), 0) << load_error;
        for (int s = 0; s < kit_screen_count; ++s) {
            const std::string screen = kit_screen_names[s];
            SCOPED_TRACE(screen);
            const program_run run = run_quil({exe, "--show", screen}, folder);
            EXPECT_EQ(run.exit_code, 0) << run.err;
            const std::string base = folder + "expected-" + name + "-" + screen;
            set_wait_shot_base(base.c_str());
            draw_from_description(*volume, screens.steps[s]);
            set_wait_shot_base(nullptr);
            int pictures = 0;
            for (int n = 1; std::filesystem::exists(base + "-" + std::to_string(n) + ".png"); ++n) {
                const std::string suffix = "-" + std::to_string(n) + ".png";
                EXPECT_EQ(picture_difference(base + suffix, folder + screen + suffix), "") << "picture " << n;
                pictures = n;
            }
            EXPECT_GT(pictures, 0);
            EXPECT_FALSE(std::filesystem::exists(folder + screen + "-" + std::to_string(pictures + 1) + ".png"))
                << "the program left more pictures than the description has waits";
            // The volumes share the folder: the next volume's pictures must not meet these.
            for (int n = 1; n <= pictures + 1; ++n)
                std::filesystem::remove(folder + screen + "-" + std::to_string(n) + ".png");
        }
        forget_volume_font();
        free_volume_image(*volume);
    }
}

}  // namespace

// text_screens_test.cpp -- --show story, instructions and ordering on a kit volume holding the routines
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "frontend/routine_image.h"
#include "support/test_files.h"
#include "volume_kit/broken_screens.h"
#include "volume_kit/volume_kit.h"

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

}  // namespace

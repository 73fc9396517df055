// routine_locator_test.cpp -- finding the text-screen routines: each missing piece, the reach limits, the cache
#include "frontend/routine_locator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frontend/routine_image.h"
#include "frontend/special_notice.h"
#include "frontend/text_screens.h"
#include "game/screen_text.h"
#include "host/pump.h"
#include "host/screenshots.h"
#include "picture/cga_screen.h"
#include "picture/text.h"
#include "support/test_files.h"

namespace {

constexpr std::uint8_t undrawn = 0x5A;

// Each screen draws "HELLO" in row 1, then returns.
listing hello_routine() {
    const int hello = routine_text_offset(hello_text);
    return {0xB8, 0x00, 0x00, 0x50,                        // push 0: column
            0xB8, 0x01, 0x00, 0x50,                        // push 1: row
            0x1E,                                          // push ds
            0xB8, hello & 0xFF, hello >> 8 & 0xFF, 0x50,   // push offset "HELLO"
            0xB8, 0x03, 0x00, 0x50,                        // push 3: colour
            0x0E, 0xE8, to_text,                           // push cs; call near c+28h
            0xCB};                                         // retf
}

// The font routine's first byte, as an image offset.
constexpr std::size_t font_at = routine_code_base + 1;
constexpr std::size_t code_segment_reach = 65535;

// Moves the notice routine's start and its reference to the heading so that the reference's last byte lies
// `last_byte` bytes past the font routine's first, and leaves none where they were.
void move_notice_reference(routine_image& image, std::size_t last_byte) {
    byte_buffer& bytes = image.volume.image;
    const std::size_t old_start = routine_image::at(routine_notice_at);
    const std::size_t old_reference = routine_image::at(routine_reference_at);
    const std::size_t reference = font_at + last_byte - 4;
    std::memcpy(bytes.data() + reference - 16, bytes.data() + old_start, 6);
    std::memcpy(bytes.data() + reference, bytes.data() + old_reference, 5);
    bytes[old_start] = 0x90;
    bytes[old_reference] = 0x90;
}

struct locate_row {
    const char* name;
    void (*change)(routine_image&);
    bool found = false;          // all three screens run
    bool notice_drawn = true;    // the special notice still shows its heading
    listing ordering = hello_routine();  // the last routine: room after it reaches far into the image
};

const locate_row locate_rows[] = {
    {.name = "everything in place", .change = [](routine_image&) {}, .found = true},
    {.name = "an image shorter than the font routine's pattern",
     .change = [](routine_image& i) { i.volume.image.resize(18); i.volume.data_segment = 0; },
     .notice_drawn = false},
    {.name = "no font routine", .change = [](routine_image& i) { i.volume.image[font_at + 9] = 0x90; }},
    {.name = "the font routine at offset 0",
     .change =
         [](routine_image& i) {
             i.volume.image.erase(i.volume.image.begin(), i.volume.image.begin() + font_at);
             i.volume.data_segment -= font_at;
         }},
    {.name = "no shape routine",
     .change = [](routine_image& i) { i.volume.image[routine_image::at(routine_shape_at) + 26] = 0x09; }},
    {.name = "no notice heading in the data segment",
     .change =
         [](routine_image& i) {
             i.volume.image[i.volume.data_segment + routine_text_offset(0) + 4] = 'E';  // "*** EPECIAL NOTICE ***"
         },
     .notice_drawn = false},
    {.name = "no reference to the heading",
     .change = [](routine_image& i) { i.volume.image[routine_image::at(routine_reference_at) + 4] = 0x51; }},
    {.name = "no notice routine start",
     .change = [](routine_image& i) { i.volume.image[routine_image::at(routine_notice_at) + 5] = 0xD9; }},
    {.name = "the notice routine's start 64 bytes before the reference",
     .change =
         [](routine_image& i) {
             byte_buffer& bytes = i.volume.image;
             const std::size_t start = routine_image::at(routine_notice_at);
             std::memmove(bytes.data() + start - 1, bytes.data() + start, 6);
         }},
    {.name = "the reference ending at the end of the code segment's reach",
     .change = [](routine_image& i) { move_notice_reference(i, code_segment_reach - 1); },
     .found = true, .ordering = hello_routine() + listing(70000, 0x90)},
    {.name = "the reference ending a byte beyond it",
     .change = [](routine_image& i) { move_notice_reference(i, code_segment_reach); },
     .ordering = hello_routine() + listing(70000, 0x90)},
    {.name = "no key test for ShowStory",
     .change = [](routine_image& i) { i.volume.image[routine_image::at(routine_dispatch_at) + 4] = 'T'; }},
    {.name = "ShowStory's keys tested the other way round",
     .change =
         [](routine_image& i) {
             i.volume.image[routine_image::at(routine_dispatch_at) + 4] = 's';
             i.volume.image[routine_image::at(routine_dispatch_at) + 11] = 'S';
         }},
    {.name = "no key test for ShowInstructions",
     .change = [](routine_image& i) { i.volume.image[routine_image::at(routine_dispatch_at + 32) + 12] = 0x74; }},
    {.name = "no key test for ShowOrderingInfo",
     .change = [](routine_image& i) { i.volume.image[routine_image::at(routine_dispatch_at + 64) + 14] = 0x1E; }},
};

class RoutineLocator : public ::testing::Test {
protected:
    temp_folder folder;
    std::string shot_base = folder / "wait";
    void SetUp() override {
        reset_pump();
        forget_located_routines();
        forget_volume_font();
        set_wait_shot_base(shot_base.c_str());
    }
    void TearDown() override {
        forget_located_routines();
        forget_volume_font();
        set_wait_shot_base(nullptr);
        std::memset(cga_screen, 0, sizeof cga_screen);
        cga_palette_state = {};
    }
};

struct screen_call {
    int (*show)(const volume_image&);
    const char* name;
};
const screen_call screens[] = {
    {show_story, "ShowStory"}, {show_instructions, "ShowInstructions"}, {show_ordering_info, "ShowOrderingInfo"}};

// Runs one screen on an undrawn screen: its result, what it printed, and whether it drew its "HELLO".
struct screen_seen {
    int result;
    std::string err;
    bool hello;
};
screen_seen show_screen(const screen_call& screen, const volume_image& volume) {
    std::memset(cga_screen, undrawn, sizeof cga_screen);
    select_volume_font(volume, volume_font_offset);
    testing::internal::CaptureStderr();
    const int result = screen.show(volume);
    return {result, testing::internal::GetCapturedStderr(), text_at(1, 0, 5) == "HELLO"};
}

TEST_F(RoutineLocator, EveryMissingPieceFailsAllThreeScreensWhileTheNoticeStillShows) {
    for (const locate_row& row : locate_rows) {
        SCOPED_TRACE(row.name);
        forget_located_routines();
        routine_image image(hello_routine(), hello_routine(), row.ordering);
        row.change(image);
        for (const screen_call& screen : screens) {
            SCOPED_TRACE(screen.name);
            const screen_seen seen = show_screen(screen, image.volume);
            EXPECT_EQ(seen.result, row.found ? 0 : -1);
            EXPECT_EQ(seen.err, row.found ? "" : "quil: can't find " + std::string(screen.name) + " in the EXE\n");
            EXPECT_EQ(seen.hello, row.found);
        }
        std::memset(cga_screen, undrawn, sizeof cga_screen);
        testing::internal::CaptureStdout();  // the notice's key wait leaves a picture
        show_special_notice(image.volume);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(colour_at(0, 9, 22) == 1, row.notice_drawn) << "the notice's heading in colour 1";
    }
}

// A failed search is kept for its volume: mending the image in place changes nothing until another volume
// is asked about or the cache is forgotten; a search that succeeded is kept the same way.
TEST_F(RoutineLocator, EachVolumeIsSearchedOnceUntilAnotherIsUsed) {
    routine_image first(hello_routine(), hello_routine(), hello_routine());
    routine_image second(hello_routine(), hello_routine(), hello_routine());
    std::uint8_t& story_key = first.volume.image[routine_image::at(routine_dispatch_at) + 4];
    std::uint8_t& font_byte = first.volume.image[font_at];
    story_key = 'T';

    struct step {
        const char* what;
        void (*before)(std::uint8_t& story_key, std::uint8_t& font_byte);
        bool on_second;
        int screen;
        bool runs;
    } steps[] = {
        {"the first search fails", [](std::uint8_t&, std::uint8_t&) {}, false, 0, false},
        {"mended in place: not searched again", [](std::uint8_t& key, std::uint8_t&) { key = 'S'; }, false, 0, false},
        {"the failure holds for every screen", [](std::uint8_t&, std::uint8_t&) {}, false, 2, false},
        {"another volume is searched", [](std::uint8_t&, std::uint8_t&) {}, true, 1, true},
        {"back on the first, searched anew", [](std::uint8_t&, std::uint8_t&) {}, false, 0, true},
        {"broken in place: the found routines are kept", [](std::uint8_t&, std::uint8_t& font) { font = 0x90; },
         false, 1, true},
        {"forgotten: searched again", [](std::uint8_t&, std::uint8_t&) { forget_located_routines(); }, false, 2,
         false},
        {"found on the second", [](std::uint8_t&, std::uint8_t&) {}, true, 0, true},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.what);
        s.before(story_key, font_byte);
        const screen_call& screen = screens[s.screen];
        const screen_seen seen = show_screen(screen, s.on_second ? second.volume : first.volume);
        EXPECT_EQ(seen.result, s.runs ? 0 : -1);
        EXPECT_EQ(seen.err, s.runs ? "" : "quil: can't find " + std::string(screen.name) + " in the EXE\n");
        EXPECT_EQ(seen.hello, s.runs);
    }
    // The engine loads each volume it plays into one record: a new image in the same record is another volume.
    byte_buffer other = second.volume.image;
    other[routine_image::at(routine_dispatch_at + 64) + 4] = 'x';  // no key test for ShowOrderingInfo
    second.volume.image = std::move(other);
    const screen_seen seen = show_screen(screens[0], second.volume);
    EXPECT_EQ(seen.err, "quil: can't find ShowStory in the EXE\n") << "the record's old image was kept";
}

}  // namespace

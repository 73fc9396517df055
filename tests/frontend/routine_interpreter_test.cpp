// routine_interpreter_test.cpp -- the text-screen routines' instructions, their calls and every way a run stops
#include "frontend/routine_interpreter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/routine_image.h"
#include "frontend/routine_locator.h"
#include "frontend/special_notice.h"
#include "frontend/text_screens.h"
#include "host/pump.h"
#include "host/screenshots.h"
#include "input/key_queue.h"
#include "picture/cga_screen.h"
#include "picture/shapes.h"
#include "picture/text.h"
#include "sound/speaker.h"
#include "support/test_files.h"

namespace {

constexpr std::uint8_t undrawn = 0x5A;  // the screen before each run: no drawing leaves every byte like this

int lo(int value) { return value & 0xFF; }
int hi(int value) { return value >> 8 & 0xFF; }

listing repeat(int byte, int count) { return listing(static_cast<std::size_t>(count), byte); }

// The game's delay: a far call whose argument two inc sp drop; it waits as many ms as the top entry says.
const listing delay = {0x9A, 0x00, 0x00, 0x00, 0x00, 0x44, 0x44};  // call far delay; inc sp; inc sp
// push n (through AX)
listing push(int n) { return {0xB8, lo(n), hi(n), 0x50}; }

// The message of a near call the routine cannot make, at routine offset `at` calling c + `target`.
std::string refused_call(int at, int target) {
    const int from_c = routine_story_at + at;
    const int displacement = (target - (from_c + 3)) & 0xFFFF;
    char text[120];
    std::snprintf(text, sizeof text, "quil: ShowStory: can't run the instruction at %x (e8 %02x %02x)\n", from_c,
                  lo(displacement), hi(displacement));
    return text;
}

struct run_row {
    const char* name;
    listing code;                       // ShowStory, placed at c + 200h
    int result = 0;
    std::string err = "";               // standard error, exactly
    std::vector<int> waits = {};        // the delays, in ms
    int key_waits = 0;                  // headless key waits, each leaving a picture
    void (*picture)(const volume_image&) = nullptr;  // draws what the screen should show, over undrawn bytes
    int palette = 1, bright = 0;        // the palette afterwards (it starts as 1, not bright)
};

const std::vector<run_row>& rows() {
    const int hello = routine_text_offset(hello_text);
    static const std::vector<run_row> table = {
        {.name = "retf ends the routine", .code = {0xCB}},
        {.name = "mov ax, al and ah make the value push ax pushes",
         .code = listing{0xB8, 0x34, 0x12,  // mov ax, 1234h
                         0xB0, 0x05,        // mov al, 5
                         0x50}              // push ax: 1205h
                 + delay + listing{0xB4, 0x01,  // mov ah, 1
                                   0x50}        // push ax: 105h
                 + delay + listing{0xCB},
         .waits = {0x1205, 0x105}},
        {.name = "push bp, si and di push 0; pop ds, bp, si and di drop one entry, none when empty",
         .code = push(7) + listing{0x55, 0x56, 0x57}  // push bp; push si; push di
                 + delay                              // waits 0, and its inc sp pair drops di's 0
                 + listing{0x5E, 0x1F}                // pop si; pop ds
                 + delay                              // waits 7: the stack is empty after it
                 + listing{0x5D, 0x5F}                // pop bp; pop di: nothing to drop
                 + push(3) + delay + listing{0xCB},
         .waits = {0, 7, 3}},
        {.name = "push cs and push ds are markers, no number",
         .code = push(9) + listing{0x0E} + delay + listing{0x1E} + delay + delay + listing{0xCB},
         .waits = {0, 0, 9}},
        {.name = "inc sp pairs and add sp drop entries, never below empty",
         .code = push(1) + push(2) + push(3) + push(4) +
                 listing{0x44, 0x44,         // inc sp; inc sp: 4 dropped
                         0x83, 0xC4, 0x04}   // add sp, 4: 3 and 2 dropped
                 + delay                     // waits 1
                 + listing{0x83, 0xC4, 0x08} // add sp, 8 on an empty stack
                 + push(5) + delay + listing{0xCB},
         .waits = {1, 5}},
        {.name = "mov bp, sp and mov ds, ax change nothing",
         .code = listing{0xB8, 0x06, 0x00,  // mov ax, 6
                         0x8B, 0xEC,        // mov bp, sp
                         0x8E, 0xD8,        // mov ds, ax
                         0x50}              // push ax
                 + delay + listing{0xCB},
         .waits = {6}},
        {.name = "a delay with an empty stack waits 0 ms, not what was popped last",
         .code = push(300) + listing{0x5D} + delay + listing{0xCB},
         .waits = {0}},
        {.name = "a far call without the inc sp pair reads a key into AX: Esc when nobody can press one",
         .code = listing{0x9A, 0x00, 0x00, 0x00, 0x00,  // call far: key read
                         0x50}                          // push ax
                 + delay + listing{0xCB},
         .waits = {27}, .key_waits = 1},
        {.name = "a far call with one inc sp reads a key, then the lone inc sp cannot run",
         .code = {0x9A, 0x00, 0x00, 0x00, 0x00, 0x44, 0x40, 0x41, 0xCB},
         .result = -1, .err = "quil: ShowStory: can't run the instruction at 205 (44 40 41)\n", .key_waits = 1},
        {.name = "an instruction outside the set",
         .code = {0xB8, 0x01, 0x00, 0xF4, 0x12, 0x34, 0xCB},
         .result = -1, .err = "quil: ShowStory: can't run the instruction at 203 (f4 12 34)\n"},
        {.name = "mov bp from another register", .code = {0x8B, 0xE5, 0xCB},
         .result = -1, .err = "quil: ShowStory: can't run the instruction at 200 (8b e5 cb)\n"},
        {.name = "mov to ds from another register", .code = {0x8E, 0xC0, 0xCB},
         .result = -1, .err = "quil: ShowStory: can't run the instruction at 200 (8e c0 cb)\n"},
        {.name = "add sp with an odd count", .code = {0x83, 0xC4, 0x03, 0xCB},
         .result = -1, .err = "quil: ShowStory: can't run the instruction at 200 (83 c4 03)\n"},
        {.name = "add to another register", .code = {0x83, 0xC0, 0x02, 0xCB},
         .result = -1, .err = "quil: ShowStory: can't run the instruction at 200 (83 c0 02)\n"},
        {.name = "64 pushes fit", .code = repeat(0x57, 64) + listing{0xCB}},
        {.name = "the 65th push overflows, counted from c",
         .code = repeat(0x57, 64) + listing{0x0E, 0xCB},
         .result = -1, .err = "quil: ShowStory: stack overflow at 240\n"},
        {.name = "the budget's last instruction", .code = repeat(0x5F, routine_budget - 1) + listing{0xCB}},
        {.name = "one instruction past the budget", .code = repeat(0x5F, routine_budget) + listing{0xCB},
         .result = -1, .err = "quil: ShowStory: ran off the routine\n"},
        {.name = "a call of nothing the routines know",
         .code = {0x0E, 0xE8, near_to(0x300), 0xCB},  // push cs; call near c+300h
         .result = -1, .err = "quil: ShowStory: unexpected call to 300\n"},
        {.name = "a near call without the code-segment marker is refused after the call",
         .code = {0x1E, 0xE8, to_clear, 0xAB, 0xCD, 0xEF},  // push ds; call near c+471h (clear)
         .result = -1, .err = "quil: ShowStory: can't run the instruction at 204 (ab cd ef)\n"},
        {.name = "a near call on an empty stack", .code = {0xE8, to_clear, 0x11, 0x22, 0x33},
         .result = -1, .err = "quil: ShowStory: can't run the instruction at 203 (11 22 33)\n"},

        {.name = "write text: colour, far pointer, row and column (low bytes); six entries dropped",
         .code = push(42) + push(0x107)          // column 7
                 + push(0x105)                   // row 5
                 + listing{0x1E}                 // push ds
                 + push(hello) + push(0x103)     // colour 3
                 + listing{0x0E, 0xE8, to_text}  // push cs; call near c+28h
                 + delay + listing{0xCB},
         .waits = {42},
         .picture = [](const volume_image&) { draw_game_text(3, "HELLO", 5, 7); }},
        {.name = "write text with three entries",
         .code = listing{0x1E} + push(hello) + listing{0x0E, 0xE8, to_text, 0xCB},
         .result = -1, .err = refused_call(6, 40)},
        {.name = "write text without the data-segment marker",
         .code = push(7) + push(5) + listing{0x55} + push(hello) + push(3) + listing{0x0E, 0xE8, to_text, 0xCB},
         .result = -1, .err = refused_call(18, 40)},
        {.name = "write text from an offset past the image",
         .code = push(7) + push(5) + listing{0x1E} + push(0xFFFF) + push(3) + listing{0x0E, 0xE8, to_text, 0xCB},
         .result = -1, .err = refused_call(18, 40)},
        {.name = "write text without row and column draws nowhere",
         .code = listing{0x1E} + push(hello) + push(3) + listing{0x0E, 0xE8, to_text} + delay + listing{0xCB},
         .waits = {0}},
        {.name = "write text without its column draws nowhere",
         .code = push(5) + listing{0x1E} + push(hello) + push(3) + listing{0x0E, 0xE8, to_text} + delay +
                 listing{0xCB},
         .waits = {0}},
        {.name = "select font: its offset stays for the caller to drop",
         .code = push(422) + listing{0x0E, 0xE8, to_font}  // push cs; call near c+1
                 + delay                                   // waits 422 and drops it
                 + push(7) + push(5) + listing{0x1E} + push(hello) + push(3) + listing{0x0E, 0xE8, to_text, 0xCB},
         .waits = {422},
         .picture =
             [](const volume_image& v) {
                 select_volume_font(v, second_volume_font_offset);
                 draw_game_text(3, "HELLO", 5, 7);
             }},
        {.name = "select font with nothing under the marker takes offset 0",
         .code = listing{0x0E, 0xE8, to_font} + push(7) + push(5) + listing{0x1E} + push(hello) + push(3) +
                 listing{0x0E, 0xE8, to_text, 0xCB},
         .picture =
             [](const volume_image& v) {
                 select_volume_font(v, 0);
                 draw_game_text(3, "HELLO", 5, 7);
             }},
        {.name = "clear the screen drops only the marker",
         .code = push(9) + listing{0x0E, 0xE8, to_clear} + delay + listing{0xCB},
         .waits = {9}, .picture = [](const volume_image&) { clear_screen(); }},
        {.name = "palette 0, not bright",
         .code = push(9) + listing{0x0E, 0xE8, to_palette0} + delay + listing{0xCB},
         .waits = {9}, .picture = [](const volume_image&) { clear_screen(); }, .palette = 0},
        {.name = "palette 1, bright",
         .code = push(9) + listing{0x0E, 0xE8, to_palette1} + delay + listing{0xCB},
         .waits = {9}, .picture = [](const volume_image&) { clear_screen(); }, .bright = 1},

        {.name = "draw shape: far pointer, bank row and byte column (low bytes); five entries dropped",
         .code = push(42) + push(0x103) + push(0x102) + listing{0x1E} + push(1894 + 5 * 128) +
                 listing{0x0E, 0xE8, to_shape} + delay + listing{0xCB},
         .waits = {42},
         .picture = [](const volume_image& v) { draw_on_screen(v.companion + 5 * shape_size, 2, 3); }},
        {.name = "shape offset 1894 is the first shape",
         .code = push(3) + push(2) + listing{0x1E} + push(1894) + listing{0x0E, 0xE8, to_shape, 0xCB},
         .picture = [](const volume_image& v) { draw_on_screen(v.companion, 2, 3); }},
        {.name = "shape numbers count modulo 256",
         .code = push(3) + push(2) + listing{0x1E} + push(1894 + 259 * 128) + listing{0x0E, 0xE8, to_shape, 0xCB},
         .picture = [](const volume_image& v) { draw_on_screen(v.companion + 3 * shape_size, 2, 3); }},
        {.name = "shape 130 and above draw shape 0",
         .code = push(3) + push(2) + listing{0x1E} + push(1894 + 130 * 128) + listing{0x0E, 0xE8, to_shape, 0xCB},
         .picture = [](const volume_image& v) { draw_on_screen(v.companion, 2, 3); }},
        {.name = "shape offset 1893",
         .code = push(3) + push(2) + listing{0x1E} + push(1893) + listing{0x0E, 0xE8, to_shape, 0xCB},
         .result = -1, .err = refused_call(14, routine_shape_at)},
        {.name = "shape without the data-segment marker",
         .code = push(3) + push(2) + listing{0x56} + push(1894) + listing{0x0E, 0xE8, to_shape, 0xCB},
         .result = -1, .err = refused_call(14, routine_shape_at)},
        {.name = "shape with two entries", .code = {0x1E, 0x0E, 0xE8, to_shape, 0xCB},
         .result = -1, .err = refused_call(2, routine_shape_at)},
        {.name = "shape without row and column draws nowhere",
         .code = listing{0x1E} + push(1894) + listing{0x0E, 0xE8, to_shape} + delay + listing{0xCB},
         .waits = {0}},
        {.name = "shape without its column: column 255",
         .code = push(0) + listing{0x1E} + push(1894) + listing{0x0E, 0xE8, to_shape} + delay + listing{0xCB},
         .waits = {0}, .picture = [](const volume_image& v) { draw_on_screen(v.companion, 0, 255); }},
        {.name = "the notice routine shows the special notice",
         .code = push(9) + listing{0x0E, 0xE8, to_notice} + delay + listing{0xCB},
         .waits = {9}, .key_waits = 1, .picture = [](const volume_image& v) { show_special_notice(v); }},
    };
    return table;
}

struct run_seen {
    int result;
    std::string out, err;
    std::uint32_t timeline;
};

// The routine image's ShowStory run headless, its waits laid on a sound recording's timeline.
class RoutineRun : public ::testing::Test {
protected:
    temp_folder folder;
    std::string shot_base = folder / "wait";

    void SetUp() override { start_clean(); }
    void TearDown() override {
        start_clean();
        std::memset(cga_screen, 0, sizeof cga_screen);
        cga_palette_state = {};
    }
    void start_clean() {
        reset_pump();
        reset_speaker();
        clear_key_queue();
        forget_located_routines();
        forget_volume_font();
        set_wait_shot_base(nullptr);
    }
    void screen_before(const volume_image& volume) {
        std::memset(cga_screen, undrawn, sizeof cga_screen);
        cga_palette_state = {};
        cga_palette_state.number = 1;
        select_volume_font(volume, volume_font_offset);
    }
    run_seen run(const routine_image& image) {
        screen_before(image.volume);
        set_wait_shot_base(shot_base.c_str());
        begin_sound_recording();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int result = show_story(image.volume);
        std::string err = testing::internal::GetCapturedStderr();
        std::string out = testing::internal::GetCapturedStdout();
        return {result, out, err, recording_timeline()};
    }
};

int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(RoutineRun, EveryInstructionCallAndStop) {
    for (const run_row& row : rows()) {
        SCOPED_TRACE(row.name);
        start_clean();
        const routine_image image(row.code);
        const run_seen seen = run(image);
        EXPECT_EQ(seen.result, row.result);
        EXPECT_EQ(seen.err, row.err);
        std::uint32_t samples = 0;
        for (int ms : row.waits) samples += static_cast<std::uint32_t>(ms * std::uint64_t{speaker_rate} / 1000);
        EXPECT_EQ(seen.timeline, samples) << "the delays waited otherwise";
        EXPECT_EQ(count_of(seen.out, "wrote "), row.key_waits) << seen.out;
        EXPECT_EQ(cga_palette_state.number, row.palette);
        EXPECT_EQ(cga_palette_state.bright, row.bright);

        std::uint8_t drawn[cga_bytes];
        std::memcpy(drawn, cga_screen, sizeof drawn);
        screen_before(image.volume);
        testing::internal::CaptureStdout();  // the notice's own key wait
        if (row.picture) row.picture(image.volume);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(std::memcmp(drawn, cga_screen, sizeof drawn), 0) << "the screen differs from what was asked for";
    }
}

TEST_F(RoutineRun, EachScreenRunsItsOwnRoutineAndNamesIt) {
    const routine_image image({0xCB}, {0x90, 0x91, 0x92}, {0x0E, 0xE8, near_to(0x300)});
    char instructions[120];
    std::snprintf(instructions, sizeof instructions,
                  "quil: ShowInstructions: can't run the instruction at %zx (90 91 92)\n",
                  image.instructions - routine_code_base);
    screen_before(image.volume);
    struct {
        int (*show)(const volume_image&);
        int result;
        std::string err;
    } screens[] = {
        {show_story, 0, ""},
        {show_instructions, -1, instructions},
        {show_ordering_info, -1, "quil: ShowOrderingInfo: unexpected call to 300\n"},
    };
    for (const auto& screen : screens) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(screen.show(image.volume), screen.result);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), screen.err);
    }
}

// A run goes on only while six bytes from its position lie in the image, the longest an instruction needs.
TEST_F(RoutineRun, RoutineAtTheImageEndRunsOffIt) {
    struct {
        std::uint8_t last_six[6];
        int result;
        const char* err;
        int key_waits = 0;
    } cases[] = {
        {{0xCB, 0, 0, 0, 0, 0}, 0, ""},
        {{0x57, 0xCB, 0, 0, 0, 0}, -1, "quil: ShowStory: ran off the routine\n"},
        // A far call with one inc sp in the image is a key read, whatever lies past the image's end.
        {{0x9A, 0, 0, 0, 0, 0x44}, -1, "quil: ShowStory: ran off the routine\n", 1},
    };
    set_wait_shot_base(shot_base.c_str());
    for (const auto& c : cases) {
        routine_image image({0xCB});
        byte_buffer& bytes = image.volume.image;
        bytes.push_back(0x44);  // left in the buffer past the image's end, where no read may reach
        bytes.pop_back();
        const std::size_t start = bytes.size() - 6;
        std::memcpy(bytes.data() + start, c.last_six, 6);
        // The menu's story call now reaches the image's last six bytes.
        const std::size_t call_end = routine_image::at(routine_dispatch_at) + 18;
        const auto displacement = static_cast<std::uint16_t>(start - call_end);
        bytes[call_end - 2] = static_cast<std::uint8_t>(displacement & 0xFF);
        bytes[call_end - 1] = static_cast<std::uint8_t>(displacement >> 8);
        forget_located_routines();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(show_story(image.volume), c.result);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
        EXPECT_EQ(count_of(testing::internal::GetCapturedStdout(), "wrote "), c.key_waits);
    }
}

// A window whose every pump types 'S', and counts the pictures it is asked to show.
int presented = 0;
void type_s() { push_key('S'); }
present_outcome count_picture() {
    ++presented;
    return present_outcome::moving;  // as smooth movement at a 1 Hz monitor: only an asked-for redraw presents within a second
}
const window_pump typing_window = {type_s, count_picture};

TEST_F(RoutineRun, KeysComeIntoAXAndEveryHandledCallIsShownAtTheNextPump) {
    const int hello = routine_text_offset(hello_text);
    const listing key = {0x9A, 0x00, 0x00, 0x00, 0x00};  // call far: key read, one pump
    const routine_image image(
        key + listing{0x50} + delay + key          // nothing drawn yet: nothing shown
        + listing{0x0E, 0xE8, to_clear} + key      // each handled call is shown at the next pump
        + push(6) + listing{0x0E, 0xE8, to_font, 0x44, 0x44} + key + listing{0x0E, 0xE8, to_palette0} + key +
        listing{0x0E, 0xE8, to_palette1} + key + push(3) + push(2) + listing{0x1E} + push(1894) +
        listing{0x0E, 0xE8, to_shape} + key + push(7) + push(5) + listing{0x1E} + push(hello) + push(3) +
        listing{0x0E, 0xE8, to_text} + key + listing{0xCB});
    screen_before(image.volume);
    set_refresh_rate(1);
    plug_window(&typing_window);
    pump_and_present();  // the first pump always shows the screen
    clear_key_queue();
    presented = 0;
    begin_sound_recording();
    EXPECT_EQ(show_story(image.volume), 0);
    EXPECT_EQ(recording_timeline(), 'S' * std::uint32_t{speaker_rate} / 1000) << "AX did not hold the key";
    EXPECT_EQ(presented, 6);
    plug_window(nullptr);
}

}  // namespace

// kit_routines_test.cpp -- the text screens' routines in a written volume: found by their byte patterns, and
// read back call by call the way the screen interpreter reads them
#include "volume_kit/kit_routines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "support/test_files.h"
#include "volume/volume_image.h"
#include "volume_kit/broken_screens.h"
#include "volume_kit/content_volume.h"
#include "volume_kit/volume_kit.h"

namespace {

// Patterns hold ints rather than bytes, so -1 lies outside 0 to 255 and cannot be mistaken for a
// byte that has to match.
constexpr int any = -1;

// The first offset at or after `from` (and before `end`) where `pattern` matches; `any` matches every byte.
std::optional<std::size_t> search(const byte_buffer& image, const std::vector<int>& pattern, std::size_t from = 0,
                                  std::size_t end = SIZE_MAX) {
    // Callers pass ends beyond the image (the default, or a full 64 KB window), so the end is
    // clamped before it is used to bound the reads.
    end = std::min(end, image.size());
    // The whole pattern has to fit before `end`, not just its first byte, so a window as long as
    // the pattern tests exactly one position. Adding on the left, instead of subtracting the
    // pattern's size from `end`, keeps the unsigned sum from wrapping when the image is shorter
    // than the pattern.
    for (std::size_t at = from; at + pattern.size() <= end; ++at) {
        bool same = true;
        for (std::size_t i = 0; i < pattern.size() && same; ++i)
            same = pattern[i] == any || image[at + i] == pattern[i];
        if (same) return at;
    }
    return std::nullopt;
}

// Widens the bytes to ints and blanks the listed positions. Each index in `wild` must be below
// `length`.
std::vector<int> pattern_of(const std::uint8_t* bytes, std::size_t length, std::initializer_list<std::size_t> wild) {
    std::vector<int> pattern(bytes, bytes + length);
    for (std::size_t i : wild) pattern[i] = any;
    return pattern;
}

// What the screen interpreter finds in an image: the code base, the library routines and the three screens.
struct located {
    // Everything here is an offset into the image. The interpreter's fixed routines are then
    // reached as `c` plus a kit constant, while the shape and notice routines and the screens are
    // kept as found.
    std::size_t c = 0, shape = 0, notice = 0, reference = 0;
    std::size_t screens[kit_screen_count] = {};
};

// The search as the engine makes it; "" when everything was found, else what was missing.
std::string locate(const volume_image& v, located& at) {
    // The parts are looked for in a fixed order and the first one missing ends the search, so a
    // later name in the result also says that all earlier parts were found. Fields after the
    // missing one keep their zeros.
    const byte_buffer& image = v.image;
    auto font = search(image, pattern_of(kit_font_pattern, kit_font_pattern_length, {5, 6}));
    if (!font) return "font routine";
    // The code base is one byte before the font pattern, so a match at offset 0 would make the
    // subtraction below wrap.
    if (*font == 0) return "font routine at 0";
    at.c = *font - 1;
    auto shape = search(image, pattern_of(kit_shape_pattern, kit_shape_pattern_length, {8, 9, 14, 15}));
    if (!shape) return "shape routine";
    at.shape = *shape;
    const char* title = find_text(v, kit_notice_title);
    if (!title) return "notice string";
    // Turns the string's address into its offset from the data segment, which is the number the
    // code loads. With the string at image offset 0x5234 and the data segment at 0x5000, the
    // offset is 0x0234.
    auto offset = static_cast<std::size_t>(reinterpret_cast<const std::uint8_t*>(title) - image.data() -
                                           static_cast<std::ptrdiff_t>(v.data_segment));
    // Looks for push ds, mov ax,offset, push ax. The offset is stored low byte first, so 0x0234
    // gives 1E B8 34 02 50. As `c` is `*font - 1`, the end is `c` + 65536: the search stays within
    // one 64 KB code segment.
    auto reference = search(image, {0x1E, 0xB8, int(offset & 0xFF), int(offset >> 8), 0x50}, at.c, *font + 65535);
    if (!reference) return "notice reference";
    at.reference = *reference;
    bool started = false;
    // Steps back from the reference to the nearest push ds, mov ax,segment, mov ds,ax, at most 63
    // bytes away. Each six-byte window tests a single position, and `back <= *reference` keeps the
    // subtraction from going below zero. The reference cannot match itself at 0, since its fifth
    // byte is 0x50 and not 0x8E.
    for (std::size_t back = 0; back < 64 && back <= *reference && !started; ++back)
        if (search(image, {0x1E, 0xB8, any, any, 0x8E, 0xD8}, *reference - back, *reference - back + 6)) {
            at.notice = *reference - back;
            started = true;
        }
    if (!started) return "notice routine start";
    for (int s = 0; s < kit_screen_count; ++s) {
        int k1 = kit_screen_keys[s][0], k2 = kit_screen_keys[s][1];
        // The 18 bytes are: compare a byte with k1, je +7, compare with k2, jne +4, push cs, near
        // call. The first jump skips the second test to reach push cs, the second skips the push
        // and the call. The two keys therefore have to appear in the table's order.
        auto dispatch = search(image, {0x80, 0x3E, any, any, k1, 0x74, 0x07, 0x80, 0x3E, any, any, k2, 0x75, 0x04,
                                       0x0E, 0xE8, any, any});
        if (!dispatch) return std::string(kit_routine_names[s]) + " dispatch";
        // The call's displacement is signed, low byte first, and counts from the byte after the
        // call, which is the end of the pattern. With the dispatch at 0x400 and the bytes F0 FE,
        // `d` is -0x110 and the screen is at 0x412 - 0x110 = 0x302.
        auto d = static_cast<std::int16_t>(image[*dispatch + 16] | image[*dispatch + 17] << 8);
        at.screens[s] = static_cast<std::size_t>(static_cast<long>(*dispatch) + 18 + d);
    }
    return "";
}

// Both markers lie above 0xFFFF, so a segment register on the stack can never be confused with a
// pushed 16-bit word.
constexpr std::uint32_t cs_marker = 0x10000;
constexpr std::uint32_t ds_marker = 0x20000;

// A routine read call by call as the screen interpreter reads it: one line an event ("text 3 4 1 WORDS",
// "shape 26 12 4", "delay 100", "key", "clear", "palette 0", "palette 1", "font 422", "notice"), ending with
// "retf" or the interpreter's message.
std::vector<std::string> read_routine(const volume_image& v, const located& at, std::size_t position) {
    const byte_buffer& image = v.image;
    std::vector<std::string> events;
    // Models the processor's stack one word an entry, with the top at the back. Only what decides
    // the events is kept: a segment push becomes a marker and other saved registers become 0.
    std::vector<std::uint32_t> stack;
    std::uint16_t ax = 0;
    char text[200];
    // Counts from the top, 1 being the last push. An entry that isn't there reads as 0xFFFFFFFF,
    // which equals neither marker and fails every `> 0xFFFF` test.
    auto entry = [&](std::size_t n) { return stack.size() >= n ? stack[stack.size() - n] : 0xFFFFFFFFu; };
    // Dropping more than the stack holds empties it instead of wrapping the size.
    auto drop = [&](std::size_t n) { stack.resize(stack.size() > n ? stack.size() - n : 0); };
    // Adds the message, with the position counted from the code base, and hands back the events so
    // that a case can return it directly.
    auto cannot = [&](std::size_t where) {
        std::snprintf(text, sizeof text, "can't run the instruction at %zx (%02x %02x %02x)", where - at.c,
                      image[where], image[where + 1], image[where + 2]);
        events.push_back(text);
        return events;
    };
    // No jump is followed, so `position` only moves forward. Reaching the image's end and using up
    // the budget both come out as "ran off the routine".
    for (int budget = 100000; position + 6 <= image.size() && budget > 0; --budget) {
        std::uint8_t op = image[position];
        // Means that the instruction pushes nothing. Real pushes are at most `ds_marker`, so the
        // value is free for this.
        std::uint32_t pushed = 0xFFFFFFFFu;
        std::size_t length = 1;
        switch (op) {
        case 0x0E: pushed = cs_marker; break;
        case 0x1E: pushed = ds_marker; break;
        case 0x50: pushed = ax; break;
        // push bp, si and di: the values never matter, but the depth does, or later arguments
        // would be counted from the wrong place.
        case 0x55: case 0x56: case 0x57: pushed = 0; break;
        case 0x1F: case 0x5D: case 0x5E: case 0x5F: drop(1); break;
        case 0x44:
            // Two inc sp in a row discard one word. A single one would leave the stack between
            // words, which this model cannot hold.
            if (image[position + 1] != 0x44) return cannot(position);
            drop(1);
            length = 2;
            break;
        case 0x83:
            // Only add sp,n with an even n is accepted, and n is in bytes: 83 C4 06 drops three
            // entries.
            if (image[position + 1] != 0xC4 || image[position + 2] % 2) return cannot(position);
            drop(image[position + 2] / 2u);
            length = 3;
            break;
        // mov bp,sp, and below it mov ds,ax, change nothing that is tracked here, so they are only
        // stepped over.
        case 0x8B: if (image[position + 1] != 0xEC) return cannot(position); length = 2; break;
        case 0x8E: if (image[position + 1] != 0xD8) return cannot(position); length = 2; break;
        // mov al and mov ah each replace one half of AX and keep the other: with AX at 0x01A6, B0
        // 05 leaves 0x0105.
        case 0xB0: ax = static_cast<std::uint16_t>((ax & 0xFF00) | image[position + 1]); length = 2; break;
        case 0xB4: ax = static_cast<std::uint16_t>((ax & 0x00FF) | image[position + 1] << 8); length = 2; break;
        case 0xB8: ax = static_cast<std::uint16_t>(image[position + 1] | image[position + 2] << 8); length = 3; break;
        case 0x9A:
            length = 5;
            // The far call's own target is not looked at; the code after it tells the two apart.
            // Two inc sp mean that one argument was passed, so it is a delay and the top word is
            // its length. That word stays on the stack, because the inc sp pair is read next and
            // drops it.
            if (image[position + 5] == 0x44 && image[position + 6] == 0x44)
                events.push_back("delay " + std::to_string(stack.empty() ? 0 : stack.back() & 0xFFFF));
            else
                events.push_back("key");
            break;
        case 0xCB: events.push_back("retf"); return events;
        case 0xE8: {
            length = 3;
            auto d = static_cast<std::int16_t>(image[position + 1] | image[position + 2] << 8);
            // As in the dispatch, the displacement counts from the end of the three-byte call.
            std::size_t target = static_cast<std::size_t>(static_cast<long>(position) + 3 + d);
            // The routines called this way need a push cs before the near call, so that a far
            // return finds a segment as well as an offset. Without that marker on top, the message
            // names the instruction after the call.
            if (entry(1) != cs_marker) return cannot(position + 3);
            if (target == at.c + kit_font_routine_at) {
                // The argument lies under the CS marker. Only the marker is dropped; the argument
                // stays until a later instruction of the routine removes it.
                events.push_back("font " + std::to_string(stack.size() >= 2 ? entry(2) & 0xFFFF : 0));
                drop(1);
            } else if (target == at.c + kit_text_routine_at) {
                // From the top: CS, colour, the words' offset, DS, row, column. The calling code
                // thus pushes the column first. A marker where a plain word belongs is refused
                // along with a stack that is too short.
                if (stack.size() < 6 || entry(4) != ds_marker || entry(2) > 0xFFFF || entry(3) > 0xFFFF)
                    return cannot(position);
                const std::uint8_t* words = ds_pointer(v, entry(3), 1);
                if (!words) return cannot(position);
                // The colour is printed as a whole word and so shows a stray high byte, while row
                // and column are cut to one byte. The line is cut at 199 characters, which
                // `expected_events` does not do, so a description's words must stay within that to
                // compare equal.
                std::snprintf(text, sizeof text, "text %u %u %u %s", entry(2), entry(5) & 0xFF, entry(6) & 0xFF,
                              reinterpret_cast<const char*>(words));
                events.push_back(text);
                // All five arguments go together with the CS marker, unlike the font call's.
                drop(6);
            } else if (target == at.shape) {
                // From the top: CS, the picture's offset, DS, row, column. Offsets below 1894 are
                // refused, as the subtraction below would wrap.
                if (stack.size() < 5 || entry(3) != ds_marker || entry(2) <= 1893 || entry(2) > 0xFFFF)
                    return cannot(position);
                // Pictures lie 128 bytes apart from offset 1894, so 5222 gives (5222 - 1894) / 128
                // = 26. The number wraps at 256: offset 34662 gives 0 again.
                std::snprintf(text, sizeof text, "shape %u %u %u", ((entry(2) - 1894) >> 7) % 256, entry(4) & 0xFF,
                              entry(5) & 0xFF);
                events.push_back(text);
                drop(5);
            } else if (target == at.c + kit_clear_routine_at || target == at.c + kit_palette_0_routine_at ||
                       target == at.c + kit_palette_1_routine_at || target == at.notice) {
                events.push_back(target == at.notice                             ? "notice"
                                 : target == at.c + kit_clear_routine_at         ? "clear"
                                 : target == at.c + kit_palette_0_routine_at     ? "palette 0"
                                                                                 : "palette 1");
                // These four take no arguments, so the CS marker is all there is to drop.
                drop(1);
            } else {
                std::snprintf(text, sizeof text, "unexpected call to %zx", target - at.c);
                events.push_back(text);
                // How many arguments an unknown routine takes isn't known, so the stack could not
                // be followed past it.
                return events;
            }
            break;
        }
        default: return cannot(position);
        }
        if (pushed != 0xFFFFFFFFu) {
            // Tested before the push and before `position` moves, so the message names the
            // instruction that would overflow. An instruction pushes at most one entry, which
            // makes the equality enough.
            if (stack.size() == kit_routine_stack_limit) {
                std::snprintf(text, sizeof text, "stack overflow at %zx", position - at.c);
                events.push_back(text);
                return events;
            }
            stack.push_back(pushed);
        }
        position += length;
    }
    events.push_back("ran off the routine");
    return events;
}

// The events a description should produce.
std::vector<std::string> expected_events(const std::vector<screen_step>& steps) {
    std::vector<std::string> events;
    for (const screen_step& step : steps) {
        switch (step.kind) {
        // A page has no event of its own: it reads the same as a clear followed by font 6.
        case screen_step_kind::page: events.insert(events.end(), {"clear", "font 6"}); break;
        case screen_step_kind::clear: events.push_back("clear"); break;
        case screen_step_kind::palette_0: events.push_back("palette 0"); break;
        case screen_step_kind::palette_1: events.push_back("palette 1"); break;
        // A value of 2 selects 422, and every other value gives 6.
        case screen_step_kind::font: events.push_back(step.value == 2 ? "font 422" : "font 6"); break;
        case screen_step_kind::text:
            events.push_back("text " + std::to_string(step.colour) + " " + std::to_string(step.row) + " " +
                             std::to_string(step.column) + " " + step.text);
            break;
        case screen_step_kind::shape:
            events.push_back("shape " + std::to_string(step.value) + " " + std::to_string(step.row) + " " +
                             std::to_string(step.column));
            break;
        case screen_step_kind::delay: events.push_back("delay " + std::to_string(step.value)); break;
        case screen_step_kind::key_wait: events.push_back("key"); break;
        case screen_step_kind::notice: events.push_back("notice"); break;
        }
    }
    // Added for every description, so a comparison also fails when the routine stops early or runs
    // on.
    events.push_back("retf");
    return events;
}

struct loaded_volume {
    temp_folder folder;
    volume_image image;
    kit_module_map map;
    // Frees the image whichever assertion ends a test. The body runs before the members are
    // destroyed, so the folder outlives the image.
    ~loaded_volume() { free_volume_image(image); }
};

// Writes the volume, loads it back as the engine does, and keeps where the kit put everything.
void write_and_load(const kit_volume& volume, loaded_volume& out) {
    // The result goes through `out` because ASSERT macros need a function returning void. They
    // also leave only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as
    // well.
    std::string error;
    ASSERT_EQ(write_kit_volume(volume, out.folder.path, error), 0) << error;
    // The map comes from a second build of the same volume, so its offsets hold for the written
    // file only as long as building gives the same layout each time.
    build_load_module(volume, &out.map);
    char message[load_error_capacity];
    ASSERT_EQ(load_volume_image(out.image, (out.folder / kit_file_name(volume.number, "EXE")).c_str(), message,
                                sizeof message),
              0)
        << message;
}

TEST(KitRoutines, ThePatternsAreFoundWhereTheKitPutThem) {
    // One map has to fit both forms, since unpacking must give back the same load module.
    for (bool packed : {true, false}) {
        SCOPED_TRACE(packed ? "packed" : "plain");
        kit_volume volume = make_kit_volume(2);
        volume.packed = packed;
        loaded_volume v;
        ASSERT_NO_FATAL_FAILURE(write_and_load(volume, v));
        located at;
        ASSERT_EQ(locate(v.image, at), "");
        const kit_routine_map& r = v.map.routine_map;
        EXPECT_GT(at.c, 0u);
        // The map's offsets count from the start of the kit's routines, those in `at` from the
        // start of the image, so `v.map.routines` is added throughout.
        EXPECT_EQ(at.c, v.map.routines + r.code_base);
        EXPECT_EQ(at.shape, v.map.routines + r.shape_routine);
        EXPECT_EQ(at.notice, v.map.routines + r.notice_routine);
        EXPECT_EQ(at.reference, v.map.routines + r.notice_reference);
        for (int s = 0; s < kit_screen_count; ++s) EXPECT_EQ(at.screens[s], v.map.routines + r.screens[s]) << s;
        // Each routine sets DS to the data segment the engine found.
        for (std::size_t word : r.segment_words) {
            std::size_t w = v.map.routines + word;
            // The word is a segment number in 16-byte paragraphs: 0x0C40 stands for image offset
            // 0xC400.
            EXPECT_EQ((v.image.image[w] | v.image.image[w + 1] << 8) * 16u, v.image.data_segment) << word;
        }
    }
}

TEST(KitRoutines, EachScreenMakesTheCallsItsDescriptionAsksFor) {
    kit_volume volume = make_kit_volume(3);
    loaded_volume v;
    ASSERT_NO_FATAL_FAILURE(write_and_load(volume, v));
    located at;
    ASSERT_EQ(locate(v.image, at), "");
    for (int s = 0; s < kit_screen_count; ++s) {
        SCOPED_TRACE(kit_screen_names[s]);
        EXPECT_EQ(read_routine(v.image, at, at.screens[s]), expected_events(volume.screens.steps[s]));
    }
}

// Every kind of step with values at the ends of their ranges, so that a push in the wrong order, a lost high
// byte or a wrong font offset shows.
TEST(KitRoutines, EveryStepKindAtTheEndsOfItsRange) {
    using k = screen_step_kind;
    kit_volume volume = make_kit_volume(1);
    // A reference into the volume, so the steps added below are both written to the file and used
    // for the expected events.
    std::vector<screen_step>& steps = volume.screens.steps[kit_ordering];
    steps.clear();
    auto add = [&](k kind, int colour, int row, int column, int value, std::string text = "") {
        screen_step step;
        step.kind = kind;
        step.colour = colour;
        step.row = row;
        step.column = column;
        step.value = value;
        step.text = std::move(text);
        steps.push_back(step);
    };
    add(k::palette_1, 0, 0, 0, 0);
    add(k::palette_0, 0, 0, 0, 0);
    add(k::clear, 0, 0, 0, 0);
    // Font 422 is 0x01A6 and needs both bytes; with the high one lost it would read as 166.
    add(k::font, 0, 0, 0, 2);
    // This text and the next put zero in opposite places, row 24 column 0 and then row 0 column
    // 39, so swapped pushes cannot pass.
    add(k::text, 0, 24, 0, 0, "BOTTOM LEFT");
    add(k::text, 3, 0, 39, 0, "X");
    add(k::font, 0, 0, 0, 1);
    add(k::shape, 0, 0, 0, 0);
    // Picture 129 lies at offset 1894 + 129 * 128 = 18406, and the row, column and number all
    // differ, so each shows if misplaced.
    add(k::shape, 0, 91, 28, 129);
    // The largest delay one pushed word can hold, followed by the smallest.
    add(k::delay, 0, 0, 0, 65535);
    add(k::delay, 0, 0, 0, 0);
    add(k::key_wait, 0, 0, 0, 0);
    add(k::notice, 0, 0, 0, 0);
    add(k::page, 0, 0, 0, 0);
    add(k::key_wait, 0, 0, 0, 0);
    loaded_volume v;
    ASSERT_NO_FATAL_FAILURE(write_and_load(volume, v));
    located at;
    ASSERT_EQ(locate(v.image, at), "");
    EXPECT_EQ(read_routine(v.image, at, at.screens[kit_ordering]), expected_events(steps));
}

TEST(KitRoutines, EachBrokenVolumeFailsTheWayItsMessageSays) {
    for (int i = 0; i < broken_screen_case_count; ++i) {
        const broken_screen_case& c = broken_screen_cases[i];
        SCOPED_TRACE(c.name);
        temp_folder folder;
        std::string error, exe, message;
        ASSERT_EQ(write_broken_screen_volume(c.kind, folder.path, 1, error, &exe, &message), 0) << error;
        volume_image image;
        char load_error[load_error_capacity];
        ASSERT_EQ(load_volume_image(image, exe.c_str(), load_error, sizeof load_error), 0) << load_error;
        located at;
        std::string missing = locate(image, at);
        if (c.locating) {
            EXPECT_NE(missing, "");
            // The message is compared as the unfilled format text, with its %s still in place.
            EXPECT_EQ(message, "can't find %s in the EXE");
        } else {
            ASSERT_EQ(missing, "");
            std::vector<std::string> events = read_routine(image, at, at.screens[kit_story]);
            ASSERT_FALSE(events.empty());
            // Here the damage shows only when the story is run: the last event is the
            // interpreter's message, which the expected text carries after the routine's name.
            EXPECT_EQ("ShowStory: " + events.back(), message);
            // The other two screens must still run to their far return, which ties the failure to
            // the story routine alone.
            for (int s : {kit_instructions, kit_ordering})
                EXPECT_EQ(read_routine(image, at, at.screens[s]).back(), "retf") << kit_screen_names[s];
        }
        free_volume_image(image);
    }
}

// What each locating case takes away, so that a case cannot pass by failing for another reason.
TEST(KitRoutines, EachLocatingCaseMissesExactlyItsOwnPart) {
    // The texts have to equal what `locate` returns, letter for letter.
    const struct {
        broken_screen_kind kind;
        const char* missing;
    } cases[] = {
        {broken_screen_kind::no_font_pattern, "font routine"},
        {broken_screen_kind::font_pattern_at_zero, "font routine at 0"},
        {broken_screen_kind::no_shape_pattern, "shape routine"},
        {broken_screen_kind::no_notice_string, "notice string"},
        {broken_screen_kind::no_notice_reference, "notice reference"},
        {broken_screen_kind::no_notice_start, "notice routine start"},
        {broken_screen_kind::no_story_dispatch, "ShowStory dispatch"},
        {broken_screen_kind::no_instructions_dispatch, "ShowInstructions dispatch"},
        {broken_screen_kind::no_ordering_dispatch, "ShowOrderingInfo dispatch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        temp_folder folder;
        std::string error, exe;
        ASSERT_EQ(write_broken_screen_volume(c.kind, folder.path, 1, error, &exe, nullptr, false), 0) << error;
        volume_image image;
        char load_error[load_error_capacity];
        ASSERT_EQ(load_volume_image(image, exe.c_str(), load_error, sizeof load_error), 0) << load_error;
        located at;
        // As `locate` stops at the first missing part, an exact match also proves that everything
        // looked for earlier was still there.
        EXPECT_EQ(locate(image, at), c.missing);
        free_volume_image(image);
    }
}

class DemoScreens : public ::testing::TestWithParam<int> {};

// The demo volumes' screens as written by quil-mkvolume: found, and each routine running to its far return
// with the words and pictures its description gives.
TEST_P(DemoScreens, AreWrittenIntoTheVolumeAndRunToTheirEnd) {
    kit_volume volume;
    std::string error;
    ASSERT_EQ(make_content_volume(QUIL_CONTENT, GetParam(), volume, error), 0) << error;
    loaded_volume v;
    ASSERT_NO_FATAL_FAILURE(write_and_load(volume, v));
    located at;
    ASSERT_EQ(locate(v.image, at), "");
    // The kit's own volume of the same number, kept only to show that the screens differ from it.
    kit_volume defaults = make_kit_volume(GetParam());
    for (int s = 0; s < kit_screen_count; ++s) {
        SCOPED_TRACE(kit_screen_names[s]);
        const std::vector<screen_step>& steps = volume.screens.steps[s];
        std::vector<std::string> events = read_routine(v.image, at, at.screens[s]);
        EXPECT_EQ(events, expected_events(steps));
        // The volume's own screens, not the kit's stand-ins; each ends waiting for a key.
        EXPECT_NE(expected_events(steps), expected_events(defaults.screens.steps[s]));
        // Stops here if there are fewer than two events, as the index below would wrap. The last
        // event is the far return, so the one before it is the routine's last action.
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events[events.size() - 2], "key");
        int pages = 0, shapes = 0;
        for (const screen_step& step : steps) {
            // Each comparison adds 1 when true and 0 when false.
            pages += step.kind == screen_step_kind::page;
            shapes += step.kind == screen_step_kind::shape;
        }
        if (s == kit_story) {
            EXPECT_GE(pages, 2);
        }
        if (s == kit_instructions) {
            EXPECT_GE(shapes, 4) << "the pieces, creatures and hazards beside their words";
        }
    }
}

// The parameter is the volume number, so each demo volume is a test of its own.
INSTANTIATE_TEST_SUITE_P(Volumes, DemoScreens, ::testing::Values(1, 2, 3, 4));

}  // namespace

// transitions_test.cpp -- picture transitions: the whole picture at the end, each effect frame by frame, the pace
#include "frontend/transitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/pump.h"
#include "picture/cga_screen.h"
#include "picture/linear_bitmap.h"
#include "sound/speaker.h"

namespace {

constexpr std::uint8_t undrawn = 0xFF;  // the screen before each transition; the picture never holds this byte

// Every row and every byte column of the picture differs from the others, so a row or column copied from the
// wrong place shows.
const linear_bitmap& picture() {
    static const linear_bitmap bitmap = [] {
        linear_bitmap b;
        for (int y = 0; y < linear_lines; ++y)
            for (int x = 0; x < linear_line_bytes; ++x)
                b.bytes[y * linear_line_bytes + x] = static_cast<std::uint8_t>((x * 3 + y * 7) % 255);
        return b;
    }();
    return bitmap;
}

using screen_image = std::array<std::uint8_t, cga_bytes>;

screen_image whole_picture_on_undrawn_screen() {
    std::memset(cga_screen, undrawn, sizeof cga_screen);
    show_linear_bitmap(picture());
    screen_image image;
    std::memcpy(image.data(), cga_screen, sizeof cga_screen);
    std::memset(cga_screen, undrawn, sizeof cga_screen);
    return image;
}

// The fake window: what the screen held at each presentation. It passes its pictures as smooth movement at a
// 1 Hz monitor, which holds the pump's rate limit off for a second, so it presents only when a redraw was
// asked for: once at each frame end's wait, never in the middle of one.
std::vector<screen_image> shown;

void drain_nothing() {}
present_outcome record_screen() {
    screen_image image;
    std::memcpy(image.data(), cga_screen, sizeof cga_screen);
    shown.push_back(image);
    return present_outcome::moving;
}
const window_pump fake_window{drain_nothing, record_screen};

void start_clean() {
    reset_pump();
    reset_speaker();
    reset_transitions();
    shown.clear();
    std::memset(cga_screen, undrawn, sizeof cga_screen);
}

class TransitionWindow : public ::testing::Test {
protected:
    void SetUp() override {
        start_clean();
        set_refresh_rate(1);
        plug_window(&fake_window);
    }
    void TearDown() override {
        plug_window(nullptr);
        start_clean();
        std::memset(cga_screen, 0, sizeof cga_screen);
    }
};

// The first byte (visible part only) where a presented screen is not what `source` says: the picture byte
// index that should be at byte x of screen row y after frame f, or -1 where nothing should be drawn yet.
using source_fn = int (*)(int s, int f, int x, int y);

std::string first_difference(const screen_image& screen, int s, int f, source_fn source) {
    for (int y = 0; y < linear_lines; ++y)
        for (int x = 0; x < linear_line_bytes; ++x) {
            const int from = source(s, f, x, y);
            const int want = from < 0 ? undrawn : picture().bytes[from];
            const int got = screen[static_cast<std::size_t>(cga_row_offset(y) + x)];
            if (got != want)
                return "frame " + std::to_string(f) + ", row " + std::to_string(y) + ", byte " + std::to_string(x) +
                       ": " + std::to_string(got) + " instead of " + std::to_string(want);
        }
    return "";
}

int at(int x, int y) { return y * linear_line_bytes + x; }

// ---- Every kind and variant ends on the whole picture -------------------------------------------------------

struct effect {
    int kind;
    int variant;
};

// The waits are laid on a sound recording's timeline (see RecordedWaits below), so the table takes no time.
class WholePicture : public ::testing::TestWithParam<effect> {
protected:
    void SetUp() override {
        start_clean();
        begin_sound_recording();
    }
    void TearDown() override {
        start_clean();
        std::memset(cga_screen, 0, sizeof cga_screen);
    }
};

// Steps 48 to 64 are left out: opening boxes with strips that wide end before their rising band reaches the
// top, as the DOS game's did. The title and menu use steps 8 and 16.
TEST_P(WholePicture, EndsAsTheWholePictureShownAtOnce) {
    const screen_image whole = whole_picture_on_undrawn_screen();
    for (int step : {1, 2, 5, 7, 8, 9, 16, 24, 32, 40}) {
        SCOPED_TRACE("step " + std::to_string(step));
        std::memset(cga_screen, undrawn, sizeof cga_screen);
        set_transition_step(step);
        set_transition_kind(GetParam().kind);
        run_transition(picture(), GetParam().variant);
        EXPECT_EQ(0, std::memcmp(cga_screen, whole.data(), sizeof cga_screen));
    }
}

const effect every_effect[] = {
    {0, 2}, {0, 1}, {0, 4}, {0, 8}, {1, 2}, {1, 1}, {3, 4}, {3, 2}, {3, 1}, {3, 8}, {6, 2},
    {6, 8}, {7, 10}, {7, 9}, {7, 5}, {7, 6}, {9, 0}, {2, 0}, {4, 1}, {5, 2}, {8, 4},
};
INSTANTIATE_TEST_SUITE_P(EveryKind, WholePicture, ::testing::ValuesIn(every_effect),
                         [](const ::testing::TestParamInfo<effect>& info) {
                             return "kind" + std::to_string(info.param.kind) + "_variant" +
                                    std::to_string(info.param.variant);
                         });

// ---- Frame by frame ------------------------------------------------------------------------------------------

struct frame_row {
    const char* name;
    int kind;
    int variant;
    int step;
    int frames;
    source_fn source;
};

// Bands of s + 1 rows from the top: rows 0 to s(f + 1) after frame f.
int wiped_down(int s, int f, int x, int y) { return y <= std::min(s * (f + 1), 199) ? at(x, y) : -1; }
// 8-pixel strips (two bytes) from the left, whatever the step; the frame past the edge adds nothing.
int wiped_right(int, int f, int x, int y) { return x < 2 * (f + 1) ? at(x, y) : -1; }
// Two strips a frame from the centre outwards.
int split_sideways(int, int f, int x, int y) { return std::abs(2 * x + 1 - 80) < 4 * (f + 1) ? at(x, y) : -1; }
// The picture's lowest v rows shown at the top, v growing by s.
int slid_down(int s, int f, int x, int y) {
    const int v = std::min(s * (f + 1), 200);
    return y < v ? at(x, 200 - v + y) : -1;
}
// The picture's left part shown at the right edge, one 8-pixel column more each frame.
int slid_from_right(int, int f, int x, int y) {
    const int v = std::min(8 * (f + 1), 319);
    const int first = (320 - v) / 4;
    return x >= first && x - first < (v + 1) / 4 ? at(x - first, y) : -1;
}
// Strips closing in from both sides, bands of 9 rows from the top and bottom that stop once they meet.
int boxes_closing(int, int f, int x, int y) {
    const int o = std::min(8 * f, 96);
    const bool drawn = x < 2 * (f + 1) || x >= 80 - 2 * (f + 1) || y <= o + 8 || y >= 200 - (9 + o);
    return drawn ? at(x, y) : -1;
}
// 8-pixel tiles (40 x 25) by diagonals from the top-left corner ...
int diagonal_from_top_left(int, int f, int x, int y) { return x / 2 + y / 8 <= f ? at(x, y) : -1; }
// ... and from the bottom-right corner, where column + row = 63.
int diagonal_from_bottom_right(int, int f, int x, int y) { return x / 2 + y / 8 >= 63 - f ? at(x, y) : -1; }

class FrameByFrame : public TransitionWindow, public ::testing::WithParamInterface<frame_row> {};

TEST_P(FrameByFrame, EachFramePresentsItsPiecesInOrder) {
    const frame_row& row = GetParam();
    set_transition_step(row.step);
    set_transition_delay(1);  // the menu's pace: every frame waits, so every frame is presented
    set_transition_kind(row.kind);
    run_transition(picture(), row.variant);

    ASSERT_EQ(shown.size(), static_cast<std::size_t>(row.frames));
    for (int f = 0; f < row.frames; ++f) {
        const std::string difference = first_difference(shown[static_cast<std::size_t>(f)], row.step, f, row.source);
        ASSERT_EQ(difference, "");
    }
    EXPECT_EQ(0, std::memcmp(cga_screen, shown.back().data(), sizeof cga_screen));
}

const frame_row frame_rows[] = {
    // name                      kind var step frames  what each frame adds
    {"wipe_down_step_8", 0, 8, 8, 25, wiped_down},  // y = 0 ... 192: the band at 192 is drawn from row 191
    {"wipe_down_step_1", 0, 8, 1, 200, wiped_down},  // a step under 8 still draws bands of step + 1 rows ...
    {"wipe_down_step_7", 0, 8, 7, 29, wiped_down},
    {"wipe_right_step_1", 0, 2, 1, 41, wiped_right},  // ... but strips and tiles of 8 pixels
    {"split_sideways", 1, 2, 8, 20, split_sideways},
    {"slide_down", 3, 8, 8, 25, slid_down},
    {"slide_from_right", 3, 1, 8, 40, slid_from_right},
    {"boxes_closing", 6, 2, 8, 20, boxes_closing},
    {"diagonals_from_top_left", 7, 10, 8, 66, diagonal_from_top_left},  // the last two frames redraw the last row
    {"diagonals_from_bottom_right_step_7", 7, 5, 7, 66, diagonal_from_bottom_right},
};
INSTANTIATE_TEST_SUITE_P(Effects, FrameByFrame, ::testing::ValuesIn(frame_rows),
                         [](const ::testing::TestParamInfo<frame_row>& info) { return std::string(info.param.name); });

// The title's dissolve: 20 x 13 tiles of 16 pixels, one a frame, in the order the seed gives, the last row's
// tiles pulled up to y = 184 so that they end at the screen's bottom.
TEST_F(TransitionWindow, DissolveDrawsEachTileOnceInTheSeedsOrder) {
    set_transition_step(16);
    set_transition_delay(1);
    std::uint64_t tick;
    do {  // the seed's second word is the tick count: take it where the tick cannot have changed meanwhile
        tick = tick_clock();
        set_transition_kind(9);
    } while (tick_clock() != tick);
    run_transition(picture(), 0);

    constexpr int columns = 20, rows = 13;
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(columns * rows));
    // The generator in its two words, as the DOS game computed it.
    unsigned p = 0, q = static_cast<unsigned>(tick & 0xFFFF);
    bool drawn[columns * rows] = {};
    screen_image before;
    std::memset(before.data(), undrawn, before.size());
    int last_row_tiles = 0;
    for (int f = 0; f < columns * rows; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const unsigned low = (p * 0xDADA) % 65536 + 0xFEED;
        const unsigned next_p = (q * 0xDADA + 12 * p + 12 + p * 0xDADA / 65536 + low / 65536) % 65536;
        q = low % 65536;
        p = next_p;
        int k = std::max(1, static_cast<int>((p % 32768) * static_cast<unsigned>(columns * rows - f) / 32767));
        int index = 0;
        while (drawn[index] || --k > 0) ++index;
        drawn[index] = true;
        const int column = index % columns == 0 ? columns - 1 : index % columns - 1;
        const int tile_x = column * 16, tile_y = std::min(index / columns * 16, 184);
        last_row_tiles += tile_y == 184;

        const screen_image& now = shown[static_cast<std::size_t>(f)];
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 80; ++x) {
                const bool in_tile = y >= tile_y && y < tile_y + 16 && x >= tile_x / 4 && x < tile_x / 4 + 4;
                const std::size_t offset = static_cast<std::size_t>(cga_row_offset(y) + x);
                const int want = in_tile ? picture().bytes[at(x, y)] : before[offset];
                ASSERT_EQ(now[offset], want) << "row " << y << ", byte " << x << " (tile at " << tile_x << ", "
                                             << tile_y << ")";
            }
        before = now;
    }
    EXPECT_EQ(last_row_tiles, columns);
    EXPECT_EQ(0, std::memcmp(before.data(), whole_picture_on_undrawn_screen().data(), before.size()));
}

TEST_F(TransitionWindow, AtOnceKindsShowThePictureWithoutWaiting) {
    const screen_image whole = whole_picture_on_undrawn_screen();
    for (int kind : {2, 4, 5, 8}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        std::memset(cga_screen, undrawn, sizeof cga_screen);
        set_transition_delay(500);
        set_transition_kind(kind);
        pump_and_present();  // whatever redraw was pending is done with
        shown.clear();
        run_transition(picture(), kind % 3);
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(0, std::memcmp(cga_screen, whole.data(), sizeof cga_screen));
        pump_and_present();  // the transition asked for the finished picture to be shown
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(0, std::memcmp(shown[0].data(), whole.data(), sizeof cga_screen));
    }
}

// A value outside a setting's range leaves the setting as it was.
TEST_F(TransitionWindow, SettingsOutOfRangeAreIgnored) {
    set_transition_kind(0);
    set_transition_step(64);
    for (int kind : {10, -1}) set_transition_kind(kind);
    for (int step : {0, 65, -8}) set_transition_step(step);
    run_transition(picture(), 8);
    // Still wiping down (not shown at once) in bands of 65 rows: y = 0, 64, 128, 192.
    ASSERT_EQ(shown.size(), 4u);
    for (int f = 0; f < 4; ++f) EXPECT_EQ(first_difference(shown[static_cast<std::size_t>(f)], 64, f, wiped_down), "");
}

// ---- The dissolve's generator -------------------------------------------------------------------------------

TEST(DissolveSeed, WordsAsTheDosGameComputedThem) {
    struct row {
        dissolve_seed from;
        dissolve_seed to;
        const char* working;
    } rows[] = {
        {{0, 0}, {0x000C, 0xFEED}, "0 x 0xCDADA + 0xCFEED = 0x000CFEED"},
        {{0, 1}, {0xDAE6, 0xFEED}, "0x10000 x 0xCDADA = 0xDADA0000 (mod 2^32), + 0xCFEED = 0xDAE6FEED"},
        {{0xFFFF, 0xFFFF}, {0x0000, 0x2413}, "-1 x 0xCDADA + 0xCFEED = 0x2413"},
        {{0x000C, 0xFEED},
         {0xE879, 0x4125},
         "low: 12 x 0xDADA = 672312 = 10 x 65536 + 16952, + 0xFEED = 82213: 0x4125, carry 1; "
         "high: 0xFEED x 0xDADA + 12 x 12 + 12 + 10 + 1 = 3656312953 = 59513 (0xE879) mod 65536"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.working);
        const dissolve_seed next = next_dissolve_seed(r.from);
        EXPECT_EQ(next.p, r.to.p);
        EXPECT_EQ(next.q, r.to.q);
    }
}

TEST(DissolveSeed, PicksATileAmongThoseLeft) {
    struct row {
        std::uint16_t p;
        int remaining;
        int pick;
    } rows[] = {
        {0x000C, 260, 1},    // 12 x 260 / 32767 = 0, raised to the first tile
        {0xE879, 259, 211},  // 0x6879 = 26745: 26745 x 259 / 32767 = 211.4
        {0x7FFF, 260, 260},  // the largest word picks the last tile
        {0xFFFF, 5, 5},      // the top bit is dropped
        {0x8000, 7, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.p);
        EXPECT_EQ(dissolve_pick(r.p, r.remaining), r.pick);
    }
}

// ---- The pace ------------------------------------------------------------------------------------------------

TEST(TransitionPace, FrameCostInWholeMillisecondsWithTheRestCarried) {
    struct row {
        int delay, pixels, pieces;
        double carry;
        int wait;
        double carry_after;
    } rows[] = {
        {1, 16000, 1, 0.0, 11, 0.286572207760425},  // 9.886572207760425 + 1 + 0.4
        {0, 1600, 1, 0.0, 0, 0.5},                  // under a millisecond: nothing waited, all carried
        {0, 1600, 1, 0.5, 1, 0.0},
        {500, 0, 0, 0.75, 4944, 0.0361038802125},  // 4943.2861038802125 + 0.75
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.delay);
        double carry = r.carry;
        EXPECT_EQ(transition_frame_wait(r.delay, r.pixels, r.pieces, carry), r.wait);
        EXPECT_NEAR(carry, r.carry_after, 1e-9);
    }
}

// While the speaker records a tone sequence, every wait only lays its milliseconds on the recording's timeline
// (n x 44100 / 1000 samples), so the transition's waits add up there without taking any time.
class RecordedWaits : public ::testing::Test {
protected:
    void SetUp() override {
        start_clean();
        begin_sound_recording();
    }
    void TearDown() override {
        start_clean();
        std::memset(cga_screen, 0, sizeof cga_screen);
    }
};

TEST_F(RecordedWaits, MenuWipeWaitsItsCostAndCarriesTheRestToTheNextPicture) {
    set_transition_step(8);
    set_transition_delay(1);
    for (int delay : {501, -1}) set_transition_delay(delay);  // ignored: the delay stays 1
    set_transition_kind(0);
    // 25 bands of 9 rows, each frame 9.886572207760425 + 2880 / 16000 + 0.4 = 10.466572207760425 ms:
    // 261.664 ms in all, waited as 14 waits of 10 ms and 11 of 11 ms (441 and 485 samples), 0.664 carried.
    run_transition(picture(), 8);
    EXPECT_EQ(recording_timeline(), 14u * 441 + 11 * 485);
    // The next picture starts with that 0.664: 262.329 ms, 13 waits of 10 ms and 12 of 11 ms.
    const std::uint32_t first = recording_timeline();
    std::memset(cga_screen, undrawn, sizeof cga_screen);
    run_transition(picture(), 8);
    EXPECT_EQ(recording_timeline() - first, 13u * 441 + 12 * 485);
}

TEST_F(RecordedWaits, LongestDelay) {
    set_transition_step(64);
    set_transition_delay(500);
    set_transition_kind(0);
    // 4 bands of 65 rows, 4943.286 + 1.3 + 0.4 = 4944.986 ms each: waits of 4944, 4945, 4945 and 4945 ms.
    run_transition(picture(), 8);
    EXPECT_EQ(recording_timeline(), 4944u * 44100 / 1000 + 3 * (4945u * 44100 / 1000));
}

// Each diagonal walks the whole width of the grid; tiles below the last row are drawn again on it, and cost
// their time like any other.
TEST_F(RecordedWaits, DiagonalsPayForTilesDrawnAgain) {
    set_transition_step(64);  // 64-pixel tiles, 5 x 4: 9 frames of 1, 2, 3, 4, 5, 5, 5, 5 and 5 tiles
    set_transition_kind(7);
    // 35 tiles of 0.256 + 0.4 ms = 22.96 ms in all, waited as 1, 2, 3, 3, 4, 3, 3 and 3 ms (the first frame's
    // 0.656 ms is carried): 44 + 88 + 132 + 132 + 176 + 3 x 132 samples. Drawing only the tiles inside the
    // grid (20 of them, 13.12 ms) would wait 13 ms.
    run_transition(picture(), 10);
    EXPECT_EQ(recording_timeline(), 44u + 88 + 132 + 132 + 176 + 3 * 132);
}

}  // namespace

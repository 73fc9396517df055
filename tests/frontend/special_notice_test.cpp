// special_notice_test.cpp -- the special notice: its nine strings in their places and fonts, and the key that ends it
#include "frontend/special_notice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/screen_text.h"
#include "host/pump.h"
#include "input/key_queue.h"
#include "picture/cga_screen.h"
#include "picture/text.h"
#include "support/test_files.h"
#include "volume/volume_image.h"
#include "volume_kit/volume_kit.h"

namespace {

const char* const notice_heading = "*** SPECIAL NOTICE ***";
constexpr int typed_key = 'k';

struct notice_place {
    int colour, row, column;
};
// The heading and the seven lines after it, in the volume's second font; the ninth line in the first.
const notice_place places[8] = {{1, 0, 9}, {3, 3, 0}, {3, 5, 0}, {3, 7, 0}, {3, 9, 0}, {3, 11, 0}, {3, 13, 0}, {1, 17, 0}};
const notice_place ninth_place = {2, 24, 7};

// The window: counts its pumps and types one key on the chosen pump.
struct notice_window_record {
    int pumps = 0;
    int key_on_pump = 0;
};
notice_window_record pumps_seen;

void drain() {
    if (++pumps_seen.pumps == pumps_seen.key_on_pump) push_key(typed_key);
    if (pumps_seen.pumps > 200) request_quit();  // a notice that never stops waiting fails instead of hanging
}
present_outcome present_nothing() { return present_outcome::still; }
const window_pump notice_window = {drain, present_nothing};

class SpecialNotice : public ::testing::Test {
protected:
    temp_folder folder;
    kit_volume kit = make_kit_volume(1);
    volume_image volume;
    std::vector<std::string> lines;  // the nine strings from the heading on

    void load() {
        std::string error;
        ASSERT_EQ(write_kit_volume(kit, folder.path, error), 0) << error;
        char text[load_error_capacity];
        ASSERT_EQ(load_volume_image(volume, (folder / "QUIL1.EXE").c_str(), text, sizeof text), 0) << text;
    }
    void SetUp() override {
        const auto heading = std::find(kit.texts.begin(), kit.texts.end(), notice_heading);
        ASSERT_LE(heading + 9, kit.texts.end());
        lines.assign(heading, heading + 9);
        reset_pump();
        clear_key_queue();
        pumps_seen = {};
    }
    void TearDown() override {
        plug_window(nullptr);
        reset_pump();
        clear_key_queue();
        forget_volume_font();
        free_volume_image(volume);
    }
};

// Which cells the drawn lines cover; every other pixel of the screen must be 0.
bool in_line(const notice_place& place, const std::string& text, int row, int column) {
    return row == place.row && column >= place.column && column < place.column + static_cast<int>(as_read(text, place.column).size());
}

TEST_F(SpecialNotice, DrawsItsLinesUntilAKeyIsWaitingAndLeavesTheKeyQueued) {
    struct row {
        const char* why;
        bool key_before;  // a key already queued as the notice starts
        int key_on_pump;  // the window types a key on this pump (the notice pumps once after each line)
        int lines_drawn;  // of the first eight
        bool ninth;
        int pumps;        // drawing pumps once a line; waiting, the pauses between looks pump too, and the
                          // key is seen at the next look
    } rows[] = {
        {"a key on the wait's first look", false, 9, 8, true, 9},
        {"a key after a few looks", false, 12, 8, true, 18},
        {"a key after the heading stops it there", false, 1, 1, false, 1},
        {"a key after the fourth line", false, 4, 4, false, 4},
        {"a key after the eighth line: no ninth line, no wait", false, 8, 8, false, 8},
        {"a key already waiting stops it after the heading", true, 0, 1, false, 1},
    };
    load();
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        reset_pump();
        clear_key_queue();
        pumps_seen = {};
        pumps_seen.key_on_pump = r.key_on_pump;
        if (r.key_before) push_key(typed_key);
        std::memset(cga_screen, 0xFF, sizeof cga_screen);
        plug_window(&notice_window);
        show_special_notice(volume);
        plug_window(nullptr);

        if (r.ninth) {
            EXPECT_GE(pumps_seen.pumps, r.key_on_pump);
            EXPECT_LE(pumps_seen.pumps, r.pumps);
        } else {
            EXPECT_EQ(pumps_seen.pumps, r.pumps);
        }
        EXPECT_FALSE(quit_requested());
        EXPECT_EQ(pop_key(), typed_key) << "the key is left for the next screen";
        EXPECT_TRUE(key_queue_empty());

        select_volume_font(volume, second_volume_font_offset);
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE("line " + std::to_string(i + 1));
            const notice_place& p = places[i];
            const std::string expected = as_read(lines[static_cast<std::size_t>(i)], p.column);
            const int length = static_cast<int>(expected.size());
            if (i < r.lines_drawn) {
                EXPECT_EQ(text_at(p.row, p.column, length), expected);
                EXPECT_EQ(colour_at(p.row, p.column, length), p.colour);
            } else {
                EXPECT_EQ(colour_at(p.row, p.column, length), -1) << "not drawn";
            }
        }
        select_volume_font(volume, volume_font_offset);
        const std::string ninth = as_read(lines[8], ninth_place.column);
        const int ninth_length = static_cast<int>(ninth.size());
        if (r.ninth) {
            EXPECT_EQ(text_at(ninth_place.row, ninth_place.column, ninth_length), ninth);
            EXPECT_EQ(colour_at(ninth_place.row, ninth_place.column, ninth_length), ninth_place.colour);
        } else {
            EXPECT_EQ(colour_at(ninth_place.row, ninth_place.column, ninth_length), -1) << "no ninth line";
        }

        // Nothing else: the screen was cleared first.
        int stray = 0;
        for (int y = 0; y < screen_height; ++y)
            for (int x = 0; x < screen_width; ++x) {
                bool covered = false;
                for (int i = 0; i < 8; ++i) covered = covered || in_line(places[i], lines[static_cast<std::size_t>(i)], y / 8, x / 8);
                covered = covered || in_line(ninth_place, lines[8], y / 8, x / 8);
                if (!covered && screen_pixel(x, y) != 0) ++stray;
            }
        EXPECT_EQ(stray, 0) << "pixels set outside the notice's lines";
    }
}

TEST_F(SpecialNotice, AVolumeWithoutTheHeadingGetsACleanScreenAndNoWait) {
    struct row {
        const char* why;
        const char* heading;  // in place of the kit's heading; null: removed
    } rows[] = {
        {"no heading", nullptr},
        {"only a longer string that begins like it", "*** SPECIAL NOTICE *** OLD"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        kit = make_kit_volume(1);
        const auto heading = std::find(kit.texts.begin(), kit.texts.end(), notice_heading);
        ASSERT_NE(heading, kit.texts.end());
        if (r.heading) *heading = r.heading;
        else kit.texts.erase(heading);
        forget_volume_font();
        free_volume_image(volume);
        load();
        pumps_seen = {};
        pumps_seen.key_on_pump = 1;
        std::memset(cga_screen, 0xFF, sizeof cga_screen);
        plug_window(&notice_window);
        show_special_notice(volume);
        plug_window(nullptr);

        EXPECT_EQ(pumps_seen.pumps, 0) << "nothing waited for";
        EXPECT_TRUE(key_queue_empty());
        int set = 0;
        for (int y = 0; y < screen_height; ++y)
            for (int x = 0; x < screen_width; ++x) set += screen_pixel(x, y) != 0;
        EXPECT_EQ(set, 0);
    }
}

}  // namespace

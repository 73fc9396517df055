// title_test.cpp -- the title picture with its label and dissolve, and the opening of a volume: notice once, keys
#include "frontend/title.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/high_scores.h"
#include "frontend/menu_picture.h"
#include "frontend/transitions.h"
#include "game/screen_text.h"
#include "host/performance_clock.h"
#include "host/pump.h"
#include "input/key_queue.h"
#include "picture/cga_screen.h"
#include "picture/text.h"
#include "sound/speaker.h"
#include "support/test_files.h"
#include "volume/volume_image.h"
#include "volume_kit/volume_kit.h"

namespace {

// Rows and columns here count 8-pixel text cells, so the label covers pixel rows 160 to 167 and
// starts at x = 72. The 160 rows above it are pure picture, which is why note_partly_drawn_title
// stops at 160.
constexpr int label_row = 20, label_column = 9;
// The two keys must differ: a test that finds notice_key first in the queue then knows the title's
// key was taken out by the title itself.
constexpr int title_key = 't', notice_key = 'n';
constexpr int max_idle_pumps = 50;

// Returns the first match in the kit's order, or an empty string when no text begins with the
// prefix; rfind with position 0 tests the beginning alone.
std::string first_text_beginning(const kit_volume& kit, const std::string& prefix) {
    for (const std::string& text : kit.texts)
        if (text.rfind(prefix, 0) == 0) return text;
    return "";
}

// The player at the window: it presses a key when the title shows its label and when the notice shows its
// last line, and closes the window when it sees nothing to answer for a while. It notes what it answered.
struct title_player {
    // Kept in order of answering, so tests compare the whole list and an extra, missing or swapped
    // screen shows.
    std::vector<std::string> answered;
    int idle_pumps = 0;
    int idle_limit = max_idle_pumps;
    // Must be set before presenting_player_window is plugged, since note_partly_drawn_title
    // dereferences it at each presentation.
    const colour_image* title = nullptr;
    int partly_drawn_frames = 0;  // presented with the title's top rows partly drawn
};
// The window's callbacks take no arguments, so they share their state with the tests through this
// object. Each opening has to reset it.
title_player player;

// Runs whenever the pump drains window input. It recognises a screen by reading text cells back
// from the CGA memory, and asks for both the words and their colour, so other text in the same
// cells is not answered.
void drain_player() {
    // A pushed key may wait unread while its screen is still up; without this check the same
    // screen would be answered again.
    if (quit_requested() || !key_queue_empty()) return;
    // Five answers are let through and the next call quits. The longest list a test expects has
    // two, so the comparison fails instead of the loop running on.
    if (player.answered.size() > 4) {  // a screen that keeps asking; the test fails on what was noted
        request_quit();
        return;
    }
    if (text_at(label_row, label_column, 4) == "VOL." && colour_at(label_row, label_column, 4) == 1) {
        player.answered.push_back("title");
        push_key(title_key);
    } else if (text_at(24, 7, 5) == "PRESS" && colour_at(24, 7, 5) == 2) {
        player.answered.push_back("notice");
        push_key(notice_key);
    } else if (++player.idle_pumps > player.idle_limit) {
        // The note goes into the same list as the answers, so a sequence that got stuck fails its
        // comparison with a readable reason. With the default limit this happens on the 51st idle
        // pump in a row.
        player.answered.push_back("nothing to answer");
        request_quit();
        return;
    } else {
        // Leaves before the reset below, so idle pumps add up until something is answered.
        return;
    }
    player.idle_pumps = 0;
}
present_outcome present_nothing() { return present_outcome::still; }
const window_pump player_window = {drain_player, present_nothing};

// Sorts each of the top 160 rows as drawn, blank or neither. With 100 drawn, 50 blank and 10 mixed
// rows the sum is 150, so the frame counts. A row that is blank in the picture itself may count as
// both, which can hide a mixed row but cannot make one up.
present_outcome note_partly_drawn_title() {
    int drawn_rows = 0, blank_rows = 0;
    for (int y = 0; y < 160; ++y) {
        bool drawn = true, blank = true;
        for (int x = 0; x < screen_width; ++x) {
            drawn = drawn && screen_pixel(x, y) == (*player.title)[colour_index(x, y)];
            blank = blank && screen_pixel(x, y) == 0;
        }
        drawn_rows += drawn;
        blank_rows += blank;
    }
    if (drawn_rows + blank_rows < 160) ++player.partly_drawn_frames;  // rows with some tiles drawn, some not
    return present_outcome::still;
}
const window_pump presenting_player_window = {drain_player, note_partly_drawn_title};

class Title : public ::testing::Test {
protected:
    // The volume's files live here for the whole test, because the title picture is read from the
    // folder when it is shown, not when the volume is loaded.
    temp_folder folder;
    kit_volume kit = make_kit_volume(1);
    volume_image volume;
    colour_image picture;

    // Writes the kit out as files and loads them back. A test that wants a different volume must
    // change the kit before this call.
    void load() {
        std::string error;
        ASSERT_EQ(write_kit_volume(kit, folder.path, error), 0) << error;
        char text[load_error_capacity];
        ASSERT_EQ(load_volume_image(volume, (folder / "QUIL1.EXE").c_str(), text, sizeof text), 0) << text;
        // The expected pixels come straight from the kit's bytes and not from the screen, so a
        // drawing error cannot slip into both sides of a comparison.
        picture = linear_colours(kit.cf1);
    }
    void SetUp() override {
        kit.cf1 = scrambled_picture(0x71713u);
        start_clean();
    }
    void TearDown() override {
        // The window, pump and transitions are reset first and the font selection is dropped
        // before the volume it was made from is freed.
        start_clean();
        forget_volume_font();
        free_volume_image(volume);
        high_scores = {};
    }
    // These settings are global and outlast a test, so this runs both before and after each one.
    static void start_clean() {
        plug_window(nullptr);
        reset_pump();
        reset_speaker();
        reset_transitions();
        clear_key_queue();
        cga_palette_state = {};
        clear_screen();
        // Also drops the title pointer, which refers to a member of the fixture about to be
        // destroyed.
        player = {};
    }
    // The opening with the player at the window; its waits take no time (laid on a sound recording's
    // timeline), so only the key waits pump.
    int opening(char* error = nullptr, std::size_t capacity = 0) {
        // Stands in for callers that pass no buffer; they check the return value and not the
        // message.
        char text[load_error_capacity] = "";
        // Reset at the start and not at the end, so the caller can still read what was answered
        // after the return.
        player = {};
        clear_screen();
        begin_sound_recording();
        plug_window(&player_window);
        const int result = error ? title_sequence(volume, error, capacity) : title_sequence(volume, text, sizeof text);
        plug_window(nullptr);
        // Ends the recording, so that later waits are real again and the next opening starts a
        // timeline of its own.
        reset_speaker();
        return result;
    }
    // The screen is the title picture, with the label (when given) in colour 1 over its cells.
    void expect_title_screen(const std::string& label) {
        const std::string read = as_read(label, label_column);
        const int length = static_cast<int>(read.size());
        int differences = 0;
        for (int y = 0; y < screen_height; ++y)
            for (int x = 0; x < screen_width; ++x) {
                // Masks the label's cells: a text read as 23 characters leaves out x = 72 to 255
                // in the label's row. With an empty label nothing is masked and the full screen
                // must match.
                const bool label_cell = y / 8 == label_row && x / 8 >= label_column && x / 8 < label_column + length;
                if (!label_cell && screen_pixel(x, y) != picture[colour_index(x, y)]) ++differences;
            }
        EXPECT_EQ(differences, 0) << "pixels that are not the picture's outside the label";
        if (length > 0) {
            select_volume_font(volume, volume_font_offset);
            EXPECT_EQ(text_at(label_row, label_column, length), read);
            EXPECT_EQ(colour_at(label_row, label_column, length), 1);
        }
    }
};

TEST_F(Title, WithOrWithoutTheDissolveEndsOnThePictureAndTheVolumesLabel) {
    load();
    const std::string label = first_text_beginning(kit, "VOL. ");
    ASSERT_EQ(label, "VOL. 1: THE OUTER HALLS");
    std::array<std::uint8_t, cga_bytes> screens[2];
    for (int with_transition = 0; with_transition < 2; ++with_transition) {
        SCOPED_TRACE(with_transition ? "with the dissolve" : "at once");
        cga_palette_state = {};
        // The palette starts away from its defaults, so the zeros checked below can come only from
        // show_title.
        cga_palette_state.number = 1;
        cga_palette_state.bright = 1;
        cga_palette_state.background_colour = 9;
        // Fills the screen with colour 3, so a pixel that show_title fails to draw or clear stands
        // out.
        std::memset(cga_screen, 0xFF, sizeof cga_screen);
        // The first pass leaves a font selected; forgetting it makes the second pass select its
        // own.
        forget_volume_font();
        begin_sound_recording();
        char error[load_error_capacity] = "";
        EXPECT_EQ(show_title(volume, with_transition != 0, error, sizeof error), 0) << error;
        reset_speaker();
        EXPECT_EQ(cga_palette_state.number, 0);
        EXPECT_EQ(cga_palette_state.bright, 0);
        EXPECT_EQ(cga_palette_state.background_colour, 0);
        expect_title_screen(label);
        std::memcpy(screens[with_transition].data(), cga_screen, sizeof cga_screen);
    }
    // Compares row by row through cga_row_offset, because CGA memory keeps even and odd rows in
    // separate banks with bytes behind them that no row shows.
    for (int y = 0; y < screen_height; ++y)
        ASSERT_EQ(0, std::memcmp(screens[0].data() + cga_row_offset(y), screens[1].data() + cga_row_offset(y), cga_row_bytes))
            << "row " << y;
}

TEST_F(Title, WithoutAVolumeLabelShowsThePictureAlone) {
    // Done before load(), so that neither the files nor the loaded volume hold a label.
    kit.texts.erase(std::remove_if(kit.texts.begin(), kit.texts.end(),
                                   [](const std::string& text) { return text.rfind("VOL. ", 0) == 0; }),
                    kit.texts.end());
    load();
    char error[load_error_capacity] = "";
    EXPECT_EQ(show_title(volume, false, error, sizeof error), 0) << error;
    expect_title_screen("");
}

TEST_F(Title, AMissingPictureFailsWithTheReadersMessage) {
    load();
    // Removed after a successful load, so the failure has to come from reading the picture at show
    // time.
    std::filesystem::remove(folder / "QUIL1.CF1");
    for (int with_transition = 0; with_transition < 2; ++with_transition) {
        char error[load_error_capacity] = "";
        EXPECT_EQ(show_title(volume, with_transition != 0, error, sizeof error), -1);
        EXPECT_EQ(std::string(error), "can't open " + folder / "QUIL1.CF1");
    }
    char error[load_error_capacity] = "";
    EXPECT_EQ(opening(error, sizeof error), -1);
    EXPECT_EQ(std::string(error), "can't open " + folder / "QUIL1.CF1");
    // The failure must come back before any key wait, so the player has seen no screen to answer.
    EXPECT_TRUE(player.answered.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "QUIL1.SPD")) << "the notice comes after the title";
}

// The dissolve draws one 16-pixel tile of the picture at a time, in a random order: each presented frame
// shows whole tiles of the picture on the cleared screen, a few more than the frame before.
std::vector<std::array<std::uint8_t, cga_bytes>> presented;
present_outcome record_frame() {
    presented.emplace_back();
    std::memcpy(presented.back().data(), cga_screen, sizeof cga_screen);
    return present_outcome::still;
}
// Sends no keys: show_title draws without waiting for one.
const window_pump recording_window = {[] {}, record_frame};

TEST_F(Title, DissolvesInTilesOf16Pixels) {
    load();
    presented.clear();
    // The screen starts full, so the blank tiles demanded in the frames below prove that it was
    // cleared before the first tile.
    std::memset(cga_screen, 0xFF, sizeof cga_screen);
    // No recording is running here, so the waits take real time and the pump presents frames
    // during them.
    plug_window(&recording_window);
    char error[load_error_capacity] = "";
    EXPECT_EQ(show_title(volume, true, error, sizeof error), 0) << error;
    pump_and_present();  // the last tiles, whose cost was under a millisecond, are shown with the label
    plug_window(nullptr);

    // The grid's last row is pulled up to end at the screen's edge, and the label is drawn into row 10:
    // rows 0-9 are checked.
    constexpr int tile = 16, columns = 20, rows = 10;
    ASSERT_GT(presented.size(), 20u);
    int before = 0;
    for (std::size_t f = 0; f < presented.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        // A byte holds four pixels of two bits, leftmost in the top bits: x = 5 is in byte 1,
        // shifted down by 6 - 2 x 1 = 4.
        const auto pixel = [&](int x, int y) {
            return (presented[f][static_cast<std::size_t>(cga_row_offset(y) + x / 4)] >> (6 - 2 * (x % 4))) & 3;
        };
        int drawn = 0;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                int picture_pixels = 0, blank_pixels = 0;
                for (int y = row * tile; y < (row + 1) * tile; ++y)
                    for (int x = column * tile; x < (column + 1) * tile; ++x) {
                        picture_pixels += pixel(x, y) == picture[colour_index(x, y)];
                        blank_pixels += pixel(x, y) == 0;
                    }
                // A tile is either all 256 picture pixels or all blank; a mixture means a frame
                // was presented in the middle of a tile.
                if (picture_pixels == tile * tile) ++drawn;
                else ASSERT_EQ(blank_pixels, tile * tile) << "tile " << column << ", " << row << " is neither";
            }
        ASSERT_GE(drawn, before);
        ASSERT_LE(drawn - before, 3) << "no more than three tiles between two presentations";
        before = drawn;
    }
    EXPECT_EQ(before, columns * rows) << "the last frame shows the whole picture";
}

// A second volume's title comes after a main menu, whose routines may have slowed the transitions: it
// dissolves in the time the first title took, counted on a clock of the test's own.
std::uint64_t title_clock_us = 0;
// Counts microseconds, a million to the second. Its wait only moves the count on, a 300 ms wait by
// 300,000, so the measured time is exact and the test does not sleep.
const clock_plug title_clock = {1'000'000, [] { return title_clock_us; },
                                [](int ms) { title_clock_us += static_cast<std::uint64_t>(ms) * 1000; }};

TEST_F(Title, DissolvesAsFastAfterAMainMenuSlowedTheTransitions) {
    load();
    std::uint64_t took[2] = {};
    for (int after_menu = 0; after_menu < 2; ++after_menu) {
        reset_transitions();
        // If show_title kept this delay, the second dissolve would take far longer than the first.
        if (after_menu) set_transition_delay(300);  // as a menu's routine may leave it
        title_clock_us = 0;
        plug_clock(&title_clock);
        char error[load_error_capacity] = "";
        EXPECT_EQ(show_title(volume, true, error, sizeof error), 0) << error;
        took[after_menu] = title_clock_us;
        plug_clock(nullptr);
    }
    // Without this lower bound of 100 ms, two dissolves that did not wait at all would pass as
    // equal.
    EXPECT_GT(took[0], 100'000u) << "the dissolve takes its time";
    EXPECT_EQ(took[1], took[0]);
}

// In real time, with the pictures presented: the title appears through its dissolve before its key wait.
TEST_F(Title, OpeningShowsTheTitleThroughItsDissolve) {
    load();
    // With the marker already there the notice is skipped, so the title is the one screen to
    // answer.
    write_text_file(folder / "QUIL1.SPD", "");
    player = {};
    // The dissolve's real waits pump many times before the label appears; the usual limit of 50
    // could close the window first.
    player.idle_limit = 100000;
    player.title = &picture;
    plug_window(&presenting_player_window);
    char error[load_error_capacity] = "";
    // Called directly and not through opening(), whose recording would take away the waits in
    // which frames are presented.
    EXPECT_EQ(title_sequence(volume, error, sizeof error), 0) << error;
    plug_window(nullptr);
    EXPECT_EQ(player.answered, (std::vector<std::string>{"title"}));
    EXPECT_GT(player.partly_drawn_frames, 10);
}

TEST_F(Title, OpeningShowsTheNoticeOnlyWhileTheMarkerIsMissing) {
    load();
    const std::string marker = folder / "QUIL1.SPD";
    // The rows depend on their order: each starts with the marker as the row before left it.
    struct row {
        const char* why;
        bool remove_marker;
        std::vector<std::string> answered;
    } rows[] = {
        {"the first time: the notice, and the marker is made", false, {"title", "notice"}},
        {"the second time: the title alone", false, {"title"}},
        {"again without the notice", false, {"title"}},
        {"the marker deleted: the notice once more", true, {"title", "notice"}},
        {"and then not", false, {"title"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        if (r.remove_marker) std::filesystem::remove(marker);
        clear_key_queue();
        EXPECT_EQ(opening(), 0);
        EXPECT_EQ(player.answered, r.answered);
        ASSERT_TRUE(std::filesystem::exists(marker));
        EXPECT_EQ(std::filesystem::file_size(marker), 0u);
        // Two expected answers mean that this row expects the notice.
        const bool notice = r.answered.size() == 2;
        if (notice) {
            EXPECT_EQ(pop_key(), notice_key) << "the notice's key is left for the menu";
        }
        EXPECT_TRUE(key_queue_empty());
        // After the title the screen is cleared; the notice stays on it when it was shown.
        select_volume_font(volume, volume_font_offset);
        EXPECT_EQ(colour_at(24, 7, 21), notice ? 2 : -1);
        EXPECT_EQ(colour_at(label_row, label_column, 4), -1) << "the title is gone";
    }
}

TEST_F(Title, OpeningShowsTheNoticeWhenTheMarkerCannotBeMadeThroughADanglingLink) {
    load();
    const std::string marker = folder / "QUIL1.SPD";
    // The marker's name exists as a link, but its target lies in a missing folder, so an existence
    // check that follows the link says no and creating the file through it fails.
    std::filesystem::create_symlink(folder / "no-such-folder/QUIL1.SPD", marker);
    // Twice, because a marker that could not be made must bring the notice back each time and
    // still not make the opening fail.
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE("opening " + std::to_string(time));
        clear_key_queue();
        EXPECT_EQ(opening(), 0);
        EXPECT_EQ(player.answered, (std::vector<std::string>{"title", "notice"}));
        EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
    }
}

TEST_F(Title, OpeningShowsTheNoticeWhenTheFolderIsReadOnly) {
    load();
    const std::string marker = folder / "QUIL1.SPD";
    // The user's data folder would lie inside the read-only folder: the marker can be made nowhere.
    scoped_environment data("XDG_DATA_HOME", folder / "data");
    // Taken away only after load(), which has to write the volume's files into this folder.
    ASSERT_EQ(chmod(folder.path.c_str(), 0555), 0);
    const std::string probe = folder / "probe";
    // Root may write despite the permission bits, which would let the marker be made. The probe
    // finds this out by trying, and the permissions are put back before the skip.
    if (std::FILE* file = std::fopen(probe.c_str(), "wb")) {
        std::fclose(file);
        std::remove(probe.c_str());
        chmod(folder.path.c_str(), 0755);
        GTEST_SKIP() << "the folder stays writable when read-only (the tests run as root)";
    }
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE("opening " + std::to_string(time));
        clear_key_queue();
        EXPECT_EQ(opening(), 0);
        EXPECT_EQ(player.answered, (std::vector<std::string>{"title", "notice"}));
        EXPECT_FALSE(std::filesystem::exists(marker));
    }
    // Restored so that the temporary folder's contents can be deleted again.
    chmod(folder.path.c_str(), 0755);
}

TEST_F(Title, AReadOnlyFolderKeepsTheNoticesMarkerInTheUserFolder) {
    load();
    if (!read_only_is_kept()) GTEST_SKIP() << "a read-only folder still takes new files (the tests run as root)";
    scoped_user_folders user;
    // The path is resolved first, so that the user folder is worked out from the real location
    // even if the temporary folder is reached through a link.
    const std::string marker =
        user.data_folder_for(std::filesystem::canonical(folder.path).string()) + "QUIL1.SPD";
    ASSERT_EQ(chmod(folder.path.c_str(), 0555), 0);
    // The second opening shows the title alone only if the marker is looked for in the user folder
    // as well as written there.
    const std::vector<std::string> seen[] = {{"title", "notice"}, {"title"}};
    for (const std::vector<std::string>& answered : seen) {
        SCOPED_TRACE(answered.size() == 2 ? "the first opening" : "the second");
        clear_key_queue();
        EXPECT_EQ(opening(), 0);
        EXPECT_EQ(player.answered, answered);
        EXPECT_TRUE(std::filesystem::exists(marker));
    }
    chmod(folder.path.c_str(), 0755);
}

TEST_F(Title, OpeningReadsTheHighScoresAndDropsKeysTypedBeforeIt) {
    load();
    write_text_file(folder / "QUIL1.HS", "1234TESTER\r\n");
    write_text_file(folder / "QUIL1.SPD", "");
    // Emptied first, so that the score and name checked below can come only from the file.
    high_scores = {};
    clear_key_queue();
    // Left in the queue, these would keep drain_player from answering and would end the title's
    // wait in its place; the list of answers would then lack "title".
    push_key('a');
    push_key(0);
    push_key(72);
    EXPECT_EQ(opening(), 0);
    EXPECT_EQ(player.answered, (std::vector<std::string>{"title"})) << "the title waited for a key of its own";
    EXPECT_TRUE(key_queue_empty());
    EXPECT_EQ(high_scores.entries[0].score, 1234u);
    // The name must end before the line's carriage return and line feed.
    EXPECT_STREQ(high_scores.entries[0].name, "TESTER");
}

}  // namespace

// high_scores_test.cpp -- the high-score file read and written, the default table, the table screen, name entry
#include "frontend/high_scores.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/high_score_screen.h"
#include "frontend/name_entry.h"
#include "game/screen_text.h"
#include "host/png_check.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "input/key_queue.h"
#include "picture/shape_fixtures.h"
#include "support/test_files.h"
#include "volume/volume_image.h"
#include "host/screenshots.h"
#include "volume_kit/content_volume.h"
#include "volume_kit/volume_kit.h"

namespace {

// A kit volume (whose data segment holds the six default names) loaded from a fresh folder, an empty table.
class HighScores : public ::testing::Test {
protected:
    // A new folder for each test, because gtest builds a fresh fixture object per test; files
    // written by one test can't be found by the next.
    temp_folder folder;
    kit_volume kit = make_kit_volume(1);
    volume_image volume;

    // Writes the kit as it stands now, then loads it from disk, so a test that changes kit calls
    // this again to see the change. The volume has to be freed first, as both such tests do. A
    // failed ASSERT returns from this function but not from its caller.
    void load() {
        std::string error;
        ASSERT_EQ(write_kit_volume(kit, folder.path, error), 0) << error;
        char text[load_error_capacity];
        ASSERT_EQ(load_volume_image(volume, (folder / "QUIL1.EXE").c_str(), text, sizeof text), 0) << text;
    }
    // The score table, the pictures, the pump and the input mode are globals shared by the whole
    // test program, so they are cleared before every test. The table thus starts as ten entries of
    // score 0 with an empty name, which several expectations below count on.
    void SetUp() override {
        high_scores = {};
        reset_pictures();
        reset_pump();
        input_mode = {};
        load();
    }
    void TearDown() override {
        plug_window(nullptr);
        reset_pump();
        forget_volume_font();
        free_volume_image(volume);
        high_scores = {};
        input_mode = {};
    }
    std::string hs_path() const { return folder / "QUIL1.HS"; }
    // Every entry holds score 7 and the name OLD, to show which ones a read leaves alone.
    static void fill_old() {
        // The values differ both from a cleared entry (0 and an empty name) and from the default
        // table, so an untouched entry can be told from one that was zeroed or given a default.
        for (high_score_entry& entry : high_scores.entries) {
            entry.score = 7;
            std::strcpy(entry.name, "OLD");
        }
    }
};

struct entry_row {
    std::uint32_t score;
    const char* name;
};

// Checks only as many entries as are given, from the top; later ones are not looked at. The index
// goes straight into the table, so the list must not be longer than the table. EXPECT lets one run
// report every entry that differs.
void expect_table(const std::vector<entry_row>& expected) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        EXPECT_EQ(high_scores.entries[i].score, expected[i].score);
        EXPECT_STREQ(high_scores.entries[i].name, expected[i].name);
    }
}

TEST_F(HighScores, ReadsTheDosFileAndToleratesItsFaults) {
    // 36 characters. The first 29 are the 26 letters and 012, which is where the long-name row
    // expects the cut.
    static const std::string long_name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Each file is read over a table of 7 and OLD, so a 7 or an OLD in the expected entries means
    // that part was not overwritten. The file "9" changes the score and leaves the name;
    // "NAMELESS" does the reverse. In the wrapping row 4294967297 is 2^32 + 1 and so becomes 1,
    // while 4294967295 still fits.
    struct row {
        const char* why;
        std::string file;
        std::vector<entry_row> expected;  // the first entries; the rest are checked to be untouched
    } rows[] = {
        {"CR LF lines, a line feed right after the score",
         "500ANNA\r\n400\r\n300 BO\r\n", {{500, "ANNA"}, {400, ""}, {300, " BO"}}},
        {"a CR anywhere is dropped; of two in a row the second stays", "5A\rB\r\n6C\r\r\n",
         {{5, "AB"}, {6, "C\r"}}},
        {"blanks before the score are skipped, also whole empty lines", "\n\n \t\v\f12X\n\n13Y\n",
         {{12, "X"}, {13, "Y"}}},
        {"a line without digits keeps the held score", "NAMELESS\n", {{7, "NAMELESS"}, {7, "OLD"}}},
        {"a long name keeps its first 29 characters and the rest of the line is skipped",
         "1" + long_name + "\n2Z\n", {{1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012"}, {2, "Z"}}},
        {"the score wraps at 32 bits", "4294967297A\n4294967295B\n", {{1, "A"}, {4294967295u, "B"}}},
        {"a name that begins with a digit was read as part of the score", "5001ST\n", {{5001, "ST"}}},
        {"the file ends in a name", "9END", {{9, "END"}, {7, "OLD"}}},
        {"the file ends after a score", "9", {{9, "OLD"}, {7, "OLD"}}},
        {"an empty file", "", {{7, "OLD"}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        write_text_file(hs_path(), r.file);
        // Refilled for every row, since the previous row's entries are still in the table and
        // would pass for untouched ones or hide a missing write.
        fill_old();
        read_high_scores(volume);
        expect_table(r.expected);
        for (int i = static_cast<int>(r.expected.size()); i < high_score_count; ++i) {
            EXPECT_EQ(high_scores.entries[i].score, 7u) << "entry " << i + 1;
            EXPECT_STREQ(high_scores.entries[i].name, "OLD") << "entry " << i + 1;
        }
    }
}

TEST_F(HighScores, ReadsAtMostTenEntries) {
    std::string file;
    // The lines run from 99N1 to 88N12. The tenth is 90N10, so the last entry would show 89 or 88
    // if the two surplus lines were stored over it.
    for (int i = 1; i <= 12; ++i) file += std::to_string(100 - i) + "N" + std::to_string(i) + "\r\n";
    write_text_file(hs_path(), file);
    read_high_scores(volume);
    EXPECT_EQ(high_scores.entries[9].score, 90u);
    EXPECT_STREQ(high_scores.entries[9].name, "N10");
}

// Six entries come from the defaults and the last four keep 7 and OLD: taking the defaults does
// not clear the rest of the table.
TEST_F(HighScores, WithoutAFileTakesTheDefaultNamesFromTheDataSegment) {
    fill_old();
    read_high_scores(volume);
    expect_table({{110250, "DEROR VOVEZ"}, {84900, "MARA QUELL"}, {67350, "TOBIN ASH"}, {46500, "ILSE VARNE"},
                  {27400, "ODO PRANK"}, {150, "KIT"}, {7, "OLD"}, {7, "OLD"}, {7, "OLD"}, {7, "OLD"}});
}

// The scores are still set when the names can't be found. The last four entries are 0 here, not 7,
// because the table was left as SetUp cleared it.
TEST_F(HighScores, WithoutTheFirstDefaultNameAllSixAreEmpty) {
    free_volume_image(volume);
    // One added character is enough for the first name to be missed. The other five are still in
    // the kit, yet they are expected empty too, so all six depend on finding the first.
    for (std::string& text : kit.texts)
        if (text == "DEROR VOVEZ") text = "DEROR VOVEZ!";
    load();
    read_high_scores(volume);
    expect_table({{110250, ""}, {84900, ""}, {67350, ""}, {46500, ""}, {27400, ""}, {150, ""}, {0, ""}, {0, ""},
                  {0, ""}, {0, ""}});
}

TEST_F(HighScores, WritesTheDosFormatAndReplacesTheOldFileWhole) {
    write_text_file(hs_path(), "an old table that is longer than the new one, to be replaced entirely\r\n");
    read_high_scores(volume);  // the old file's one line
    high_scores = {};
    // The largest 32-bit score; printed as a signed number it would come out as -1.
    high_scores.entries[0] = {4294967295u, "TOP"};
    high_scores.entries[1] = {110250, "DEROR VOVEZ"};
    // A full-length name of 29 characters with score 0: the zero is written in front of the name,
    // and an entry without a name becomes a bare 0. All ten entries are written, used or not.
    std::strcpy(high_scores.entries[2].name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012");
    write_high_scores(volume);
    EXPECT_EQ(read_text_file(hs_path()),
              "4294967295TOP\r\n110250DEROR VOVEZ\r\n0ABCDEFGHIJKLMNOPQRSTUVWXYZ012\r\n"
              "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    EXPECT_FALSE(std::filesystem::exists(hs_path() + ".tmp")) << "the temporary file was renamed over the table";
}

TEST_F(HighScores, AFailedWriteLeavesTheOldFileAsItWas) {
    write_text_file(hs_path(), "1OLD\r\n");
    // A directory already holding that name makes opening it as a file fail, which stops the write
    // before the real table is touched.
    std::filesystem::create_directory(hs_path() + ".tmp");  // the temporary file can't be created
    high_scores.entries[0] = {2, "NEW"};
    testing::internal::CaptureStderr();
    write_high_scores(volume);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "quil: can't write " + hs_path() + ".tmp\n");
    EXPECT_EQ(read_text_file(hs_path()), "1OLD\r\n");
}

TEST_F(HighScores, TheTableInTheUserFolderIsReadAndWrittenFirst) {
    scoped_user_folders user;
    // The user's folder for a volume depends on the volume folder's path, so the path is resolved
    // first; a temporary folder reached through a symbolic link would otherwise give another name.
    const std::string mine = user.data_folder_for(std::filesystem::canonical(folder.path).string());
    std::filesystem::create_directories(mine);
    write_text_file(mine + "QUIL1.HS", "900MINE\r\n");
    write_text_file(hs_path(), "5BESIDE\r\n");
    read_high_scores(volume);
    // The single line fills the first entry. The rest are the zeros from SetUp, so neither the 5
    // of the file beside the volume nor the default scores have come in.
    expect_table({{900, "MINE"}, {0, ""}, {0, ""}, {0, ""}, {0, ""}, {0, ""}, {0, ""}, {0, ""}, {0, ""}, {0, ""}});
    high_scores.entries[1] = {800, "NEXT"};
    write_high_scores(volume);
    EXPECT_EQ(read_text_file(mine + "QUIL1.HS"), "900MINE\r\n800NEXT\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    EXPECT_EQ(read_text_file(hs_path()), "5BESIDE\r\n");
}

TEST_F(HighScores, AReadOnlyVolumeFolderKeepsTheTableInTheUserFolder) {
    // Permission bits don't hold back root, so the failure this test needs could not be brought
    // about there.
    if (!read_only_is_kept()) GTEST_SKIP() << "a read-only folder still takes new files (the tests run as root)";
    scoped_user_folders user;
    const std::string mine = user.data_folder_for(std::filesystem::canonical(folder.path).string());
    write_text_file(hs_path(), "5BESIDE\r\n");  // the table an installed package brought
    // Read and search permission without write: the table beside the volume can still be opened,
    // but no temporary file can be created there.
    std::filesystem::permissions(folder.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    read_high_scores(volume);
    EXPECT_EQ(high_scores.entries[0].score, 5u);
    high_scores.entries[0] = {600, "NEW"};
    testing::internal::CaptureStderr();
    write_high_scores(volume);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Cleared so that the 600 checked below can only come from a file. The file beside the volume
    // still says 5, so it also shows which of the two is read first.
    high_scores = {};
    read_high_scores(volume);
    EXPECT_EQ(high_scores.entries[0].score, 600u) << "read back from the user's folder";
    EXPECT_TRUE(std::filesystem::exists(mine + "QUIL1.HS"));
    EXPECT_EQ(read_text_file(hs_path()), "5BESIDE\r\n");
    // Entries can't be deleted from a folder without write permission, so it is given back before
    // the folder is cleaned up. The checks above are all EXPECT, so a failed one doesn't skip
    // this.
    std::filesystem::permissions(folder.path, std::filesystem::perms::owner_all);
}

// Entries stand two rows apart from row 4, so the tenth is at 4 + 2 * 9 = 22. The place number is
// right-aligned in columns 3 and 4, the score in the eight columns from 6, and the name starts at
// column 16. Place, score and name have the colours 2, 1 and 3.
TEST_F(HighScores, DrawsTheTable) {
    high_scores.entries[0] = {110250, "DEROR VOVEZ"};
    high_scores.entries[9] = {5, "Z"};
    draw_high_scores(volume);
    EXPECT_EQ(text_at(4, 3, 2), " 1");
    EXPECT_EQ(text_at(4, 5, 1), ".");
    EXPECT_EQ(text_at(4, 6, 8), "  110250");
    EXPECT_EQ(colour_at(4, 8, 6), 1);
    EXPECT_EQ(text_at(4, 16, 11), "DEROR VOVEZ");
    EXPECT_EQ(colour_at(4, 16, 11), 3);
    EXPECT_EQ(text_at(22, 3, 11), "10.       5");
    EXPECT_EQ(colour_at(22, 3, 3), 2);
    EXPECT_EQ(text_at(22, 16, 1), "Z");
    EXPECT_EQ(text_at(24, 7, 26), "PRESS ANY KEY TO CONTINUE.");
    EXPECT_EQ(colour_at(24, 7, 26), 2);
}

// A stand-in for the window: once the entry shows "NEW HIGH SCORE!!" it types the next code of its script
// whenever the queue is empty (-1 closes the window); after the script it types a space for "press any key".
struct typist_record {
    std::vector<int> script;
    // Index of the next code to type; equal to the script's length once everything has been typed,
    // which the test checks afterwards.
    std::size_t next = 0;
    int drains = 0;
};
// A global because the pump's functions take no arguments. Assigning a new script also puts next
// and drains back to 0.
typist_record typist;

void typist_drain() {
    if (++typist.drains > 100000) request_quit();  // a runaway entry ends instead of hanging the test
    // One code at a time: the next is typed only after the entry has taken the last, so next tells
    // how far the entry has read.
    if (!key_queue_empty()) return;
    if (typist.next == typist.script.size()) {
        push_key(' ');
    } else if (text_at(0, 12, 14) == "NEW HIGH SCORE") {
        // Codes wait for the heading, so what is dropped before the entry starts can't include
        // part of the script.
        const int code = typist.script[typist.next++];
        if (code < 0) request_quit();
        else push_key(code);
    }
}

present_outcome typist_present() { return present_outcome::still; }

const window_pump typist_window = {typist_drain, typist_present};

// The new 800 ties with the third entry and goes below it, pushing 700 down to fifth. Refusing a
// leading digit is what lets a name survive the file: 800 followed by 1ST would be read back as
// score 8001 and name ST.
TEST_F(HighScores, EntersTheTypedNameWritesTheTableAndReadsItBackAsTyped) {
    // Code 8 is Backspace and 13 is Enter. In the first row the 1 is refused, X is typed and taken
    // back, and #, Tab and 0 add nothing, leaving ACE 2. with its full stop. In the row of b's,
    // Backspace frees the twentieth place, z takes it and y finds no room.
    struct row {
        const char* why;
        std::vector<int> keys;
        const char* name;
    } rows[] = {
        {"a digit can't begin a name; letters go upper case; Backspace; other codes are passed over",
         {'1', 'a', 'c', 'x', 8, 'e', ' ', '2', '.', '#', '\t', 0, 13}, "ACE 2."},
        {"a name that would have begun with a digit", {'1', 's', 't', '1', 13}, "ST1"},
        {"Backspace stops at the first place", {8, 8, 'q', 13}, "Q"},
        {"twenty characters at most; Backspace then goes back onto the twentieth",
         {'b', 'b', 'b', 'b', 'b', 'b', 'b', 'b', 'b', 'b', 'b', 'b', 'b', 'b', 'b', 'b', 'b', 'b', 'b', 'b', 'b',
          'b', 8, 'z', 'y', 13},
         "BBBBBBBBBBBBBBBBBBBZ"},
        {"closing the window keeps what was typed", {'o', 'k', -1}, "OK"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        high_scores = {};
        for (int i = 0; i < 4; ++i) high_scores.entries[i] = {static_cast<std::uint32_t>(1000 - 100 * i), "X"};
        write_high_scores(volume);
        reset_pump();
        typist = {r.keys};
        push_key('w');  // typed during play: dropped before the entry
        // Set beforehand so that the check after the entry shows it being switched off.
        input_mode.play_input = true;
        plug_window(&typist_window);

        ASSERT_EQ(enter_high_score(volume, 800), 1);
        plug_window(nullptr);
        EXPECT_FALSE(input_mode.play_input);
        EXPECT_EQ(typist.next, r.keys.size()) << "every key was read";
        EXPECT_FALSE(key_queue_empty()) << "the key that ended the table stays for the caller";

        const std::string line = "800" + std::string(r.name) + "\r\n";
        EXPECT_EQ(read_text_file(hs_path()), "1000X\r\n900X\r\n800X\r\n" + line + "700X\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
        // Emptied so that the names compared next come from the file and not from what the entry
        // left in memory.
        high_scores = {};
        read_high_scores(volume);
        expect_table({{1000, "X"}, {900, "X"}, {800, "X"}, {800, r.name}, {700, "X"}});
        draw_high_scores(volume);
        // The fourth entry is on row 4 + 2 * 3 = 10. Padding the name to 20 characters also checks
        // that nothing else is left in the rest of its field.
        EXPECT_EQ(text_at(10, 16, 20), (r.name + std::string(20, ' ')).substr(0, 20));
    }
}

// The first demo volume's table with a new entry being typed, drawn in the demo font, against its reference
// picture: "NEW HIGH SCORE!!" on the top row keeps clear of the table's title below it (the demo glyphs leave their
// bottom row blank, so a blank pixel row parts the two).
bool new_entry_pictured = false;
std::string new_entry_picture;  // where the picture of the entry goes

// Works in two steps. At the first empty queue with the heading shown, it saves the screen before
// any key is typed, then queues the whole name and Enter. Once those are used up, it types a space
// to end the wait after the table.
void picturing_drain() {
    if (!key_queue_empty()) return;
    if (!new_entry_pictured && text_at(0, 12, 14) == "NEW HIGH SCORE") {
        new_entry_pictured = true;
        EXPECT_EQ(write_screen_png(new_entry_picture.c_str()), 0);
        for (int key : {int{'a'}, int{'n'}, int{'w'}, int{'e'}, int{'n'}, 13}) push_key(key);
    } else if (new_entry_pictured) {
        push_key(' ');
    }
}

const window_pump picturing_window = {picturing_drain, typist_present};

TEST_F(HighScores, TheDemoTableWithANewEntryLooksAsItsReference) {
    std::string error;
    ASSERT_EQ(make_content_volume(QUIL_CONTENT, 1, kit, error), 0) << error;
    // load() fills the same volume again, so the kit loaded by SetUp is released before the demo
    // volume takes its place.
    free_volume_image(volume);
    load();
    // The scores fall by 9000 from 90000, so the fourth is 63000 and the fifth 54000; the 60000
    // entered below lands in fifth place, index 4.
    for (int i = 0; i < high_score_count; ++i)
        high_scores.entries[i] = {static_cast<std::uint32_t>(90000 - 9000 * i), "DEROR VOVEZ"};
    new_entry_pictured = false;
    new_entry_picture = folder / "new-entry.png";
    plug_window(&picturing_window);
    EXPECT_EQ(enter_high_score(volume, 60000), 1);
    plug_window(nullptr);
    // Without a picture there is nothing to compare, so the test stops here if the heading never
    // came up.
    ASSERT_TRUE(new_entry_pictured);
    expect_reference_picture(new_entry_picture, "high-scores-new-entry.png");
    EXPECT_STREQ(high_scores.entries[4].name, "ANWEN");
}

// The scores run from 100 down to 91, so 91 only equals the tenth; a place has to be earned with
// more. The input mode is switched off even when no name is asked for.
TEST_F(HighScores, AScoreEqualToTheTenthEarnsNoPlace) {
    for (int i = 0; i < high_score_count; ++i) high_scores.entries[i] = {static_cast<std::uint32_t>(100 - i), "X"};
    input_mode.play_input = true;
    EXPECT_EQ(enter_high_score(volume, 91), 0);
    EXPECT_FALSE(input_mode.play_input);
    EXPECT_EQ(high_scores.entries[9].score, 91u);
    EXPECT_FALSE(std::filesystem::exists(hs_path())) << "nothing is written";
}

// The table of the volume in `folder` as draw_high_scores leaves it, doubled to 640x400 through its palette.
std::vector<std::uint32_t> expected_table_picture(const std::string& folder) {
    static volume_image volume;
    char text[load_error_capacity];
    // EXPECT, because ASSERT can't be used in a function that returns a value. The folder is
    // joined without a separator, so it must end in one.
    EXPECT_EQ(load_volume_image(volume, (folder + "QUIL1.EXE").c_str(), text, sizeof text), 0) << text;
    // Reading leaves entries beyond the file's lines as they were, so the table has to start empty
    // for the nine without a line.
    high_scores = {};
    read_high_scores(volume);
    draw_high_scores(volume);
    std::vector<std::uint32_t> screen(320 * 200), doubled(640 * 400);
    screen_to_rgb(cga_screen, screen.data(), 320, current_palette());
    // Halving both coordinates makes each pixel a 2 by 2 block: (639, 399) takes its colour from
    // (319, 199).
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) doubled[y * 640 + x] = screen[(y / 2) * 320 + x / 2];
    // The tests that use this function have no fixture to tidy up after them, so the font, volume
    // and table are released here.
    forget_volume_font();
    free_volume_image(volume);
    high_scores = {};
    return doubled;
}

// --show hiscores draws the table of the volume's file and leaves a picture at each of its two key waits.
TEST(HighScoresScreen, WritesItsPicturesHeadless) {
    temp_folder folder;
    std::string error;
    ASSERT_EQ(write_kit_volume(make_kit_volume(1), folder.path, error), 0) << error;
    write_text_file(folder / "QUIL1.HS", "123NAME\r\n");
    // Drawn in this process by the same drawing code, so the comparison is about what the program
    // reads, scales and saves, not about the table's layout.
    const std::vector<std::uint32_t> table = expected_table_picture(folder.path);
    // Without --screenshot the pictures are named after the screen shown; with it, after the given
    // file name less its extension. The number of the key wait follows in both cases.
    struct row {
        std::vector<std::string> arguments;
        const char* base;
    } rows[] = {
        {{"--show", "hiscores"}, "hiscores"},
        {{"--show", "hiscores", "--screenshot", "table.png"}, "table"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.base);
        program_run run = run_quil(r.arguments, folder.path);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::string base = r.base;
        EXPECT_EQ(run.out, "wrote " + base + "-1.png\nwrote " + base + "-2.png\n");
        // Only the first picture is compared by its pixels; the second is checked through the line
        // that reports it.
        EXPECT_EQ(decode_png_with_python(folder / (base + "-1.png"), table), good_png_line(640, 400, 12));
        EXPECT_FALSE(std::filesystem::exists(folder / (base + ".png"))) << "no final screenshot for --show";
    }
    EXPECT_EQ(read_text_file(folder / "QUIL1.HS"), "123NAME\r\n") << "showing the table writes nothing";
}

}  // namespace

// in_game_keys_test.cpp -- the keys during play: question boxes, saved games, give up, the sound switch
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "game/game_state.h"
#include "game/in_game_keys.h"
#include "game/play_session.h"
#include "game/screen_text.h"
#include "game/tile_codes.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "input/key_waits.h"
#include "picture/cga_screen.h"
#include "picture/text.h"
#include "support/test_files.h"
#include "volume/volume_image.h"
#include "volume_kit/volume_kit.h"

namespace {

// PC keyboard codes for Y, N and the space bar going down. A key let go shows the same code with
// `dos_break` added, which the last test treats as no key.
constexpr int scan_y = 21;
constexpr int scan_n = 49;
constexpr int scan_space = 57;

// The codes the keyboard shows at the dialog's first, second, ... wait step, as the pump would feed them.
const int* fed_codes = nullptr;
// Steps from this number on write nothing, so the last code fed stays on the keyboard as if the
// key were held.
int fed_count = 0;
// Counts the pumps since `feed`. A test reads it to learn at which step a dialog took its answer;
// 0 means that the dialog never pumped.
int wait_steps = 0;
bool asked_yes_no = false;

// Notes whether yes/no input was on at some step of the wait. The mode is off again by the time
// `in_game_keys` returns, so a test could not see it afterwards and has to catch it here.
void feed_while_waiting() {
    asked_yes_no = asked_yes_no || input_mode.yes_no_input;
    // With {0, 0, scan_y} steps 0 and 1 show no key and step 2 shows Y, so an answer at once
    // leaves `wait_steps` at 3.
    if (wait_steps < fed_count) dos_keys.last_scan_code = fed_codes[wait_steps];
    ++wait_steps;
}

present_outcome present_nothing() { return present_outcome::still; }

// The player's window: each pump of a dialog's wait brings the next code.
const window_pump feeding_window = {feed_while_waiting, present_nothing};

// The array's length is deduced, so the count cannot disagree with the codes. Just the pointer is
// kept, so the array must outlive the wait; the tests pass static arrays. Call it after `SetUp`,
// which resets the pump.
template <int n>
void feed(const int (&codes)[n]) {
    fed_codes = codes;
    fed_count = n;
    wait_steps = 0;
    asked_yes_no = false;
    plug_window(&feeding_window);
}

// Tells whether a box or note was drawn: `SetUp` zeroes the screen memory, so one nonzero byte
// means that something was put there.
bool screen_is_blank() {
    for (std::uint8_t byte : cga_screen)
        if (byte) return false;
    return true;
}

// The volume is written and loaded once for the suite, while the globals that play changes (game,
// keyboard, session, input mode, screen, level maps) are reset before each test. Tests that walk
// through a table call `SetUp` themselves to get the same fresh start for each row.
class InGameKeys : public testing::Test {
protected:
    static void SetUpTestSuite() {
        volume_folder = new temp_folder;
        std::string error;
        ASSERT_EQ(write_kit_volume(make_kit_volume(1), volume_folder->path, error), 0) << error;
        char load_error[load_error_capacity];
        ASSERT_EQ(load_volume_image(volume, (volume_folder->path + "QUIL1.EXE").c_str(), load_error,
                                    sizeof load_error), 0) << load_error;
        // Taken before a test can touch the maps; `SetUp` copies it back and the tests compare
        // against it.
        std::memcpy(original_levels, volume.levels, sizeof original_levels);
    }
    // The font was selected from this volume, so it is forgotten before the volume is freed.
    static void TearDownTestSuite() {
        forget_volume_font();
        free_volume_image(volume);
        delete volume_folder;
    }

    // Leaves the files in `saves` alone, so a test that calls it once per row must remove or
    // overwrite the saved games itself.
    void SetUp() override {
        // Each test saves into a folder of its own, as if the volume lay there.
        std::snprintf(volume.folder, sizeof volume.folder, "%s", saves.path.c_str());
        // Play writes into the volume's own maps, so a piece changed by one test would otherwise
        // show up in the next.
        std::memcpy(volume.levels, original_levels, sizeof original_levels);
        game = {};
        game.volume = &volume;
        dos_keys = {};
        session = {};
        input_mode = {};
        reset_pump();
        std::memset(cga_screen, 0, sizeof cga_screen);
        select_volume_font(volume);
    }
    void TearDown() override { reset_pump(); }

    // A game on level 7 whose map has changed since the level began (a piece taken).
    void play_level_seven() {
        // Levels count from 0 here, so 6 is the seventh.
        game.progress.level = 6;
        // The copy must be taken before the next line changes the map, since it stands for the
        // level as it began. Cell 25 is row 1, column 5 of a map 20 cells wide.
        std::memcpy(game.level_copy, volume.levels[6], sizeof game.level_copy);
        volume.levels[6][25] = tile_treasure;
        // The current score and shots differ from those at the level's start, so a test can tell
        // which pair was saved or restored: 900 and 2 against 500 and 4.
        game.progress.score = 900;
        game.progress.level_start_score = 500;
        game.progress.shots = 2;
        game.progress.level_start_shots = 4;
    }

    // Two raw bytes: the level, then the shots.
    std::string sv1() const { return saves / "QUIL1.SV1"; }
    // The score as decimal text ended by CR LF.
    std::string sv2() const { return saves / "QUIL1.SV2"; }

    static temp_folder* volume_folder;
    static volume_image volume;
    static std::uint8_t original_levels[level_count][level_cells];
    temp_folder saves;
};

temp_folder* InGameKeys::volume_folder = nullptr;
volume_image InGameKeys::volume;
std::uint8_t InGameKeys::original_levels[level_count][level_cells];

TEST_F(InGameKeys, SaveWritesTheLevelStartWholeOverTheOldSave) {
    // Both old files are longer than what replaces them, so a save that failed to cut them off
    // would leave a tail behind.
    write_text_file(sv1(), "old save of three bytes");
    write_text_file(sv2(), "4294967295\r\n");
    // A scripted session answers the question itself, so no codes have to be fed.
    session.scripted = true;
    game.progress.level = 2;
    game.progress.level_start_shots = 7;
    game.progress.level_start_score = 12340;
    // Shots and score of the moment, which must not reach the files: a save holds the level's
    // start, here 7 shots and 12340 points.
    game.progress.shots = 3;
    game.progress.score = 15000;
    game.keys.scan_code = dos_keys.last_scan_code = dos_s;

    EXPECT_EQ(in_game_keys(), keys_outcome::go_on);
    EXPECT_EQ(read_text_file(sv1()), std::string("\x02\x07", 2));
    EXPECT_EQ(read_text_file(sv2()), "12340\r\n");
    // Nothing else is left beside the saved game.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(saves.path)) {
        SCOPED_TRACE(entry.path().string());
        ++files;
    }
    // A temporary file left over from the save would make this 3.
    EXPECT_EQ(files, 2);

    // The question the scripted run answered itself.
    EXPECT_EQ(text_at(11, 13, 14), "**************");
    EXPECT_EQ(text_at(12, 13, 14), "*  SAVING..  *");
    EXPECT_EQ(text_at(13, 13, 14), "*ARE YOU SURE*");
    EXPECT_EQ(text_at(14, 13, 14), "*   (Y/N) ?  *");
    EXPECT_EQ(text_at(15, 13, 14), "**************");
    EXPECT_EQ(colour_at(11, 13, 14), 1);
    // Starts one column further in and is 12 long, which leaves out the stars at both ends: they
    // have colour 1, the words colour 2.
    EXPECT_EQ(colour_at(13, 14, 12), 2);
    // Column 23 is the question mark, the character at index 10 of the row that begins at column
    // 13.
    EXPECT_EQ(colour_at(14, 23, 1), 3);
    // Left on, the yes/no mode would still be in force when play goes on.
    EXPECT_FALSE(input_mode.yes_no_input);
}

TEST_F(InGameKeys, SaveKeepsOnlyTheLowByteOfLevelAndShots) {
    session.scripted = true;
    // 261 is 0x105 and 300 is 0x12C, so the bytes kept are 05 and 2C.
    game.progress.level = 256 + 5;
    game.progress.level_start_shots = 300;
    game.progress.level_start_score = 0;
    game.keys.scan_code = dos_keys.last_scan_code = dos_s;
    in_game_keys();
    EXPECT_EQ(read_text_file(sv1()), std::string("\x05\x2C", 2));
    EXPECT_EQ(read_text_file(sv2()), "0\r\n");
}

TEST_F(InGameKeys, RestoreBeginsTheSavedLevelWithItsScoreAndShots) {
    struct row {
        const char* name;
        bool with_sv1;
        std::string sv1;
        const char* sv2;  // null: no file
        int level, shots;
        long score;
        const char* score_text;
    } rows[] = {
        {"a whole saved game", true, std::string("\x02\x07", 2), "12340\r\n", 2, 7, 12340, "   12340"},
        {"one byte: 255 shots", true, "\x04", nullptr, 4, 255, 500, "     500"},
        {"an empty file", true, "", "77\r\n", 255, 255, 77, "      77"},
        {"a score that is not a number", true, std::string("\x01\x09", 2), "none", 1, 9, 500, "     500"},
        {"no saved game: the level starts again as it is", false, "", "12340\r\n", 6, 2, 900, "     900"},
    };
    // A byte missing from SV1 reads as 255. A score that is missing or no number leaves the
    // level's starting score, 500. Without SV1 the SV2 file is not used at all: the level, shots
    // and score of the moment stay, and the level starts again.
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        // The files of the row before are still there; removing one that does not exist is no
        // error.
        std::filesystem::remove(sv1());
        std::filesystem::remove(sv2());
        if (r.with_sv1) write_text_file(sv1(), r.sv1);
        if (r.sv2) write_text_file(sv2(), r.sv2);
        play_level_seven();
        session.scripted = true;
        game.keys.scan_code = dos_keys.last_scan_code = dos_r;

        EXPECT_EQ(in_game_keys(), keys_outcome::skip_step);
        EXPECT_TRUE(game.progress.restart_level);
        EXPECT_EQ(game.progress.level, r.level);
        EXPECT_EQ(game.progress.shots, r.shots);
        EXPECT_EQ(game.progress.score, r.score);
        // The level left behind has the map it began with.
        EXPECT_EQ(std::memcmp(volume.levels[6], original_levels[6], level_cells), 0);
        // The score is right-aligned in the last 8 of the 40 columns.
        EXPECT_EQ(text_at(0, 32, 8), r.score_text);
        EXPECT_EQ(text_at(12, 14, 12), " RESTORING. ");
    }
}

TEST_F(InGameKeys, ASaveThatCannotReplaceTheOldOneStopsAndSaysWhy) {
    struct row {
        const char* why;
        bool needs_read_only;
        // Makes the SV2 file impossible to replace. It runs after the old save is written, and
        // lambdas without captures convert to this plain pointer.
        void (*block)(const std::string& sv2);
    } rows[] = {
        {"a folder holds the SV2 file's name", false,
         [](const std::string& sv2) {
             std::filesystem::remove(sv2);
             std::filesystem::create_directory(sv2);
         }},
        {"the SV2 file was made read-only", true,
         [](const std::string& sv2) { std::filesystem::permissions(sv2, std::filesystem::perms::owner_read); }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        // The last row: the rows before it have been checked when it skips.
        if (r.needs_read_only && !read_only_is_kept())
            GTEST_SKIP() << "a read-only file still takes writes (the tests run as root)";
        // A folder for each row, so that what blocks one save cannot affect the next.
        temp_folder place;
        std::snprintf(volume.folder, sizeof volume.folder, "%s", place.path.c_str());
        write_text_file(place / "QUIL1.SV1", std::string("\x01\x05", 2));
        write_text_file(place / "QUIL1.SV2", "100\r\n");
        r.block(place / "QUIL1.SV2");
        play_level_seven();
        session.scripted = true;
        game.keys.scan_code = dos_keys.last_scan_code = dos_s;

        // Captures just the one call, so the text compared below is what the save itself printed.
        testing::internal::CaptureStderr();
        EXPECT_EQ(in_game_keys(), keys_outcome::go_on) << "the game goes on, as the DOS game's did";
        // The / binds tighter than the +, so the path is joined first and the message is then
        // built around it.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "quil: can't write " + place / "QUIL1.SV2" + "\n");
        // The two files belong together: a new level beside an old score would be a game that
        // never was. This save would have written 06 04, so 01 05 shows that SV1 was not replaced.
        EXPECT_EQ(read_text_file(place / "QUIL1.SV1"), std::string("\x01\x05", 2)) << "the old save stays whole";
        EXPECT_FALSE(std::filesystem::exists(place / "QUIL1.SV1.tmp"));
        std::filesystem::permissions(place / "QUIL1.SV2", std::filesystem::perms::owner_all);
    }
}

TEST_F(InGameKeys, TheSaveInTheUserFolderIsTheOneRestored) {
    scoped_user_folders user;
    // The user's folder for a volume is looked up by the volume folder's canonical path, so links
    // in the temporary path have to be resolved first.
    const std::string mine = user.data_folder_for(std::filesystem::canonical(saves.path).string());
    std::filesystem::create_directories(mine);
    // The two saves differ in level, shots and score, so the values restored tell which folder was
    // read.
    write_text_file(mine + "QUIL1.SV1", std::string("\x03\x08", 2));
    write_text_file(mine + "QUIL1.SV2", "4321\r\n");
    write_text_file(sv1(), std::string("\x01\x01", 2));  // an older save beside the volume
    write_text_file(sv2(), "1\r\n");
    play_level_seven();
    session.scripted = true;
    game.keys.scan_code = dos_keys.last_scan_code = dos_r;
    EXPECT_EQ(in_game_keys(), keys_outcome::skip_step);
    EXPECT_EQ(game.progress.level, 3);
    EXPECT_EQ(game.progress.shots, 8);
    EXPECT_EQ(game.progress.score, 4321);

    // A new save replaces the one the player restores, not the one beside the volume.
    game.progress.level_start_score = 99;
    // No level has begun since the restore, so the starting score is set by hand to a value found
    // in neither save.
    game.keys.scan_code = dos_keys.last_scan_code = dos_s;
    EXPECT_EQ(in_game_keys(), keys_outcome::go_on);
    EXPECT_EQ(read_text_file(mine + "QUIL1.SV2"), "99\r\n");
    EXPECT_EQ(read_text_file(sv2()), "1\r\n");
}

TEST_F(InGameKeys, AVolumeFolderThatCannotBeWrittenSavesInTheUserFolder) {
    // Root may write whatever the permission bits say, and then the folder would not refuse the
    // save.
    if (!read_only_is_kept()) GTEST_SKIP() << "a read-only folder still takes new files (the tests run as root)";
    scoped_user_folders user;
    const std::string mine = user.data_folder_for(std::filesystem::canonical(saves.path).string());
    // Read and execute let the folder be listed and entered, but no file can be created in it.
    std::filesystem::permissions(saves.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    session.scripted = true;
    game.progress.level = 4;
    game.progress.level_start_shots = 6;
    game.progress.level_start_score = 2500;
    game.keys.scan_code = dos_keys.last_scan_code = dos_s;
    testing::internal::CaptureStderr();
    EXPECT_EQ(in_game_keys(), keys_outcome::go_on);
    // Falling back to the user's folder is no failure, so nothing is printed.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(read_text_file(mine + "QUIL1.SV1"), std::string("\x04\x06", 2));
    EXPECT_EQ(read_text_file(mine + "QUIL1.SV2"), "2500\r\n");
    EXPECT_FALSE(std::filesystem::exists(sv1()));

    // Overwrites level and score with 6 and 900, so the 4 and 2500 below can come only from the
    // saved files.
    play_level_seven();
    game.keys.scan_code = dos_keys.last_scan_code = dos_r;
    EXPECT_EQ(in_game_keys(), keys_outcome::skip_step);
    EXPECT_EQ(game.progress.level, 4);
    EXPECT_EQ(game.progress.score, 2500);
    // Files cannot be removed from a folder without write permission, so it is given back before
    // the folder is cleaned up.
    std::filesystem::permissions(saves.path, std::filesystem::perms::owner_all);
}

TEST_F(InGameKeys, QuestionsWaitForYesOrNo) {
    static const int yes[] = {0, 0, scan_y};
    // The space bar comes first and must not pass for an answer: the wait goes on until N at the
    // third step.
    static const int no[] = {scan_space, 0, scan_n};
    struct row {
        const char* name;
        int key;
        bool say_yes;
        keys_outcome result;
        bool saved, restored;
    } rows[] = {
        {"quit, yes", dos_q, true, keys_outcome::end_session, false, false},
        {"quit, no", dos_q, false, keys_outcome::go_on, false, false},
        {"save, yes", dos_s, true, keys_outcome::go_on, true, false},
        {"save, no", dos_s, false, keys_outcome::go_on, false, false},
        {"restore, yes", dos_r, true, keys_outcome::skip_step, false, true},
        {"restore, no: one step skipped, nothing changed", dos_r, false, keys_outcome::skip_step, false, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        std::filesystem::remove(sv1());
        std::filesystem::remove(sv2());
        play_level_seven();
        // Only SV1 is written, so a restore takes its score from the level's start: 500, not 900.
        if (r.key == dos_r) write_text_file(sv1(), std::string("\x02\x07", 2));
        game.keys.scan_code = dos_keys.last_scan_code = r.key;
        if (r.say_yes)
            feed(yes);
        else
            feed(no);

        EXPECT_EQ(in_game_keys(), r.result);
        EXPECT_EQ(wait_steps, 3) << "the answer comes at the third step of the wait";
        EXPECT_TRUE(asked_yes_no);
        EXPECT_FALSE(input_mode.yes_no_input);
        // The restore rows write SV1 themselves, so its presence says something only after a save.
        if (r.key == dos_s) {
            EXPECT_EQ(std::filesystem::exists(sv1()), r.saved);
        }
        EXPECT_EQ(game.progress.restart_level, r.restored);
        EXPECT_EQ(game.progress.level, r.restored ? 2 : 6);
        EXPECT_EQ(game.progress.score, r.restored ? 500 : 900);
        EXPECT_EQ(game.progress.shots, r.restored ? 7 : 2);
        // A restore undoes the changed cell; the other answers leave the treasure where play put
        // it.
        EXPECT_EQ(volume.levels[6][25], r.restored ? original_levels[6][25] : tile_treasure);
    }
}

TEST_F(InGameKeys, ClosingTheWindowAnswersQuitWithYesAndTheOthersWithNo) {
    struct row {
        int key;
        keys_outcome result;
    } rows[] = {
        {dos_q, keys_outcome::end_session},
        {dos_s, keys_outcome::go_on},
        {dos_r, keys_outcome::skip_step},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.key);
        SetUp();
        play_level_seven();
        write_text_file(sv2(), "12340\r\n");
        if (r.key == dos_r) write_text_file(sv1(), std::string("\x02\x07", 2));
        // Comes after `SetUp`, whose `reset_pump` belongs to the fresh start of the row.
        request_quit();
        game.keys.scan_code = dos_keys.last_scan_code = r.key;
        static const int nothing[] = {0};
        // Sets `wait_steps` to 0, so the check below shows that a dialog answers at once when the
        // window is closing, without one pump.
        feed(nothing);
        keys_outcome result = in_game_keys();
        reset_pump();
        EXPECT_EQ(result, r.result);
        EXPECT_EQ(wait_steps, 0);
        EXPECT_FALSE(input_mode.yes_no_input);
        EXPECT_EQ(game.progress.level, 6);
        EXPECT_FALSE(game.progress.restart_level);
        // For the save row this shows that closing the window kept the old score; a save would
        // have written 500.
        EXPECT_EQ(read_text_file(sv2()), "12340\r\n");
    }
}

TEST_F(InGameKeys, QuitQuestionShowsItsBox) {
    static const int yes[] = {scan_y};
    // One code, so the answer is there at the first step of the wait.
    feed(yes);
    game.keys.scan_code = dos_keys.last_scan_code = dos_q;
    EXPECT_EQ(in_game_keys(), keys_outcome::end_session);
    EXPECT_EQ(text_at(10, 14, 12), "************");
    EXPECT_EQ(text_at(11, 14, 12), "*  PAUSED  *");
    EXPECT_EQ(text_at(12, 14, 12), "*QUIT (Y/N)*");
    EXPECT_EQ(text_at(13, 14, 12), "************");
    EXPECT_EQ(colour_at(12, 15, 10), 2);
}

TEST_F(InGameKeys, F1SwitchesTheSoundAndNamesTheNewState) {
    struct row {
        bool sound_before;
        const char* text;
    } rows[] = {
        {true, "*SOUND OFF.*"},
        {false, "*SOUND  ON.*"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        SetUp();
        // Set after `SetUp`, which replaces the whole game state.
        game.sound_on = r.sound_before;
        game.keys.scan_code = dos_keys.last_scan_code = dos_f1;
        EXPECT_EQ(in_game_keys(), keys_outcome::go_on);
        EXPECT_EQ(game.sound_on, !r.sound_before);
        EXPECT_EQ(text_at(11, 14, 12), "************");
        // The box names the state just switched to, not the one before.
        EXPECT_EQ(text_at(12, 14, 12), r.text);
        EXPECT_EQ(text_at(13, 14, 12), "************");
        EXPECT_EQ(colour_at(12, 15, 10), 2);
        EXPECT_EQ(colour_at(11, 14, 12), 1);
    }
}

TEST_F(InGameKeys, GiveUpKillsThePlayerWhereHeStands) {
    game.player.x = 12;
    game.player.y = 40;
    game.keys.scan_code = dos_keys.last_scan_code = dos_f6;
    EXPECT_EQ(in_game_keys(), keys_outcome::go_on);
    // The key marks the player as hit and notes his position as the place of death; it draws
    // nothing and play goes on.
    EXPECT_TRUE(game.player.hit);
    EXPECT_EQ(game.player.death_x, 12);
    EXPECT_EQ(game.player.death_y, 40);
    EXPECT_TRUE(screen_is_blank());
}

TEST_F(InGameKeys, OtherCodesLeaveTheGameAlone) {
    // The menu codes open the pause menu (menu_box_test.cpp); released keys are no keys.
    const int codes[] = {0, dos_enter, dos_left, dos_s + dos_break, dos_f5 + dos_break, dos_esc + dos_break};
    for (int code : codes) {
        SCOPED_TRACE(code);
        SetUp();
        play_level_seven();
        game.keys.scan_code = dos_keys.last_scan_code = code;
        EXPECT_EQ(in_game_keys(), keys_outcome::go_on);
        // A box drawn for one of these codes would leave lit bytes here.
        EXPECT_TRUE(screen_is_blank());
        EXPECT_FALSE(game.player.hit);
        EXPECT_FALSE(game.progress.restart_level);
        // The sound is on in a fresh game, so a stray F1 would show as false.
        EXPECT_TRUE(game.sound_on);
        EXPECT_EQ(game.progress.score, 900);
        EXPECT_FALSE(std::filesystem::exists(sv1()));
    }
}

}  // namespace

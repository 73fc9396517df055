// ini_rewrite_test.cpp -- save_settings: chosen keys written into the settings file, every other line kept
#include "settings/ini_rewrite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "input/bindings.h"
#include "settings/settings.h"
#include "support/test_files.h"

namespace {

// The settings path, active_settings and the bindings are globals that outlive a test, so the
// fixture sets them before each test and puts them back after it. The temporary folder is new for
// each test, and quil.ini does not exist in it until a test writes it.
class IniRewriteTest : public testing::Test {
protected:
    temp_folder folder;
    // Built from folder, so it has to stay declared below it: members are initialised in the order
    // they are declared.
    std::string path = folder / "quil.ini";

    void SetUp() override {
        // Names in the keys and pad sections are known only once they are plugged in. Without this
        // call the keys.menu row would be passed over as an unknown key.
        plug_binding_settings();
        set_ini_path(path.c_str());
        active_settings = {};
        reset_bindings();
    }
    void TearDown() override {
        plug_binding_sections(nullptr);
        set_ini_path("");
        active_settings = {};
        reset_bindings();
    }

    void write_file(const std::string& text) { write_text_file(path, text); }
    std::string file_text() { return read_text_file(path); }
};

// The current values these rows save: crt off, physics classic, keys.menu ESC, F2; the rest as the modern preset.
void set_row_values() {
    active_settings.crt = 0;
    active_settings.physics = physics_classic;
    char message[settings_error_capacity];
    // One name is enough to give "ESC, F2" in the file: the first slot of menu stays ESC and F2
    // goes into the second.
    set_binding("keys.menu", "F2", message, sizeof message);
}

// Each row is a full round with one key: the file is put in its old state, the key is saved and
// the whole text is compared, so a change to any other line fails the row too.
TEST_F(IniRewriteTest, KeysAreRewrittenInsertedOrAppended) {
    struct row {
        const char* why;
        const char* before;   // null: no file
        const char* key;
        const char* after;
    };
    // A line that is rewritten is built anew as name, equals sign and value with single blanks,
    // and its comment follows after one blank: "  crt=1#x" becomes "crt = off #x", with the indent
    // gone. A section the file lacks goes at the end, set off by one blank line unless the file is
    // empty or already ends in one.
    static const row rows[] = {
        {"no file: header and entry", nullptr, "display.crt", "[display]\ncrt = off\n"},
        {"empty file: header and entry", "", "display.crt", "[display]\ncrt = off\n"},
        {"comment kept after the new value",
         "[display]\ncrt = on ; my choice\n", "display.crt", "[display]\ncrt = off ; my choice\n"},
        {"# comment kept too", "[display]\n  crt=1#x\n", "display.crt", "[display]\ncrt = off #x\n"},
        {"before any header the whole key is written",
         "display.crt = on\n[game]\n", "display.crt", "display.crt = off\n[game]\n"},
        {"the last of two matches counts",
         "[display]\ncrt = on\ncrt = on\n", "display.crt", "[display]\ncrt = on\ncrt = off\n"},
        {"the same name in another section is not the key",
         "[game]\ncrt = on\n", "display.crt", "[game]\ncrt = on\n\n[display]\ncrt = off\n"},
        {"a header followed by text still opens its section",
         "[display] old\nsmooth = on\n", "display.crt", "[display] old\nsmooth = on\ncrt = off\n"},
        {"inserted after the section's last entry or comment, not at the end",
         "[display]\nsmooth = on\n; about it\n\n[input]\nquick_taps = on\n", "display.crt",
         "[display]\nsmooth = on\n; about it\ncrt = off\n\n[input]\nquick_taps = on\n"},
        {"a section with only its header gets the entry after the header",
         "[display]\n\n[input]\n", "display.crt", "[display]\ncrt = off\n\n[input]\n"},
        {"the last of two headers of the section when neither holds a line",
         "[display]\n[game]\n[display]\n \t\n", "display.crt", "[display]\n[game]\n[display]\ncrt = off\n \t\n"},
        {"a last line without its line feed",
         "[game]\npreset = modern", "game.physics", "[game]\npreset = modern\nphysics = classic\n"},
        {"a missing section: blank line added",
         "[game]\npreset = modern\n", "display.crt", "[game]\npreset = modern\n\n[display]\ncrt = off\n"},
        {"a missing section: no second blank line",
         "[game]\n\n", "display.crt", "[game]\n\n[display]\ncrt = off\n"},
        {"DOS line ends lose their carriage return; one inside a line keeps the text after it",
         "[display]\r\ncrt = on\r\nx = 1\rkept\r\n", "display.crt", "[display]\ncrt = off\nx = 1\rkept\n"},
        {"a binding key", "[keys]\nmenu = ESC, - ; start\n", "keys.menu", "[keys]\nmenu = ESC, F2 ; start\n"},
        {"an unknown key is passed over", "[display]\ncrt = on\n", "display.bogus", "[display]\ncrt = on\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        // The rows share one path, so what the last row left is cleared first. Removing a file
        // that is not there is no error, which the first row relies on.
        std::filesystem::remove(path);
        if (r.before != nullptr) write_file(r.before);
        set_row_values();
        const char* keys[] = {r.key};
        // Only one capture of standard error can run at a time, so each round has to end its own
        // before the next begins.
        testing::internal::CaptureStderr();
        EXPECT_EQ(save_settings(keys, 1), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(file_text(), r.after);
        // The new text is first written to a file with .tmp added to the name. After a good save
        // that file must be gone.
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    }
}

TEST_F(IniRewriteTest, OldCommentIsKeptTo180Characters) {
    std::string comment = ";" + std::string(300, 'c');
    write_file("[display]\ncrt = on " + comment + "\n");
    active_settings.crt = 0;
    const char* keys[] = {"display.crt"};
    ASSERT_EQ(save_settings(keys, 1), 0);
    // The semicolon counts among the 180, so it and 179 of the 300 letters are left.
    EXPECT_EQ(file_text(), "[display]\ncrt = off " + comment.substr(0, 180) + "\n");
}

TEST_F(IniRewriteTest, SeveralKeysInOrder) {
    write_file("; mine\n[display]\nsmooth = off\n");
    active_settings = {};
    active_settings.crt = 0;
    // Traced in order: crt is inserted after smooth, smooth is rewritten where it stands, and
    // [input] is added at the end behind a blank line. The second display.crt finds the line the
    // first one made and rewrites it, so no double entry appears.
    const char* keys[] = {"display.crt", "display.smooth", "input.quick_taps", "display.crt"};
    ASSERT_EQ(save_settings(keys, 4), 0);
    EXPECT_EQ(file_text(), "; mine\n[display]\nsmooth = on\ncrt = off\n\n[input]\nquick_taps = on\n");
}

TEST_F(IniRewriteTest, LongFilesAndLongLinesComeBackWhole) {
    std::string text = "[game]\n";
    for (int i = 0; i < 2000; ++i) text += "; note " + std::to_string(i) + "\n";
    // At 602 characters this line is far longer than the 255 that read_ini takes in one piece. The
    // rewrite must neither cut it nor break it in two.
    std::string long_line = "; " + std::string(600, 'w');
    text += long_line + "\n[display]\ncrt = on\n";
    write_file(text);
    active_settings.crt = 0;
    active_settings.physics = physics_classic;
    const char* keys[] = {"display.crt", "game.physics"};
    ASSERT_EQ(save_settings(keys, 2), 0);
    std::string expected = text;
    expected.replace(expected.find("crt = on"), 8, "crt = off");
    // The long comment is the last line of [game], so the new entry lands right behind it,
    // directly before [display] and with no blank line between.
    expected.insert(expected.find("[display]"), "physics = classic\n");
    EXPECT_EQ(file_text(), expected);
}

TEST_F(IniRewriteTest, AFileStandingInForAnotherStartsFromItsLines) {
    const std::string beside = folder / "beside.ini";
    write_text_file(beside, "; the player's own\n[display]\ncrt = on ; mine\nsmooth = off\n");
    std::filesystem::create_directory(folder / "user");
    const std::string user = folder / "user/quil.ini";
    // The second path names the file whose lines are used while the first does not exist. Only the
    // folder user has been made so far, not the file in it.
    set_ini_path(user.c_str(), beside.c_str());
    const char* keys[] = {"display.crt"};
    active_settings.crt = 0;
    ASSERT_EQ(save_settings(keys, 1), 0);
    EXPECT_EQ(read_text_file(user), "; the player's own\n[display]\ncrt = off ; mine\nsmooth = off\n");
    // The file beside is only a source; the save leaves it as it was.
    EXPECT_EQ(read_text_file(beside), "; the player's own\n[display]\ncrt = on ; mine\nsmooth = off\n");

    // Once it exists, the file is rewritten from its own lines.
    write_text_file(beside, "[display]\nsmooth = on\n");
    active_settings.crt = 1;
    ASSERT_EQ(save_settings(keys, 1), 0);
    // The comments and smooth = off show that the user's file was the source this time, since the
    // file beside no longer holds them.
    EXPECT_EQ(read_text_file(user), "; the player's own\n[display]\ncrt = on ; mine\nsmooth = off\n");
}

TEST_F(IniRewriteTest, NothingIsWrittenWithoutAPathOrKeys) {
    const char* keys[] = {"display.crt"};
    // Having nothing to write counts as success, and a file that is not there is not made for it.
    EXPECT_EQ(save_settings(keys, 0), 0);
    set_ini_path("");
    EXPECT_EQ(save_settings(keys, 1), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    // A path too long to hold would name another file: it is not kept.
    std::string too_long(ini_path_capacity + 10, 'p');
    set_ini_path(too_long.c_str());
    EXPECT_STREQ(ini_path(), "");
}

TEST_F(IniRewriteTest, AFolderThatIsNotThereCannotBeWritten) {
    std::string missing = folder / "nowhere/quil.ini";
    set_ini_path(missing.c_str());
    const char* keys[] = {"display.crt"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(save_settings(keys, 1), -1);
    // The message names the .tmp file because that is the first one opened for writing.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "quil: can't write " + missing + ".tmp\n");
}

TEST_F(IniRewriteTest, AFailedWriteLeavesTheOldFileAlone) {
    const std::string before = "[display]\ncrt = on ; mine\n";
    write_file(before);
    // A folder where the temporary file should go: it cannot be opened for writing, even by root.
    std::filesystem::create_directory(path + ".tmp");
    active_settings.crt = 0;
    const char* keys[] = {"display.crt"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(save_settings(keys, 1), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "quil: can't write " + path + ".tmp\n");
    // The old text stays because the settings file is replaced only after the temporary one has
    // been written.
    EXPECT_EQ(file_text(), before);
}

#ifdef __linux__
// Kept to Linux because opening a folder for reading need not succeed on other systems, and then a
// different error path would be tested.
TEST_F(IniRewriteTest, AFileThatCannotBeReadIsNotReplaced) {
    // A folder in the settings file's place opens but cannot be read: writing only the new keys would lose it.
    std::filesystem::create_directory(path);
    const char* keys[] = {"display.crt"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(save_settings(keys, 1), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "quil: can't read " + path + "\n");
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}
#endif

}  // namespace

// startup_settings_test.cpp -- which settings file a run reads and rewrites: beside the program or the user's own
#include "startup/startup_settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "settings/ini_rewrite.h"
#include "settings/settings.h"
#include "startup/launch_options.h"
#include "support/test_files.h"

namespace {

// Checks which settings file a run chooses, and that loading and saving then go through that file.
// The fixture points the user's folders at a temporary folder and supplies a second one for the
// program. Each test sets APPIMAGE to a path in or below that second folder, which decides whether
// the program's folder exists. The first test asks startup_ini_path alone; the others call
// establish_settings and look at the ini path and active_settings it leaves behind. Both of those
// are shared by the whole process, so TearDown puts them back after each test.
class StartupSettings : public testing::Test {
protected:
    scoped_user_folders user;
    temp_folder program;
    std::string user_file() const { return user.root / "config/quil/quil.ini"; }
    void TearDown() override {
        set_ini_path("");
        active_settings = {};
    }
};

// The beside column is filled only when the user's file stands in for one next to the program, and
// then names the file that was passed over. In the other rows it is empty.
TEST_F(StartupSettings, TheUserFileStandsInWhereTheProgramsFolderCannotTakeOne) {
    struct row {
        const char* why;
        std::string appimage;
        const char* config;
        const char* screenshot;
        std::string path, beside;
    } rows[] = {
        {"a folder that can be written", program / "quil.AppImage", nullptr, nullptr, program / "quil.ini", ""},
        {"a folder that is not there", program / "gone/quil.AppImage", nullptr, nullptr, user_file(),
         program / "gone/quil.ini"},
        {"--config is taken as it is", program / "gone/quil.AppImage", "elsewhere/my.ini", nullptr,
         "elsewhere/my.ini", ""},
        {"a headless run has none", program / "gone/quil.AppImage", nullptr, "out.png", "", ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        // Made inside the loop, so each row's APPIMAGE is undone before the next row sets its own.
        scoped_environment appimage("APPIMAGE", r.appimage);
        launch_options options;
        options.config_path = r.config;
        options.screenshot_path = r.screenshot;
        char path[ini_path_capacity];
        char beside[ini_path_capacity];
        startup_ini_path(options, path, sizeof path, beside, sizeof beside);
        EXPECT_EQ(path, r.path);
        EXPECT_EQ(beside, r.beside);
    }
}

TEST_F(StartupSettings, TheUserFileIsReadAndTheFolderMadeForIt) {
    scoped_environment appimage("APPIMAGE", program / "gone/quil.AppImage");
    launch_options options;
    // No settings file exists yet at this first call; that must be accepted without a word on
    // stderr.
    testing::internal::CaptureStderr();
    ASSERT_EQ(establish_settings(options), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_STREQ(ini_path(), user_file().c_str());
    EXPECT_TRUE(std::filesystem::is_directory(user.root / "config/quil")) << "for the Options screen to save into";

    write_text_file(user_file(), "[display]\ncrt = off\nsmooth = off\n");
    ASSERT_EQ(establish_settings(options), 0);
    EXPECT_EQ(active_settings.crt, 0);
    EXPECT_EQ(active_settings.smooth, 0);
}

TEST_F(StartupSettings, AReadOnlySettingsFileIsReadUntilTheUserFileTakesItsChanges) {
    if (!read_only_is_kept()) GTEST_SKIP() << "a read-only file still takes writes (the tests run as root)";
    scoped_environment appimage("APPIMAGE", program / "quil.AppImage");
    const std::string beside = program / "quil.ini";
    write_text_file(beside, "; mine\n[display]\ncrt = off\nsmooth = off\n");
    // Only the file is made read-only. Its folder stays writable, so the fixture can still delete
    // it at the end.
    chmod(beside.c_str(), 0444);
    launch_options options;
    ASSERT_EQ(establish_settings(options), 0);
    EXPECT_STREQ(ini_path(), user_file().c_str());
    EXPECT_EQ(active_settings.crt, 0);

    active_settings.crt = 1;
    const char* keys[] = {"display.crt"};
    // Only display.crt is listed, so only that line may change. The user's file did not exist
    // before, so its comment and smooth line must come from the read-only file.
    ASSERT_EQ(save_settings(keys, 1), 0);
    EXPECT_EQ(read_text_file(user_file()), "; mine\n[display]\ncrt = on\nsmooth = off\n");
    EXPECT_EQ(read_text_file(beside), "; mine\n[display]\ncrt = off\nsmooth = off\n");
    // The two files now disagree on crt, on in the user's and off beside the program, so a 1 shows
    // which was read.
    ASSERT_EQ(establish_settings(options), 0);
    EXPECT_EQ(active_settings.crt, 1) << "the user's file is read from now on";
}

}  // namespace

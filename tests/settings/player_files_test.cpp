// player_files_test.cpp -- where the player's files go: beside the volume, or in the user's data folder
#include "settings/player_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/test_files.h"

namespace {

std::string key_of(const std::string& folder) {
    char key[player_path_capacity];
    folder_key(folder.c_str(), key, sizeof key);
    return key;
}

// A key is one folder name that stands for a whole path. Two folders with the same key would share
// their player files, so the test checks both the spelling and that no two keys meet.
TEST(PlayerFiles, FolderKeysAreReadableAndNeverShared) {
    // Slashes between names become dashes and the outer ones are dropped. A dash or percent sign
    // that is part of a name is therefore escaped: /home/a-b/games gives a%2Db where
    // /home/a/b/games gives a-b. A leading dot is escaped as well, and bytes outside ASCII stay as
    // they are. The root alone gives "-", since nothing else would be left of it.
    static const struct {
        const char* folder;
        const char* key;
    } rows[] = {
        {"/opt/quil/game", "opt-quil-game"},
        {"/opt/quil/game/", "opt-quil-game"},
        {"/", "-"},
        {"/home/a-b/games", "home-a%2Db-games"},
        {"/home/a/b/games", "home-a-b-games"},
        {"/srv/50%/x", "srv-50%25-x"},
        {"/srv/50%25/x", "srv-50%2525-x"},
        {"/.hidden/games", "%2Ehidden-games"},
        {"/media/cd/Quil Spiele \xC3\xBC", "media-cd-Quil Spiele \xC3\xBC"},
        {"/a\\b:c*d?e\"f<g>h|i", "a%5Cb%3Ac%2Ad%3Fe%22f%3Cg%3Eh%7Ci"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.folder);
        EXPECT_EQ(key_of(row.folder), row.key);
    }

    // Folders whose names could meet once escaped, and long ones that differ only in the middle.
    const std::string long_start = "/" + std::string(150, 'a');
    const std::string long_end = std::string(150, 'z');
    // "/a-b" gives a%2Db, while "/a%2Db" gives a%252Db because its percent sign is escaped too.
    // The last four are over 300 characters long, so their keys have to be shortened and must
    // still differ.
    const std::string folders[] = {"/a-b", "/a/b", "/a%2Db", "/a%2db", "/a-/b", "/a/-b", "/-", "/a--b",
                                   long_start + "/1/" + long_end, long_start + "/2/" + long_end,
                                   long_start + "-1/" + long_end, long_start + "%%1/" + long_end};
    std::set<std::string> keys;
    for (const std::string& folder : folders) {
        std::string key = key_of(folder);
        // 255 bytes is the longest file name that common Linux file systems take.
        EXPECT_LE(key.size(), 255u) << folder;
        EXPECT_EQ(key.find('/'), std::string::npos) << folder;
        keys.insert(key);
    }
    // The set drops repeated keys, so a full count means that all of them differ.
    EXPECT_EQ(keys.size(), std::size(folders));
}

TEST(PlayerFiles, UserFoldersFollowTheVariablesOrHome) {
    // A variable counts only when it holds an absolute path. Unset, empty and relative ones all
    // fall back to the folders under HOME, and without an absolute HOME there is no folder at all.
    static const struct {
        const char* data_home;
        const char* config_home;
        const char* home;
        const char* data_folder;  // null: none
        const char* config_file;
    } rows[] = {
        {"/x/data", "/x/config", "/h", "/x/data/quil/", "/x/config/quil/quil.ini"},
        {nullptr, nullptr, "/h", "/h/.local/share/quil/", "/h/.config/quil/quil.ini"},
        {"", "", "/h", "/h/.local/share/quil/", "/h/.config/quil/quil.ini"},
        {"relative", "relative", "/h", "/h/.local/share/quil/", "/h/.config/quil/quil.ini"},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
        {nullptr, nullptr, "relative", nullptr, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.data_home ? row.data_home : "(unset)") + ", HOME " +
                     (row.home ? row.home : "(unset)"));
        // All three variables are set in every round, a null one being unset, so the environment
        // of whoever runs the tests has no say in the results.
        scoped_environment data("XDG_DATA_HOME", row.data_home);
        scoped_environment config("XDG_CONFIG_HOME", row.config_home);
        scoped_environment home("HOME", row.home);
        char out[player_path_capacity];
        EXPECT_EQ(user_data_folder(out, sizeof out), row.data_folder != nullptr);
        // The text is looked at only when a folder is expected; after a false return the test
        // makes no claim about out.
        if (row.data_folder) {
            EXPECT_STREQ(out, row.data_folder);
        }
        EXPECT_EQ(user_config_file(out, sizeof out), row.config_file != nullptr);
        if (row.config_file) {
            EXPECT_STREQ(out, row.config_file);
        }
    }
}

// Asks where QUIL1.HS is to be found or put for a given volume folder. The answer depends on what
// exists on disk and on permissions at the moment of the call, so the tests change those between
// calls.
class PlayerFilePath : public testing::Test {
protected:
    scoped_user_folders user;
    temp_folder volumes;
    std::string path(bool writing, const std::string& folder) const {
        char out[player_path_capacity];
        // The name and the extension are joined with a dot. The result of the call is not needed
        // here, as a path that cannot be held comes back as an empty string.
        player_file_path(folder.c_str(), "QUIL1", "HS", writing, out, sizeof out);
        return out;
    }
};

TEST_F(PlayerFilePath, BesideTheVolumeUntilTheUserFolderHoldsACopy) {
    const std::string beside = volumes / "QUIL1.HS";
    EXPECT_EQ(path(for_reading, volumes.path), beside);
    EXPECT_EQ(path(for_writing, volumes.path), beside);
    EXPECT_FALSE(std::filesystem::exists(user.root / "data")) << "nothing is made while the volume's folder serves";

    // A copy in the user's folder is read and written there, even where the volume's folder could be written.
    const std::string folder = std::filesystem::canonical(volumes.path).string();
    const std::string copy = user.data_folder_for(folder) + "QUIL1.HS";
    std::filesystem::create_directories(user.data_folder_for(folder));
    write_text_file(copy, "1\r\n");
    EXPECT_EQ(path(for_reading, volumes.path), copy);
    EXPECT_EQ(path(for_writing, volumes.path), copy);
    // The same folder named through a link and with a relative step finds the same copy.
    std::filesystem::create_directory_symlink(volumes.path, user.root / "link");
    // The folder sub has to exist, because the step through sub and back up is resolved on disk.
    std::filesystem::create_directory(volumes / "sub");
    EXPECT_EQ(path(for_reading, user.root / "link/sub/../"), copy);
    // A file name too long to hold is empty.
    EXPECT_EQ(path(for_reading, std::string(player_path_capacity, 'd')), "");
}

TEST_F(PlayerFilePath, AVolumeFolderThatCannotBeWrittenSendsNewFilesToTheUserFolder) {
    if (!read_only_is_kept()) GTEST_SKIP() << "a read-only folder still takes new files (the tests run as root)";
    const std::string folder = std::filesystem::canonical(volumes.path).string();
    write_text_file(volumes / "QUIL1.HS", "5OLD\r\n");  // as an installed package brings it
    // Takes write permission from everyone, the owner included, but leaves the folder readable and
    // searchable.
    chmod(volumes.path.c_str(), 0555);
    EXPECT_EQ(path(for_reading, volumes.path), volumes / "QUIL1.HS") << "read beside until the user has a copy";
    const std::string copy = user.data_folder_for(folder) + "QUIL1.HS";
    // The file beside the volume does not hold the write there: the folder's permission decides,
    // and the new copy goes to the user's folder.
    EXPECT_EQ(path(for_writing, volumes.path), copy);
    struct stat status;
    ASSERT_EQ(stat(user.data_folder_for(folder).c_str(), &status), 0) << "the folder is made for the write";
    // Open to its owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // Write permission comes back so that the temporary folder can be emptied and removed.
    chmod(volumes.path.c_str(), 0755);
}

TEST(PlayerFiles, ASettingsFileIsWritableWhenItOrItsFolderIs) {
    temp_folder folder;
    // There is no quil.ini yet, so the answer comes from the folder, in which a file could be
    // made.
    EXPECT_TRUE(file_writable((folder / "quil.ini").c_str()));
    EXPECT_FALSE(file_writable((folder / "missing/quil.ini").c_str()));
    if (!read_only_is_kept()) GTEST_SKIP() << "a read-only file still takes writes (the tests run as root)";
    write_text_file(folder / "quil.ini", "");
    chmod((folder / "quil.ini").c_str(), 0444);
    // Once the file exists its own permission decides: the folder still takes new files, yet the
    // answer is no.
    EXPECT_FALSE(file_writable((folder / "quil.ini").c_str()));
}

}  // namespace

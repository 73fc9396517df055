// kill_trials_test.cpp -- the player's files survive a kill at any moment of their rewrite
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "kill/kill_states.h"
#include "support/test_files.h"

// The trials are named after their kind in the test list.
void PrintTo(const kill_kind& kind, std::ostream* out) { *out << kind.name; }

namespace {

constexpr int kills = 100;

// Starts the writer on `folder` and waits until its first state is in place. Returns its process, or -1.
pid_t start_writer(const char* kind, const std::string& folder) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(ready[1], 1);
        close(ready[0]);
        close(ready[1]);
        execl(QUIL_KILL_WRITER, QUIL_KILL_WRITER, kind, folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    pollfd wait_for{ready[0], POLLIN, 0};
    char byte = 0;
    bool started = pid > 0 && poll(&wait_for, 1, 20000) == 1 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (!started && pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return started ? pid : -1;
}

std::vector<std::string> folder_names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The state whose whole content the file holds, or -1.
int state_of(const std::string& content, const std::vector<std::string>& states) {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (content == states[i]) return static_cast<int>(i);
    return -1;
}

class KillTrials : public testing::TestWithParam<kill_kind> {
protected:
    void SetUp() override {
        saved_settings = active_settings;
        high_scores = {};
    }
    void TearDown() override {
        active_settings = saved_settings;
        set_ini_path("");
        high_scores = {};
        game = {};
    }
    settings saved_settings;
};

TEST_P(KillTrials, EachKillLeavesTheOldOrTheNewFilesWhole) {
    const kill_kind& kind = GetParam();
    temp_folder folder;
    const bool settings_file = std::string(kind.name) == "settings";

    // Every state's files, as the game's writers make them.
    std::vector<std::string> states[2];
    std::vector<std::string> expected_names;
    for (int state = 0; state < kind.versions; ++state) {
        temp_folder scratch;
        if (settings_file) write_text_file(scratch / "quil.ini", kill_settings_start());
        ASSERT_TRUE(write_kill_state(kind, scratch.path.c_str(), state));
        for (int f = 0; f < kind.file_count; ++f) states[f].push_back(read_text_file(scratch / kind.files[f]));
    }
    for (int f = 0; f < kind.file_count; ++f) expected_names.push_back(kind.files[f]);
    std::sort(expected_names.begin(), expected_names.end());

    if (settings_file) write_text_file(folder / "quil.ini", kill_settings_start());
    // How long one write takes here: the kills land anywhere in the first few of them.
    auto begun = std::chrono::steady_clock::now();
    ASSERT_TRUE(write_kill_state(kind, folder.path.c_str(), 0));
    auto write_time = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begun);
    std::mt19937 random(20240611);
    std::uniform_int_distribution<long> pause_us(0, 2 * write_time.count() + 1000);

    int temporaries_left = 0;
    int finished_by_restore = 0;
    int mixed_pairs = 0;
    std::vector<int> seen(static_cast<std::size_t>(kind.versions), 0);
    for (int trial = 0; trial < kills; ++trial) {
        SCOPED_TRACE("kill " + std::to_string(trial + 1));
        pid_t writer = start_writer(kind.name, folder.path);
        ASSERT_GT(writer, 0) << "the writer did not start writing";
        std::this_thread::sleep_for(std::chrono::microseconds(pause_us(random)));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        if (kind.file_count == 2) {
            // What a restore loads: the game's own reader, which first puts a decided pair in place.
            const bool decided = std::filesystem::exists(folder / (std::string(kind.files[0]) + ".set"));
            const int loaded = restored_kill_save(folder.path.c_str());
            EXPECT_NE(loaded, -2) << "no saved game at all";
            if (loaded == -1) ++mixed_pairs;
            if (decided) ++finished_by_restore;
        }
        int found[2] = {-1, -1};
        for (int f = 0; f < kind.file_count; ++f) {
            found[f] = state_of(read_text_file(folder / kind.files[f]), states[f]);
            ASSERT_GE(found[f], 0) << kind.files[f] << " holds neither an old nor a new state whole";
        }
        ++seen[static_cast<std::size_t>(found[0])];
        if (kind.file_count == 2) {
            EXPECT_EQ(found[0], found[1]) << "the restore left the two files of two saves";
        }
        std::vector<std::string> names = folder_names(folder.path);
        if (names != expected_names) ++temporaries_left;
        for (const std::string& name : names) {
            const bool ours = std::find(expected_names.begin(), expected_names.end(), name) != expected_names.end();
            const bool temporary = name.size() > 4 && name.ends_with(".tmp") &&
                                   std::find(expected_names.begin(), expected_names.end(),
                                             name.substr(0, name.size() - 4)) != expected_names.end();
            // A set's intent file cannot outlive the restore that finishes it; its own temporary may be left.
            const bool intent = kind.file_count == 2 && name == std::string(kind.files[0]) + ".set.tmp";
            EXPECT_TRUE(ours || temporary || intent) << name;
        }

        // The next run writes over whatever the kill left: its files are whole and nothing else remains.
        ASSERT_TRUE(write_kill_state(kind, folder.path.c_str(), 0));
        for (int f = 0; f < kind.file_count; ++f) EXPECT_EQ(read_text_file(folder / kind.files[f]), states[f][0]);
        EXPECT_EQ(folder_names(folder.path), expected_names);
    }
    // Kills landed on more than one state: the writer really was rewriting the files when it was killed.
    EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](int n) { return n > 0; }), 1);
    EXPECT_EQ(mixed_pairs, 0);
    std::printf("%s: %d kills, %d left a temporary file, %d left a decided save that the restore finished, "
                "%d restores loaded a mixed pair\n",
                kind.name, kills, temporaries_left, finished_by_restore, mixed_pairs);
}

INSTANTIATE_TEST_SUITE_P(PlayerFiles, KillTrials, testing::ValuesIn(kill_kinds),
                         [](const testing::TestParamInfo<kill_kind>& info) { return std::string(info.param.name); });

}  // namespace

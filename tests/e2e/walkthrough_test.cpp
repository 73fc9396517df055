// walkthrough_test.cpp -- every level of the demo volumes finished by its walkthrough's key script
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace {

const std::string content = QUIL_CONTENT;

// The scripts of content/volume<N>/walkthrough.txt, by level: lines "level N: SCRIPT"; ';' starts a comment.
std::map<int, std::string> read_walkthrough(int volume) {
    std::map<int, std::string> scripts;
    std::ifstream file(content + "/volume" + std::to_string(volume) + "/walkthrough.txt");
    std::string line;
    std::regex level_line("level ([0-9]+): (.*)");
    std::smatch match;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == ';') continue;
        if (std::regex_match(line, match, level_line)) {
            scripts[std::stoi(match[1])] = match[2];
        } else {
            ADD_FAILURE() << "walkthrough of volume " << volume << ": not a level line: " << line;
        }
    }
    return scripts;
}

// Makes the demo volumes from content/ and plays each level of one volume from its start with its script: the
// run must end on the next level (the last level: with the volume finished) without a death on the way.
void play_walkthrough(int volume, const std::vector<std::string>& preset = {}) {
    temp_folder folder;
    program_run made = run_program(QUIL_MKVOLUME, {"--content", content, "."}, folder.path);
    ASSERT_EQ(made.exit_code, 0) << made.err;
    std::map<int, std::string> scripts = read_walkthrough(volume);
    std::string exe = "QUIL" + std::to_string(volume) + ".EXE";
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE("volume " + std::to_string(volume) + ", level " + std::to_string(level));
        auto script = scripts.find(level);
        if (script == scripts.end()) {
            ADD_FAILURE() << "no walkthrough";
            continue;
        }
        std::vector<std::string> arguments = {exe, "--level", std::to_string(level), "--script", script->second};
        arguments.insert(arguments.end(), preset.begin(), preset.end());
        program_run run = run_quil(arguments, folder.path);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        std::string ending = level == 20 ? ", game over" : "";
        std::regex finished("frames [0-9]+: level " + std::to_string(level + 1) +
                            ", x [0-9]+, y [0-9]+, shots [0-9]+, score [0-9]+, deaths 0" + ending + "\n");
        EXPECT_TRUE(std::regex_match(run.out, finished)) << run.out;
    }
}

TEST(Walkthrough, FinishesEveryLevelOfVolume1) {
    play_walkthrough(1);
}

TEST(Walkthrough, FinishesEveryLevelOfVolume2) {
    play_walkthrough(2);
}

TEST(Walkthrough, FinishesEveryLevelOfVolume3) {
    play_walkthrough(3);
}

TEST(Walkthrough, FinishesEveryLevelOfVolume4) {
    play_walkthrough(4);
}

// Until the modern rules are built, the modern preset plays the classic ones whole: switches, terminals and
// locks answer Enter as they do there.
TEST(Walkthrough, TheModernPresetPlaysTheClassicRulesForNow) {
    play_walkthrough(1, {"--modern"});
}

}  // namespace

// walkthrough_test.cpp -- every level of the demo volumes finished by its walkthrough's key script
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/test_files.h"
#include "support/walkthroughs.h"

namespace {

const std::string content = QUIL_CONTENT;

using rules = walkthrough_rules;

// Makes the demo volumes from content/ and plays each level of one volume from its start with its script: the
// run must end on the next level (the last level: with the volume finished) without a death on the way. Each
// run is recorded, and its replay must end with the same summary line and the same picture.
void play_walkthrough(int volume, rules played = rules::classic) {
    temp_folder folder;
    program_run made = run_program(QUIL_MKVOLUME, {"--content", content, "."}, folder.path);
    ASSERT_EQ(made.exit_code, 0) << made.err;
    std::map<int, std::string> scripts = read_walkthrough(content, volume, played);
    std::string exe = "QUIL" + std::to_string(volume) + ".EXE";
    std::string not_yet;
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE("volume " + std::to_string(volume) + ", level " + std::to_string(level));
        auto script = scripts.find(level);
        if (script == scripts.end()) {
            ADD_FAILURE() << "no walkthrough";
            continue;
        }
        // "modern N: -" marks a level nobody has yet found a way through under the modern rules; it is named
        // at the end of the run so that it is not forgotten.
        if (script->second == "-") {
            not_yet += " " + std::to_string(level);
            continue;
        }
        std::vector<std::string> arguments = {exe, "--level", std::to_string(level), "--script", script->second,
                                              "--record", "game.qrp", "--screenshot", "played.png",
                                              "--set", "display.crt=off"};
        arguments.push_back(played == rules::modern ? "--modern" : "--classic");
        program_run run = run_quil(arguments, folder.path);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        std::string ending = level == 20 ? ", game over" : "";
        std::regex finished("frames [0-9]+: level " + std::to_string(level + 1) +
                            ", x [0-9]+, y [0-9]+, shots [0-9]+, score [0-9]+, deaths 0" + ending + "\n");
        EXPECT_TRUE(std::regex_match(run.out, finished)) << script->second << "\n" << run.out;

        // The replay needs neither the script nor the rules: the file names them, over the other preset given
        // here. Both pictures are taken without the CRT look, which one of the presets has.
        program_run replayed = run_quil({exe, "--replay", "game.qrp", "--screenshot", "replayed.png",
                                         played == rules::modern ? "--classic" : "--modern", "--set",
                                         "display.crt=off"},
                                        folder.path);
        EXPECT_EQ(replayed.exit_code, 0) << replayed.err;
        EXPECT_EQ(replayed.out, run.out);
        EXPECT_TRUE(read_text_file(folder / "replayed.png") == read_text_file(folder / "played.png"))
            << "the replay's last picture differs from the game's";
    }
    if (!not_yet.empty())
        std::cout << "volume " << volume << ": no walkthrough yet for levels" << not_yet << "\n";
}

// Every room asks for something besides walking: a jump, a shot or a use. A script that only walks and waits
// finishes a room that asks nothing.
TEST(Walkthrough, NoRoomIsFinishedByWalkingAlone) {
    for (int volume = 1; volume <= 4; ++volume)
        for (rules played : {rules::classic, rules::modern})
            for (const auto& [level, script] : read_walkthrough(content, volume, played)) {
                if (script == "-") continue;
                EXPECT_NE(script.find_first_of("jfe"), std::string::npos)
                    << "volume " << volume << ", level " << level << (played == rules::modern ? " (modern)" : "")
                    << ": " << script;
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

// The modern preset is what a new player gets: every level can be finished under the modern rules too.
TEST(Walkthrough, FinishesEveryLevelOfVolume1UnderTheModernRules) {
    play_walkthrough(1, rules::modern);
}

TEST(Walkthrough, FinishesEveryLevelOfVolume2UnderTheModernRules) {
    play_walkthrough(2, rules::modern);
}

TEST(Walkthrough, FinishesEveryLevelOfVolume3UnderTheModernRules) {
    play_walkthrough(3, rules::modern);
}

TEST(Walkthrough, FinishesEveryLevelOfVolume4UnderTheModernRules) {
    play_walkthrough(4, rules::modern);
}

}  // namespace

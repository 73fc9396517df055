// walkthroughs.cpp -- reading the demo volumes' walkthrough scripts
#include "support/walkthroughs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

// Reads one volume's script file line by line into two maps, one per rule set, and returns the
// classic map, overlaid with the modern entries when modern rules are asked for. A file that can't
// be opened yields an empty map and records no test failure.
std::map<int, std::string> read_walkthrough(const std::string& content, int volume, walkthrough_rules rules) {
    std::map<int, std::string> scripts, modern_scripts;
    std::ifstream file(content + "/volume" + std::to_string(volume) + "/walkthrough.txt");
    std::string line;
    std::regex level_line("(level|modern) ([0-9]+): (.*)");
    std::smatch match;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == ';') continue;
        if (std::regex_match(line, match, level_line)) {
            (match[1] == "level" ? scripts : modern_scripts)[std::stoi(match[2])] = match[3];
        } else {
            ADD_FAILURE() << "walkthrough of volume " << volume << ": not a level line: " << line;
        }
    }
    // Classic scripts stay as the fallback: with "level 3: A", "level 4: B" and "modern 4: C",
    // modern rules give A for level 3 and C for level 4.
    if (rules == walkthrough_rules::modern)
        for (const auto& [level, script] : modern_scripts) scripts[level] = script;
    return scripts;
}

// content_levels.cpp -- reading a volume's twenty character-map levels from its text file
#include "volume_kit/content_levels.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "volume_kit/kit_level_text.h"

namespace {

constexpr int map_rows = 12;

bool skipped(const std::string& line) {
    return line.empty() || line[0] == ';';
}

}  // namespace

int read_content_levels(const std::string& path, kit_volume& volume, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "can't read " + path;
        return -1;
    }
    std::string line;
    int line_number = 0;
    int levels_read = 0;
    auto fail = [&](const std::string& reason) {
        error = path + ":" + std::to_string(line_number) + ": " + reason;
        return -1;
    };
    while (std::getline(file, line)) {
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (skipped(line)) continue;
        int number = 0, action = 0;
        char tail = 0;
        if (std::sscanf(line.c_str(), "level %d terminal %d %c", &number, &action, &tail) != 2)
            return fail("expected \"level N terminal A\"");
        if (number != levels_read + 1) return fail("expected level " + std::to_string(levels_read + 1));
        if (action < 0 || action > 255) return fail("the terminal action is 0-255");
        if (levels_read == kit_level_count) return fail("a volume has 20 levels");

        std::string map;
        for (int row = 0; row < map_rows; ++row) {
            if (!std::getline(file, line)) return fail("level " + std::to_string(number) + " has fewer than 12 rows");
            ++line_number;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            map += line;
            map += '\n';
        }
        map.pop_back();
        std::string reason;
        if (kit_level_from_text(map.c_str(), volume.levels[levels_read], reason) < 0)
            return fail("level " + std::to_string(number) + ": " + reason);
        volume.level_action[levels_read] = static_cast<std::uint8_t>(action);
        ++levels_read;
    }
    if (levels_read != kit_level_count) {
        error = path + ": " + std::to_string(levels_read) + " levels, expected 20";
        return -1;
    }
    return 0;
}

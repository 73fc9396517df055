// content_levels.cpp -- reading a volume's twenty character-map levels from its text file
#include "volume_kit/content_levels.h"

#include <cstdio>

#include "volume_kit/content_file.h"
#include "volume_kit/kit_level_text.h"

namespace {

constexpr int map_rows = 12;
constexpr int map_columns = 20;

// Why one map row cannot be read, or "" when it can: each row is checked on its own so that a fault is
// reported on the line that holds it.
std::string row_fault(const std::string& row) {
    if (row.size() > map_columns) return "a map row is longer than 20 cells";
    for (char c : row)
        if (kit_legend_code(c) < 0) return std::string("no tile for '") + c + "'";
    return "";
}

}  // namespace

int read_content_levels(const std::string& path, kit_volume& volume, std::string& error) {
    content_file file;
    if (file.open(path, error) < 0) return -1;
    int levels_read = 0;
    while (file.next_meaningful()) {
        int number = 0, action = 0;
        char tail = 0;
        if (std::sscanf(file.line.c_str(), "level %d terminal %d %c", &number, &action, &tail) != 2)
            return file.fail(error, "expected \"level N terminal A\"");
        if (levels_read == kit_level_count) return file.fail(error, "a volume has 20 levels");
        if (number != levels_read + 1) return file.fail(error, "expected level " + std::to_string(levels_read + 1));
        if (action < 0 || action > 255) return file.fail(error, "the terminal action is 0-255");

        std::string map;
        for (int row = 0; row < map_rows; ++row) {
            // A comment may stand among the rows: ';' is never a map character. A blank line is a row of
            // empty cells.
            do {
                if (!file.next())
                    return file.fail(error, "level " + std::to_string(number) + " has fewer than 12 rows");
            } while (!file.line.empty() && file.line[0] == ';');
            std::string fault = row_fault(file.line);
            if (!fault.empty()) return file.fail(error, fault);
            map += file.line;
            map += '\n';
        }
        std::string reason;
        if (kit_level_from_text(map.c_str(), volume.levels[levels_read], reason) < 0) return file.fail(error, reason);
        volume.level_action[levels_read] = static_cast<std::uint8_t>(action);
        ++levels_read;
    }
    if (levels_read != kit_level_count) {
        error = path + ": " + std::to_string(levels_read) + " levels, expected 20";
        return -1;
    }
    return 0;
}

// content_levels.cpp -- reading a volume's character-map levels from its text file
#include "volume_kit/content_levels.h"

#include <algorithm>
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
        if (kit_legend_code(c) < 0) return "no tile for " + quoted_character(c);
    return "";
}

// A room the player cannot start in or leave is a mistake the game itself would not report: with no start the
// player stands in the top-left corner, with several the last one counts, and with no exit the room never ends.
void check_start_and_exit(content_file& file, int number, const std::string& map, int header_line) {
    const auto starts = std::count(map.begin(), map.end(), '@');
    const std::string level = "level " + std::to_string(number);
    const int last_line = file.line_number;
    file.line_number = header_line;
    if (starts == 0) file.note(level + " has no start (@)");
    if (starts > 1) file.note(level + " has " + std::to_string(starts) + " starts (@); a level has one");
    if (map.find('x') == std::string::npos) file.note(level + " has no exit (x)");
    file.line_number = last_line;
}

}  // namespace

int read_content_levels(const std::string& path, kit_volume& volume, std::string& error) {
    content_file file;
    if (file.open(path, error) < 0) return -1;
    int levels_read = 0;
    while (file.next_meaningful()) {
        int number = 0, action = 0;
        char tail = 0;
        if (std::sscanf(file.line.c_str(), "level %d terminal %d %c", &number, &action, &tail) != 2) {
            file.note("expected \"level N terminal A\"");
            file.skip_to("level");
            continue;
        }
        const int header_line = file.line_number;
        bool whole = true;  // every row read: the level is laid down
        if (levels_read == kit_level_count) {
            file.note("a volume has 20 levels");
            file.skip_to("level");
            continue;
        }
        if (number != levels_read + 1) {
            file.note("expected level " + std::to_string(levels_read + 1));
            number = levels_read + 1;  // the map is still read, as the level it stands for
        }
        if (action < 0 || action > 255) {
            file.note("the terminal action is 0-255");
            whole = false;
        }

        std::string map;
        for (int row = 0; row < map_rows; ++row) {
            // A comment may stand among the rows: ';' is never a map character. A blank line is a row of
            // empty cells.
            bool more = false;
            do {
                more = file.next();
            } while (more && !file.line.empty() && file.line[0] == ';');
            if (!more) {
                file.note("level " + std::to_string(number) + " has fewer than 12 rows");
                whole = false;
                break;
            }
            std::string fault = row_fault(file.line);
            if (!fault.empty()) {
                file.note(fault);
                whole = false;
                continue;
            }
            map += file.line;
            map += '\n';
        }
        if (whole) {
            std::string reason;
            if (kit_level_from_text(map.c_str(), volume.levels[levels_read], reason) < 0) file.note(reason);
            check_start_and_exit(file, number, map, header_line);
            volume.level_action[levels_read] = static_cast<std::uint8_t>(action);
        }
        ++levels_read;
    }
    if (levels_read == 0) file.note_file("no level: a levels file holds \"level 1 terminal A\" and its map first");
    return file.finish(error);
}

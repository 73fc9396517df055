// kit_level_text.cpp -- reading 20x12 character maps into level tile codes
#include "volume_kit/kit_level_text.h"

#include <cstring>

namespace {

struct legend_entry {
    char character;
    int code;
};

constexpr legend_entry legend[] = {
    {'.', 0},    {'#', 1},    {'=', 2},    {'E', 4},    {'P', 6},    {'w', 9},    {'W', 10},  {'c', 12},
    {'L', 13},   {'s', 14},   {'/', 15},   {'\\', 16},  {'v', 22},   {'V', 23},   {'<', 24},  {'>', 25},
    {'k', 52},   {'b', 55},   {'$', 58},   {'T', 70},   {'C', 73},   {'F', 74},   {'G', 75},  {'f', 85},
    {'1', 86},   {'2', 87},   {'3', 88},   {'4', 89},   {'h', 91},   {'H', 92},   {'g', 93},  {'X', 94},
    {'t', 95},   {'x', 100},  {'@', 101},  {'O', 110},  {'o', 111},  {'M', 112},  {'m', 116}, {'i', 129},
    {'?', 130},
};

}  // namespace

int kit_legend_code(char c) {
    for (const legend_entry& entry : legend)
        if (entry.character == c) return entry.code;
    return -1;
}

int kit_level_from_text(const char* text, std::uint8_t (&cells)[240], std::string& error) {
    std::memset(cells, 0, sizeof cells);
    if (*text == '\n') ++text;  // a map written as a raw string may begin on the line after its quote
    int row = 0;
    while (*text) {
        const char* end = std::strchr(text, '\n');
        if (!end) end = text + std::strlen(text);
        if (row >= 12) {
            error = "a level has 12 rows";
            return -1;
        }
        if (end - text > 20) {
            error = "row " + std::to_string(row + 1) + " is longer than 20 cells";
            return -1;
        }
        for (int column = 0; text + column < end; ++column) {
            int code = kit_legend_code(text[column]);
            if (code < 0) {
                error = std::string("no tile for '") + text[column] + "' in row " + std::to_string(row + 1);
                return -1;
            }
            cells[row * 20 + column] = static_cast<std::uint8_t>(code);
        }
        ++row;
        text = *end ? end + 1 : end;
    }
    return 0;
}

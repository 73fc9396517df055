// kit_level_text.cpp -- reading 20x12 character maps into level tile codes
#include "volume_kit/kit_level_text.h"

#include <cstring>

namespace {

// Turns a character map into the 240 tile codes of a level, row by row, looking each character up
// in one legend table. Reading stops at the first mistake, which is returned as a reason with its
// row counted from 1.
struct legend_entry {
    char character;
    int code;
};

// Case matters, and each character should appear once, since the lookup takes the first match.
// Codes must fit in a byte, because cells are stored as bytes.
constexpr legend_entry legend[] = {
    // scenery and walls
    {'.', 0},    {'#', 1},    {'=', 2},    {'%', 3},    {'&', 5},    {'+', 7},    {'*', 8},
    {'A', 102},  {'B', 103},  {'D', 104},  {'I', 105},  {'J', 106},  {'K', 107},  {'Q', 108},  {'R', 109},
    {'Y', 120},  {'S', 121},  {'a', 122},  {'d', 123},  {'e', 124},  {'j', 125},  {'l', 126},  {'p', 127},
    {'r', 128},  {'i', 129},
    // movers
    {'E', 4},    {'P', 6},    {'O', 110},  {'C', 73},   {'F', 74},   {'G', 75},   {'T', 70},   {'o', 111},
    {'<', 24},   {'>', 25},
    // pieces and switches
    {'w', 9},    {'W', 10},   {'n', 11},   {'c', 12},   {'L', 13},   {'s', 14},   {'/', 15},   {'\\', 16},
    {')', 17},   {'(', 18},   {'N', 19},   {'u', 20},   {'U', 21},   {'v', 22},   {'V', 23},   {'k', 52},
    {'b', 55},   {'$', 58},   {'^', 61},   {'~', 64},   {'_', 67},   {'f', 85},   {'1', 86},   {'2', 87},
    {'3', 88},   {'4', 89},   {'M', 112},  {'m', 116},  {'q', 117},  {'y', 118},  {'z', 119},
    // hidden cells
    {'h', 91},   {'H', 92},   {'g', 93},   {'X', 94},   {'t', 95},   {'x', 100},  {'@', 101},  {'?', 130},
};

}  // namespace

int kit_legend_code(char c) {
    for (const legend_entry& entry : legend)
        if (entry.character == c) return entry.code;
    return -1;
}

int kit_level_from_text(const char* text, std::uint8_t (&cells)[240], std::string& error) {
    // Zero is the empty tile, so short rows and missing rows need no filling later. After a
    // failure the cells read so far remain.
    std::memset(cells, 0, sizeof cells);
    // Only one line feed is skipped; a second one makes row 1 empty.
    if (*text == '\n') ++text;  // a map written as a raw string may begin on the line after its quote
    int row = 0;
    while (*text) {
        const char* end = std::strchr(text, '\n');
        if (!end) end = text + std::strlen(text);
        if (row >= 12) {
            error = "a level has 12 rows";
            return -1;
        }
        // Checked before any cell of the row is stored, so a long row cannot spill into the next.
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
            // Cells lie row after row: row index 2, column 3 is cell 43.
            cells[row * 20 + column] = static_cast<std::uint8_t>(code);
        }
        ++row;
        // A line feed after the last row leads straight to the terminator, so it adds no
        // thirteenth row.
        text = *end ? end + 1 : end;
    }
    return 0;
}

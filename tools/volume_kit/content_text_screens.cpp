// content_text_screens.cpp -- the story, instructions and ordering screens of a volume, read from their description
#include "volume_kit/content_text_screens.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "volume_kit/content_file.h"
#include "volume_kit/content_texts.h"

namespace {

// Parses a description of the story, instructions and ordering screens into lists of steps, one
// list a screen. A "screen NAME" line chooses the list, and each line after it is split into
// words, checked and turned into one step for that list. Mistakes are noted with their line while
// reading continues. The steps gather in a local object that replaces the caller's only when the
// whole file, with all its screens, has been accepted.
constexpr int text_rows = 25;
constexpr int text_columns = 40;
constexpr int byte_columns = 80;
constexpr int last_shape_index = 7308;  // the play area's last position where a whole 16x16 picture fits
constexpr int shape_byte_width = 4;

// A whole number in [low, high], else false.
bool number_in(const std::string& word, int low, int high, int& value) {
    // At most six characters, so strtol cannot overflow.
    if (word.empty() || word.size() > 6) return false;
    char* end = nullptr;
    long read = std::strtol(word.c_str(), &end, 10);
    // strtol would accept a leading '+', so the first character is checked as well. A lone "-"
    // converts nothing, which leaves end on it, and is refused.
    if (*end != '\0' || (word[0] != '-' && (word[0] < '0' || word[0] > '9'))) return false;
    if (read < low || read > high) return false;
    value = static_cast<int>(read);
    return true;
}

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    std::string word;
    while (stream >> word) words.push_back(word);
    return words;
}

int screen_index(const std::string& name) {
    for (int s = 0; s < kit_screen_count; ++s)
        if (name == kit_screen_names[s]) return s;
    return -1;
}

// "text C ROW COL |TEXT|": the numbers before the first bar, the text between it and the last.
int read_text(content_file& file, screen_step& step) {
    const std::string& line = file.line;
    std::size_t open = line.find('|');
    std::size_t close = line.rfind('|');
    // Needs two separate bars, the second closing the line. Blanks between the bars are part of
    // the text, which is why it is cut from the line and not taken from the words.
    if (open == std::string::npos || close == open || close != line.size() - 1)
        return file.note("expected \"text C ROW COL |TEXT|\"");
    std::vector<std::string> words = words_of(line.substr(0, open));
    if (words.size() != 4) return file.note("expected \"text C ROW COL |TEXT|\"");
    if (!number_in(words[1], 0, 3, step.colour)) return file.note("a colour is 0-3");
    if (!number_in(words[2], 0, text_rows - 1, step.row)) return file.note("a text row is 0-24");
    if (!number_in(words[3], 0, text_columns - 1, step.column)) return file.note("a text column is 0-39");
    step.text = line.substr(open + 1, close - open - 1);
    if (step.text.empty()) return file.note("an empty text");
    // Each character takes one column: five characters at column 35 end exactly at 40 and fit, six
    // do not.
    if (step.column + static_cast<int>(step.text.size()) > text_columns)
        return file.note("the text runs past column 40");
    for (char c : step.text)
        if (!content_text_drawable(c)) return file.note("game text cannot draw " + quoted_character(c));
    return 0;
}

int read_shape(content_file& file, const std::vector<std::string>& words, screen_step& step) {
    if (words.size() != 4) return file.note("expected \"shape N ROW COL\"");
    if (!number_in(words[1], 0, kit_shape_limit - 1, step.value)) return file.note("a shape is 0-129");
    // The row may be at most 7308 / 80 = 91 and the column at most 80 - 4 = 76. On row 91 the last
    // test is stricter: 91 * 80 + 28 = 7308, so column 28 is the last one allowed there.
    if (!number_in(words[2], 0, last_shape_index / byte_columns, step.row) ||
        !number_in(words[3], 0, byte_columns - shape_byte_width, step.column) ||
        step.row * byte_columns + step.column > last_shape_index)
        return file.note("the shape does not fit in the play area");
    return 0;
}

// One command into `step`; -1 when it is noted as a mistake.
int read_step(content_file& file, const std::vector<std::string>& words, screen_step& step) {
    using k = screen_step_kind;
    // The caller passes at least one word, so words[0] exists.
    const std::string& command = words[0];
    // Handles the commands without arguments. Its result is returned as it stands, so a noted
    // mistake keeps the step out of the list.
    auto bare = [&](k kind) {
        if (words.size() != 1) return file.note("\"" + command + "\" takes nothing after it");
        step.kind = kind;
        return 0;
    };
    if (command == "page") return bare(k::page);
    if (command == "clear") return bare(k::clear);
    if (command == "key") return bare(k::key_wait);
    if (command == "notice") return bare(k::notice);
    if (command == "palette") {
        if (words.size() != 2 || (words[1] != "0" && words[1] != "1"))
            return file.note("expected \"palette 0\" or \"palette 1\"");
        step.kind = words[1] == "0" ? k::palette_0 : k::palette_1;
        return 0;
    }
    if (command == "font") {
        if (words.size() != 2 || !number_in(words[1], 1, 2, step.value))
            return file.note("expected \"font 1\" or \"font 2\"");
        step.kind = k::font;
        return 0;
    }
    if (command == "delay") {
        if (words.size() != 2 || !number_in(words[1], 0, 65535, step.value))
            return file.note("expected \"delay MS\" with MS 0-65535");
        step.kind = k::delay;
        return 0;
    }
    if (command == "shape") {
        // The kind is set before the arguments are checked; if they are wrong, the caller drops
        // the whole step.
        step.kind = k::shape;
        return read_shape(file, words, step);
    }
    if (command == "text") {
        step.kind = k::text;
        return read_text(file, step);
    }
    return file.note("unknown command \"" + command + "\"");
}

}  // namespace

int read_content_text_screens(const std::string& path, kit_text_screens& screens, std::string& error) {
    content_file file;
    if (file.open(path, error) < 0) return -1;
    kit_text_screens read;
    bool seen[kit_screen_count] = {};
    // No screen chosen yet: commands before the first valid "screen" line are noted and not
    // stored.
    int current = -1;
    while (file.next_meaningful()) {
        std::vector<std::string> words = words_of(file.line);
        if (words.empty()) {
            file.note("a line of blanks");
            continue;
        }
        if (words[0] == "screen") {
            if (words.size() != 2 || screen_index(words[1]) < 0) {
                file.note("expected \"screen story\", \"screen instructions\" or \"screen ordering\"");
                continue;
            }
            // An unknown name never gets here, so current keeps its earlier value and the lines
            // that follow are still checked.
            current = screen_index(words[1]);
            // A repeated screen is still made current, so its commands are checked too; the noted
            // mistake makes the whole read fail.
            if (seen[current]) file.note("screen " + words[1] + " is described twice");
            seen[current] = true;
            continue;
        }
        if (current < 0) {
            file.note("expected \"screen NAME\" first");
            continue;
        }
        screen_step step;
        if (read_step(file, words, step) == 0) read.steps[current].push_back(step);
    }
    // Can be judged only after the last line, and must come before finish so that missing screens
    // count as mistakes. A screen with no commands is accepted, since only its heading is looked
    // for.
    for (int s = 0; s < kit_screen_count; ++s)
        if (!seen[s]) file.note(std::string("screen ") + kit_screen_names[s] + " is missing");
    if (file.finish(error) < 0) return -1;
    // Reached only without mistakes; until here the caller's screens are untouched.
    screens = read;
    return 0;
}

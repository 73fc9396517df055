// content_screen.cpp -- drawing the title and menu pictures from their text sources
#include "volume_kit/content_screen.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "picture/builtin_font.h"
#include "picture/text.h"
#include "volume_kit/content_file.h"
#include "volume_kit/kit_font.h"
#include "volume_kit/kit_pcx.h"
#include "volume_kit/kit_pictures.h"
#include "volume_kit/kit_shapes.h"

namespace {

// Interprets a small drawing language line by line and paints the result into a 320x200 bitmap of
// four colours. One screen_run carries the state through the helpers: the open file, the current
// line number, the letters defined so far and the mistakes found. Commands take effect in file
// order, so later ones paint over earlier ones and a label can use only letters defined above it.
// Commands with a block of rows read those lines themselves, from the same stream as the main
// loop. The caller's bitmap is replaced only when no mistake was recorded.
constexpr int width = 320;
constexpr int height = 200;
constexpr int max_scale = 16;
constexpr int label_blank = 4;  // clear columns of a blank in a label
// Glyphs take 8 bytes, so font 2 starts 416 / 8 = 52 glyphs into the table: its code 128 lies in
// the same place as code 180 of font 1.
constexpr std::size_t second_font_table_at = kit_second_font_at - kit_glyph_table_at;  // 416

// One letter of a label. The rows are stored as text, and define_letter has checked that each is
// `columns` wide and holds only '#' and '.', so draw_label can index them without checking again.
struct label_letter {
    int columns = 0;
    std::vector<std::string> rows;
};

// The state of one drawing: the picture, the source file and where in it we are.
struct screen_run {
    // The parts, the bitmap and the file are borrowed by reference, so they must outlive the run.
    const content_screen_parts& parts;
    byte_buffer& bitmap;
    std::ifstream& file;
    std::string path;
    int line_number = 0;
    std::vector<std::string> problems;  // every mistake, "path:line: reason"; the drawing goes on after one
    std::map<char, label_letter> letters;
};

// Records a mistake at the line read last. It returns -1 even when the list is full and nothing is
// added, so callers can return its result directly.
int fail(screen_run& run, const std::string& reason) {
    if (run.problems.size() < content_problems_named)
        run.problems.push_back(run.path + ":" + std::to_string(run.line_number) + ": " + reason);
    return -1;
}

// A mistake on an earlier line of a block, the block itself read to its end already.
int fail_at(screen_run& run, int line_number, const std::string& reason) {
    if (run.problems.size() < content_problems_named)
        run.problems.push_back(run.path + ":" + std::to_string(line_number) + ": " + reason);
    return -1;
}

// Every line must be read through here, or line_number no longer matches the file. A trailing '\r'
// is removed so that files with CRLF line ends still match "end" and have rows of the right width.
bool next_line(screen_run& run, std::string& line) {
    if (!std::getline(run.file, line)) return false;
    ++run.line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

void pixel(screen_run& run, int x, int y, int colour) {
    kit_bitmap_pixel(run.bitmap, x, y, colour);  // drops what lies outside the picture
}

// A rectangle cut to the picture first, so that a huge one costs no more than the picture.
void box(screen_run& run, int x, int y, int w, int h, int colour) {
    // A box at x -5 with w 20 is cut to columns 0 to 14. A zero or negative size leaves left >=
    // right or top >= bottom, and nothing is drawn.
    int left = std::max(x, 0), top = std::max(y, 0);
    int right = std::min(x + w, width), bottom = std::min(y + h, height);
    if (left < right && top < bottom) kit_bitmap_box(run.bitmap, left, top, right - left, bottom - top, colour);
}

void square(screen_run& run, int x, int y, int scale, int colour) {
    box(run, x, y, scale, scale, colour);
}

// Reads `count` integers from `words`; false when there are fewer or one is not a number.
bool numbers(std::istringstream& words, int* out, int count) {
    for (int i = 0; i < count; ++i) {
        std::string word;
        if (!(words >> word)) return false;
        // The whole word must be a number, so "12px" is refused. The limit of 10000 either way
        // keeps the sums of positions and sizes, and the squares in disc, well inside an int.
        char* end = nullptr;
        long value = std::strtol(word.c_str(), &end, 10);
        if (*end != '\0' || value < -10000 || value > 10000) return false;
        out[i] = static_cast<int>(value);
    }
    return true;
}

bool colour_ok(int c) {
    return c >= 0 && c <= 3;
}

// The rest of the line after the words read so far, without the one blank that separates it.
std::string rest(std::istringstream& words) {
    std::string text;
    std::getline(words, text);
    // Only one blank goes: further leading blanks belong to the text and move it to the right.
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    return text;
}

void draw_line(screen_run& run, int x1, int y1, int x2, int y2, int colour) {
    // Bresenham's method, in whole numbers and for every direction. dy is kept negative, and err
    // decides whether the next step moves in x, in y or in both. From (0,0) to (3,1), err starts
    // at 3 - 1 = 2 and the pixels are (0,0), (1,0), (2,1) and (3,1).
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        pixel(run, x1, y1, colour);
        // Tested after drawing and before stepping, so both ends are painted and a line whose ends
        // coincide is one pixel.
        if (x1 == x2 && y1 == y2) return;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

int draw_text(screen_run& run, int font, int x, int y, int colour, int scale, const std::string& text) {
    const byte_buffer* glyphs = run.parts.glyphs;
    for (char c : text) {
        // The translated code picks the source of the glyph: below 128 the built-in font, which
        // ignores the font number, and from 128 up the volume's own table.
        std::uint8_t code = game_text_code(c);
        const std::uint8_t* rows = nullptr;
        if (code < 128) {
            rows = builtin_glyph(code);
        } else {
            // For code 130 in font 2 this is 416 + 2 * 8 = 432, so the table must have at least
            // 440 bytes.
            std::size_t at = (font == 2 ? second_font_table_at : 0) + static_cast<std::size_t>(code - 128) * 8;
            if (!glyphs || glyphs->size() < at + 8)
                return fail(run, "the font has no glyph for " + quoted_character(c));
            rows = glyphs->data() + at;
        }
        // Each byte is one row of the glyph, with the top bit as its leftmost pixel. Clear bits
        // paint nothing, so the background shows through, and a null glyph leaves a gap of the
        // usual width.
        for (int r = 0; r < 8; ++r)
            for (int b = 0; b < 8; ++b)
                if (rows && (rows[r] & (0x80 >> b))) square(run, x + b * scale, y + r * scale, scale, colour);
        x += 8 * scale;
    }
    return 0;
}

int draw_picture(screen_run& run, int number, int x, int y, int scale, bool mirror) {
    const byte_buffer* igs = run.parts.igs;
    if (number < 0 || number >= kit_shape_count)
        return fail(run, "picture " + std::to_string(number) + " is not 0-129");
    // The set may be shorter than the full count of shapes; it only has to reach the end of the
    // one asked for.
    if (!igs || igs->size() < static_cast<std::size_t>(number + 1) * kit_shape_length)
        return fail(run, "the volume has no picture " + std::to_string(number));
    const std::uint8_t* shape = igs->data() + static_cast<std::size_t>(number) * kit_shape_length;
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            // Mirroring changes the column read, not the one written: column 0 on the screen takes
            // column 15 of the shape. A negative colour is transparent and keeps what was drawn
            // before.
            int colour = kit_shape_colour(shape, r, mirror ? 15 - c : c);
            if (colour >= 0) square(run, x + c * scale, y + r * scale, scale, colour);
        }
    return 0;
}

// Reads rows up to a line "end" into `rows`.
int block_rows(screen_run& run, std::vector<std::string>& rows) {
    std::string line;
    while (next_line(run, line)) {
        // Only a line that is exactly "end" closes the block. Until then blank lines and lines
        // starting with ';' count as rows, unlike between commands.
        if (line == "end") return 0;
        rows.push_back(line);
    }
    return fail(run, "a block has no \"end\"");
}

int draw_art(screen_run& run, int x, int y, int scale) {
    std::vector<std::string> rows;
    // Taken before the block is read, since line_number then moves on to the "end" line. Row r of
    // the block stands on line first + r.
    int first = run.line_number + 1;
    if (block_rows(run, rows) < 0) return -1;
    // Each row is drawn to its own length, so the rows of an art block need not be equally wide.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            char p = rows[r][c];
            if (p == '.') continue;
            if (p < '0' || p > '3')
                return fail_at(run, first + static_cast<int>(r), quoted_character(p) + " is not a pixel (. 0 1 2 3)");
            square(run, x + static_cast<int>(c) * scale, y + static_cast<int>(r) * scale, scale, p - '0');
        }
    return 0;
}

int define_letter(screen_run& run, const std::string& name) {
    label_letter letter;
    int first = run.line_number + 1;
    // A missing name arrives here as an empty string and is refused by the size test.
    if (name.size() != 1 || name[0] == ' ') {
        fail(run, "a letter is named by one character");
        return block_rows(run, letter.rows);  // its rows are passed over, not read as commands
    }
    if (block_rows(run, letter.rows) < 0) return -1;
    if (letter.rows.empty()) return fail(run, "a letter has at least one row");
    letter.columns = static_cast<int>(letter.rows[0].size());
    for (std::size_t r = 0; r < letter.rows.size(); ++r) {
        const int line_number = first + static_cast<int>(r);
        if (static_cast<int>(letter.rows[r].size()) != letter.columns)
            return fail_at(run, line_number, "a letter's rows are equally wide");
        if (letter.rows[r].find_first_not_of("#.") != std::string::npos)
            return fail_at(run, line_number, "a letter row holds only # and .");
    }
    // A second definition of the same character replaces the first for the labels that follow.
    run.letters[name[0]] = letter;
    return 0;
}

int draw_label(screen_run& run, int x, int y, int colour, int gap, const std::string& text) {
    for (char c : text) {
        if (c == ' ') {
            // Handled before the lookup, so a blank needs no definition. With a gap of 1, a blank
            // moves x by 5 and a letter 5 columns wide moves it by 6.
            x += label_blank + gap;
            continue;
        }
        auto found = run.letters.find(c);
        if (found == run.letters.end()) return fail(run, "no letter " + quoted_character(c) + " is defined");
        const label_letter& letter = found->second;
        for (std::size_t r = 0; r < letter.rows.size(); ++r)
            for (int col = 0; col < letter.columns; ++col)
                if (letter.rows[r][static_cast<std::size_t>(col)] == '#')
                    pixel(run, x + col, y + static_cast<int>(r), colour);
        x += letter.columns + gap;
    }
    return 0;
}

// Runs one command, reading any block of rows that belongs to it. Arguments are checked before
// anything is drawn, and the mistake is recorded in the run as well as returned as -1.
int run_command(screen_run& run, const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    int v[6] = {};
    if (command == "when") {
        const bool volume_read = numbers(words, v, 1) && v[0] >= 1 && v[0] <= 9;
        std::string inner = rest(words);
        if (!volume_read) fail(run, "expected \"when N command\"");
        // A "when" with a bad number is treated like one for another volume: its command is not
        // run, but the rows of an art or letter block are still consumed, so they are not taken
        // for commands.
        if (!volume_read || v[0] != run.parts.volume_number) {
            // A skipped block still has to be passed over.
            std::istringstream head(inner);
            std::string word;
            head >> word;
            if (word == "art" || word == "letter") {
                std::vector<std::string> rows;
                return block_rows(run, rows);
            }
            return 0;
        }
        // The inner command is handled as if it stood alone on the line, so its block, if it has
        // one, is read from the same place in the file.
        return run_command(run, inner);
    }
    if (command == "fill") {
        if (!numbers(words, v, 1) || !colour_ok(v[0])) return fail(run, "expected \"fill C\"");
        box(run, 0, 0, width, height, v[0]);
    } else if (command == "box") {
        if (!numbers(words, v, 5) || !colour_ok(v[4])) return fail(run, "expected \"box X Y W H C\"");
        box(run, v[0], v[1], v[2], v[3], v[4]);
    } else if (command == "frame") {
        if (!numbers(words, v, 6) || !colour_ok(v[5]) || v[4] < 1) return fail(run, "expected \"frame X Y W H T C\"");
        int x = v[0], y = v[1], w = v[2], h = v[3], t = v[4], c = v[5];
        // Four bars that overlap at the corners, which does no harm in one colour. For "frame 10
        // 10 50 30 2 3" the bottom bar starts at y 38 and the right one at x 58.
        box(run, x, y, w, t, c);
        box(run, x, y + h - t, w, t, c);
        box(run, x, y, t, h, c);
        box(run, x + w - t, y, t, h, c);
    } else if (command == "line") {
        if (!numbers(words, v, 5) || !colour_ok(v[4])) return fail(run, "expected \"line X1 Y1 X2 Y2 C\"");
        draw_line(run, v[0], v[1], v[2], v[3], v[4]);
    } else if (command == "disc") {
        if (!numbers(words, v, 4) || !colour_ok(v[3]) || v[2] < 0) return fail(run, "expected \"disc X Y R C\"");
        // The loops are cut to the picture first, so a huge radius costs no more than a full
        // screen.
        for (int y = std::max(v[1] - v[2], 0); y <= std::min(v[1] + v[2], height - 1); ++y)
            for (int x = std::max(v[0] - v[2], 0); x <= std::min(v[0] + v[2], width - 1); ++x) {
                int dx = x - v[0], dy = y - v[1];
                // Adding R to R squared comes close to a radius of R + 0.5 and gives a rounder
                // edge. With R 2 the limit is 6: the offset (2,1) gives 5 and is in, (2,2) gives 8
                // and is out. R 0 paints one pixel.
                if (dx * dx + dy * dy <= v[2] * v[2] + v[2]) pixel(run, x, y, v[3]);
            }
    } else if (command == "dither") {
        if (!numbers(words, v, 6) || !colour_ok(v[4]) || !colour_ok(v[5]))
            return fail(run, "expected \"dither X Y W H C1 C2\"");
        for (int y = std::max(v[1], 0); y < std::min(v[1] + v[3], height); ++y)
            for (int x = std::max(v[0], 0); x < std::min(v[0] + v[2], width); ++x)
                pixel(run, x, y, (x - v[0] + y - v[1]) % 2 ? v[5] : v[4]);
    } else if (command == "text") {
        if (!numbers(words, v, 5) || (v[0] != 1 && v[0] != 2) || !colour_ok(v[3]) || v[4] < 1 || v[4] > max_scale)
            return fail(run, "expected \"text F X Y C S TEXT\"");
        return draw_text(run, v[0], v[1], v[2], v[3], v[4], rest(words));
    } else if (command == "picture") {
        if (!numbers(words, v, 4) || v[3] < 1 || v[3] > max_scale)
            return fail(run, "expected \"picture N X Y S [mirror]\"");
        std::string option;
        bool mirror = false;
        if (words >> option) {
            if (option != "mirror") return fail(run, "expected \"picture N X Y S [mirror]\"");
            mirror = true;
        }
        return draw_picture(run, v[0], v[1], v[2], v[3], mirror);
    } else if (command == "tiles") {
        // 20 by 13 pictures make 320 by 208 pixels, enough to cover the screen with the last row
        // cut off.
        if (!numbers(words, v, 5) || v[3] < 0 || v[4] < 0 || v[3] > 20 || v[4] > 13)
            return fail(run, "expected \"tiles N X Y COLUMNS ROWS\"");
        for (int r = 0; r < v[4]; ++r)
            for (int c = 0; c < v[3]; ++c)
                if (draw_picture(run, v[0], v[1] + 16 * c, v[2] + 16 * r, 1, false) < 0) return -1;
    } else if (command == "art") {
        if (!numbers(words, v, 3) || v[2] < 1 || v[2] > max_scale) {
            fail(run, "expected \"art X Y S\"");
            std::vector<std::string> rows;
            return block_rows(run, rows);  // its rows are passed over, not read as commands
        }
        return draw_art(run, v[0], v[1], v[2]);
    } else if (command == "letter") {
        std::string name;
        words >> name;
        return define_letter(run, name);
    } else if (command == "label") {
        if (!numbers(words, v, 4) || !colour_ok(v[2]) || v[3] < 0)
            return fail(run, "expected \"label X Y C GAP TEXT\"");
        return draw_label(run, v[0], v[1], v[2], v[3], rest(words));
    } else {
        return fail(run, "no command \"" + command + "\"");
    }
    return 0;
}

}  // namespace

int draw_content_screen(const std::string& path, const content_screen_parts& parts, byte_buffer& bitmap,
                        std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "can't read " + path;
        return -1;
    }
    // Drawing goes to a picture of its own, which the run refers to, so the caller's bitmap stays
    // as it was on failure.
    byte_buffer picture = kit_blank_bitmap();
    screen_run run{parts, picture, file, path, 0, {}, {}};
    std::string line;
    // The count is tested first, so no further line is read once the list of mistakes is full.
    while (run.problems.size() < content_problems_named && next_line(run, line)) {
        if (line.empty() || line[0] == ';' || line.find_first_not_of(' ') == std::string::npos) continue;
        // The result can be ignored because a failed command has already left its mistake in
        // run.problems, which is checked after the loop.
        run_command(run, line);
    }
    if (!run.problems.empty()) {
        error.clear();
        for (const std::string& problem : run.problems) append_content_problems(error, problem);
        if (run.problems.size() >= content_problems_named)
            append_content_problems(error, path + ": read no further after " +
                                               std::to_string(content_problems_named) + " mistakes");
        return -1;
    }
    bitmap = picture;
    return 0;
}

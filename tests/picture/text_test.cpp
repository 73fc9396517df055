// text_test.cpp -- the built-in font, the game-text mappings and drawing text cells into the CGA screen
#include "picture/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "picture/builtin_font.h"
#include "picture/cga_screen.h"
#include "support/test_files.h"
#include "volume/volume_image.h"
#include "volume_kit/kit_font.h"
#include "volume_kit/volume_kit.h"

namespace {

// The built-in font as row bytes, top row first, bit 7 leftmost.
struct glyph_row {
    int code;
    std::uint8_t rows[8];
};
const glyph_row builtin_table[] = {
    {32, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},  // space
    {33, {0x18, 0x18, 0x18, 0x18, 0x18, 0x00, 0x18, 0x00}},  // exclamation
    {34, {0x6C, 0x6C, 0x6C, 0x00, 0x00, 0x00, 0x00, 0x00}},  // double quote
    {35, {0x6C, 0x6C, 0xFE, 0x6C, 0xFE, 0x6C, 0x6C, 0x00}},  // number sign
    {36, {0x10, 0x7C, 0xD0, 0x7C, 0x16, 0x7C, 0x10, 0x00}},  // dollar
    {37, {0xC6, 0xCC, 0x18, 0x30, 0x66, 0xC6, 0x00, 0x00}},  // percent
    {38, {0x38, 0x6C, 0x38, 0x76, 0xDC, 0xCC, 0x76, 0x00}},  // ampersand
    {39, {0x18, 0x18, 0x30, 0x00, 0x00, 0x00, 0x00, 0x00}},  // apostrophe
    {40, {0x0C, 0x18, 0x30, 0x30, 0x30, 0x18, 0x0C, 0x00}},  // left paren
    {41, {0x30, 0x18, 0x0C, 0x0C, 0x0C, 0x18, 0x30, 0x00}},  // right paren
    {42, {0x00, 0x6C, 0x38, 0xFE, 0x38, 0x6C, 0x00, 0x00}},  // asterisk
    {43, {0x00, 0x18, 0x18, 0x7E, 0x18, 0x18, 0x00, 0x00}},  // plus
    {44, {0x00, 0x00, 0x00, 0x00, 0x00, 0x18, 0x18, 0x30}},  // comma
    {45, {0x00, 0x00, 0x00, 0x7E, 0x00, 0x00, 0x00, 0x00}},  // minus
    {46, {0x00, 0x00, 0x00, 0x00, 0x00, 0x18, 0x18, 0x00}},  // full stop
    {47, {0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x00, 0x00}},  // slash
    {48, {0x7C, 0xC6, 0xCE, 0xD6, 0xE6, 0xC6, 0x7C, 0x00}},  // 0
    {49, {0x18, 0x38, 0x78, 0x18, 0x18, 0x18, 0x7E, 0x00}},  // 1
    {50, {0x7C, 0xC6, 0x06, 0x1C, 0x70, 0xC0, 0xFE, 0x00}},  // 2
    {51, {0x7C, 0xC6, 0x06, 0x3C, 0x06, 0xC6, 0x7C, 0x00}},  // 3
    {52, {0x0E, 0x1E, 0x36, 0x66, 0xFE, 0x06, 0x06, 0x00}},  // 4
    {53, {0xFE, 0xC0, 0xFC, 0x06, 0x06, 0xC6, 0x7C, 0x00}},  // 5
    {54, {0x3C, 0x60, 0xC0, 0xFC, 0xC6, 0xC6, 0x7C, 0x00}},  // 6
    {55, {0xFE, 0x06, 0x0C, 0x18, 0x30, 0x30, 0x30, 0x00}},  // 7
    {56, {0x7C, 0xC6, 0xC6, 0x7C, 0xC6, 0xC6, 0x7C, 0x00}},  // 8
    {57, {0x7C, 0xC6, 0xC6, 0x7E, 0x06, 0x0C, 0x78, 0x00}},  // 9
    {58, {0x00, 0x18, 0x18, 0x00, 0x00, 0x18, 0x18, 0x00}},  // colon
    {59, {0x00, 0x18, 0x18, 0x00, 0x00, 0x18, 0x18, 0x30}},  // semicolon
    {60, {0x0C, 0x18, 0x30, 0x60, 0x30, 0x18, 0x0C, 0x00}},  // less-than
    {61, {0x00, 0x00, 0x7E, 0x00, 0x7E, 0x00, 0x00, 0x00}},  // equals
    {62, {0x30, 0x18, 0x0C, 0x06, 0x0C, 0x18, 0x30, 0x00}},  // greater-than
    {63, {0x7C, 0xC6, 0x06, 0x1C, 0x18, 0x00, 0x18, 0x00}},  // question
    {64, {0x7C, 0xC6, 0xDE, 0xDA, 0xDE, 0xC0, 0x7C, 0x00}},  // at sign
    {65, {0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0x00}},  // A
    {66, {0xFC, 0xC6, 0xC6, 0xFC, 0xC6, 0xC6, 0xFC, 0x00}},  // B
    {67, {0x7C, 0xC6, 0xC0, 0xC0, 0xC0, 0xC6, 0x7C, 0x00}},  // C
    {68, {0xF8, 0xCC, 0xC6, 0xC6, 0xC6, 0xCC, 0xF8, 0x00}},  // D
    {69, {0xFE, 0xC0, 0xC0, 0xFC, 0xC0, 0xC0, 0xFE, 0x00}},  // E
    {70, {0xFE, 0xC0, 0xC0, 0xFC, 0xC0, 0xC0, 0xC0, 0x00}},  // F
    {71, {0x7C, 0xC6, 0xC0, 0xDE, 0xC6, 0xC6, 0x7E, 0x00}},  // G
    {72, {0xC6, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00}},  // H
    {73, {0x7E, 0x18, 0x18, 0x18, 0x18, 0x18, 0x7E, 0x00}},  // I
    {74, {0x06, 0x06, 0x06, 0x06, 0xC6, 0xC6, 0x7C, 0x00}},  // J
    {75, {0xC6, 0xCC, 0xD8, 0xF0, 0xD8, 0xCC, 0xC6, 0x00}},  // K
    {76, {0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xFE, 0x00}},  // L
    {77, {0xC6, 0xEE, 0xFE, 0xD6, 0xC6, 0xC6, 0xC6, 0x00}},  // M
    {78, {0xC6, 0xE6, 0xF6, 0xDE, 0xCE, 0xC6, 0xC6, 0x00}},  // N
    {79, {0x7C, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0x7C, 0x00}},  // O
    {80, {0xFC, 0xC6, 0xC6, 0xFC, 0xC0, 0xC0, 0xC0, 0x00}},  // P
    {81, {0x7C, 0xC6, 0xC6, 0xC6, 0xD6, 0xCC, 0x76, 0x00}},  // Q
    {82, {0xFC, 0xC6, 0xC6, 0xFC, 0xD8, 0xCC, 0xC6, 0x00}},  // R
    {83, {0x7C, 0xC6, 0xC0, 0x7C, 0x06, 0xC6, 0x7C, 0x00}},  // S
    {84, {0x7E, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x00}},  // T
    {85, {0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0x7C, 0x00}},  // U
    {86, {0xC6, 0xC6, 0xC6, 0xC6, 0x6C, 0x38, 0x10, 0x00}},  // V
    {87, {0xC6, 0xC6, 0xC6, 0xD6, 0xFE, 0xEE, 0xC6, 0x00}},  // W
    {88, {0xC6, 0x6C, 0x38, 0x38, 0x38, 0x6C, 0xC6, 0x00}},  // X
    {89, {0xC6, 0xC6, 0x6C, 0x38, 0x18, 0x18, 0x18, 0x00}},  // Y
    {90, {0xFE, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xFE, 0x00}},  // Z
    {91, {0x3C, 0x30, 0x30, 0x30, 0x30, 0x30, 0x3C, 0x00}},  // left bracket
    {92, {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x00, 0x00}},  // backslash
    {93, {0x3C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x3C, 0x00}},  // right bracket
    {94, {0x10, 0x38, 0x6C, 0xC6, 0x00, 0x00, 0x00, 0x00}},  // circumflex
    {95, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF}},  // underscore
    {96, {0x30, 0x18, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00}},  // grave accent
    {97, {0x00, 0x00, 0x7C, 0x06, 0x7E, 0xC6, 0x7E, 0x00}},  // a
    {98, {0xC0, 0xC0, 0xFC, 0xC6, 0xC6, 0xC6, 0xFC, 0x00}},  // b
    {99, {0x00, 0x00, 0x7C, 0xC0, 0xC0, 0xC0, 0x7C, 0x00}},  // c
    {100, {0x06, 0x06, 0x7E, 0xC6, 0xC6, 0xC6, 0x7E, 0x00}},  // d
    {101, {0x00, 0x00, 0x7C, 0xC6, 0xFE, 0xC0, 0x7C, 0x00}},  // e
    {102, {0x1C, 0x30, 0x7C, 0x30, 0x30, 0x30, 0x30, 0x00}},  // f
    {103, {0x00, 0x00, 0x7E, 0xC6, 0xC6, 0x7E, 0x06, 0x7C}},  // g
    {104, {0xC0, 0xC0, 0xFC, 0xC6, 0xC6, 0xC6, 0xC6, 0x00}},  // h
    {105, {0x18, 0x00, 0x38, 0x18, 0x18, 0x18, 0x3C, 0x00}},  // i
    {106, {0x06, 0x00, 0x0E, 0x06, 0x06, 0x06, 0xC6, 0x7C}},  // j
    {107, {0xC0, 0xC0, 0xCC, 0xD8, 0xF0, 0xD8, 0xCC, 0x00}},  // k
    {108, {0x38, 0x18, 0x18, 0x18, 0x18, 0x18, 0x3C, 0x00}},  // l
    {109, {0x00, 0x00, 0xEC, 0xFE, 0xD6, 0xD6, 0xC6, 0x00}},  // m
    {110, {0x00, 0x00, 0xFC, 0xC6, 0xC6, 0xC6, 0xC6, 0x00}},  // n
    {111, {0x00, 0x00, 0x7C, 0xC6, 0xC6, 0xC6, 0x7C, 0x00}},  // o
    {112, {0x00, 0x00, 0xFC, 0xC6, 0xC6, 0xFC, 0xC0, 0xC0}},  // p
    {113, {0x00, 0x00, 0x7E, 0xC6, 0xC6, 0x7E, 0x06, 0x06}},  // q
    {114, {0x00, 0x00, 0xDC, 0xE6, 0xC0, 0xC0, 0xC0, 0x00}},  // r
    {115, {0x00, 0x00, 0x7E, 0xC0, 0x7C, 0x06, 0xFC, 0x00}},  // s
    {116, {0x30, 0x30, 0xFC, 0x30, 0x30, 0x30, 0x1C, 0x00}},  // t
    {117, {0x00, 0x00, 0xC6, 0xC6, 0xC6, 0xC6, 0x7E, 0x00}},  // u
    {118, {0x00, 0x00, 0xC6, 0xC6, 0xC6, 0x6C, 0x38, 0x00}},  // v
    {119, {0x00, 0x00, 0xC6, 0xD6, 0xD6, 0xFE, 0x6C, 0x00}},  // w
    {120, {0x00, 0x00, 0xC6, 0x6C, 0x38, 0x6C, 0xC6, 0x00}},  // x
    {121, {0x00, 0x00, 0xC6, 0xC6, 0xC6, 0x7E, 0x06, 0x7C}},  // y
    {122, {0x00, 0x00, 0xFE, 0x0C, 0x38, 0x60, 0xFE, 0x00}},  // z
    {123, {0x0E, 0x18, 0x18, 0x70, 0x18, 0x18, 0x0E, 0x00}},  // left brace
    {124, {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x00}},  // vertical bar
    {125, {0x70, 0x18, 0x18, 0x0E, 0x18, 0x18, 0x70, 0x00}},  // right brace
    {126, {0x76, 0xDC, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},  // tilde
};

const std::uint8_t* table_glyph(int code) {
    for (const glyph_row& r : builtin_table)
        if (r.code == code) return r.rows;
    return nullptr;
}

const std::uint8_t blank[8] = {};

int pixel(int x, int y) {
    return (cga_screen[cga_row_offset(y) + (x >> 2)] >> ((3 - (x & 3)) * 2)) & 3;
}

// A text cell as 8 lines of 8 pixel values, so that a failure shows the picture.
std::string cell_picture(int row, int column) {
    std::string picture;
    for (int line = 0; line < 8; ++line) {
        for (int x = 0; x < 8; ++x) picture += static_cast<char>('0' + pixel(column * 8 + x, row * 8 + line));
        picture += '\n';
    }
    return picture;
}

// A glyph as cell_picture shows it: `ink` where a bit is set, `paper` where it is clear.
std::string glyph_picture(const std::uint8_t* rows, int ink, int paper = 0) {
    std::string picture;
    for (int line = 0; line < 8; ++line) {
        for (int x = 0; x < 8; ++x) picture += static_cast<char>('0' + ((rows[line] & (0x80 >> x)) ? ink : paper));
        picture += '\n';
    }
    return picture;
}

bool screen_is_blank() {
    for (std::uint8_t byte : cga_screen)
        if (byte) return false;
    return true;
}

// The kit's volume 1, loaded from its files as the game loads a volume.
const volume_image& kit_record() {
    static volume_image record;
    if (record.image.empty()) {
        temp_folder folder;
        std::string error;
        EXPECT_EQ(write_kit_volume(make_kit_volume(1), folder.path, error), 0) << error;
        char load_error[load_error_capacity] = "";
        EXPECT_EQ(load_volume_image(record, (folder / kit_file_name(1, "EXE")).c_str(), load_error, sizeof load_error), 0)
            << load_error;
    }
    return record;
}

// What a character of game text shows: the kit's letters and digits (plain, or bold from the second font; blank
// without a volume font), the built-in glyph of the game's punctuation, nothing for a space.
std::string expected_game_cell(char character, int colour, bool volume_letters = true, bool bold = false) {
    std::uint8_t rows[8] = {};
    if (kit_letter_rows(character, rows)) {
        for (std::uint8_t& row : rows) row = !volume_letters ? 0 : bold ? static_cast<std::uint8_t>(row | row >> 1) : row;
    } else if (character != ' ') {
        if (!std::strchr("*.-'/,)($:!\"=?", character)) ADD_FAILURE() << "no expectation for '" << character << "'";
        std::memcpy(rows, table_glyph(character), 8);
    }
    return glyph_picture(rows, colour);
}

// Checks every cell of text row `row`: `text` from `first_column` on (as far as the screen goes), blank elsewhere,
// and nothing drawn outside the row.
void expect_game_text_row(int row, int first_column, const char* text, int colour, bool volume_letters = true,
                          bool bold = false) {
    const int length = static_cast<int>(std::strlen(text));
    for (int column = 0; column < text_columns; ++column) {
        SCOPED_TRACE(testing::Message() << "column " << column);
        const int index = column - first_column;
        const std::string expected = index >= 0 && index < length
                                         ? expected_game_cell(text[index], colour, volume_letters, bold)
                                         : glyph_picture(blank, 0);
        EXPECT_EQ(cell_picture(row, column), expected);
    }
    for (int y = 0; y < screen_height; ++y) {
        if (y / 8 == row) continue;
        for (int x = 0; x < cga_row_bytes; ++x)
            ASSERT_EQ(cga_screen[cga_row_offset(y) + x], 0) << "line " << y << " byte " << x;
    }
}

class TextDrawing : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(kit_record().image.empty());
        clear_screen();
        forget_volume_font();
    }
    void TearDown() override { forget_volume_font(); }
};

TEST(BuiltinFont, EveryGlyphMatchesItsRowBytes) {
    ASSERT_EQ(std::size(builtin_table), 95u);
    for (std::size_t i = 0; i < std::size(builtin_table); ++i) {
        const glyph_row& r = builtin_table[i];
        SCOPED_TRACE(r.code);
        ASSERT_EQ(r.code, 32 + static_cast<int>(i));
        EXPECT_EQ(glyph_picture(builtin_glyph(r.code), 1), glyph_picture(r.rows, 1));
        EXPECT_EQ(glyph_picture(builtin_glyph(r.code + 128), 1), glyph_picture(r.rows, 1));  // code AND 127
    }
    for (int code : {0, 1, 10, 31, 127}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(glyph_picture(builtin_glyph(code), 1), glyph_picture(blank, 1));
    }
}

TEST(GameTextCodes, MapCharactersOntoTheTwoFonts) {
    const struct {
        char character;
        int text_code;  // draw_game_text, draw_number
        int char_code;  // draw_game_char
    } rows[] = {
        {' ', 32, 32},   {'0', 179, 179}, {'1', 170, 170}, {'9', 178, 178},  {'A', 130, 130},
        {'Z', 155, 155}, {'S', 148, 148}, {'C', 132, 132}, {'O', 144, 144},  {'R', 147, 147},
        {'E', 134, 134}, {'*', 42, 42},   {'.', 46, 46},   {'-', 45, 45},    {'\'', 39, 39},
        {'/', 47, 47},   {',', 44, 44},   {')', 41, 41},   {'(', 40, 40},    {'$', 36, 36},
        {':', 58, 58},   {'!', 33, 33},   {'"', 34, 34},   {'=', 61, 126},   {'?', 63, 128},
        {'_', 160, 95},  {'a', 162, 162}, {'#', 100, 100}, {'\xC8', 9, 9},   {'\xBF', 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "character " << static_cast<int>(static_cast<unsigned char>(r.character)));
        EXPECT_EQ(game_text_code(r.character), r.text_code);
        EXPECT_EQ(game_char_code(r.character), r.char_code);
    }
}

TEST_F(TextDrawing, GameTextTakesLettersFromTheVolumeAndPunctuationFromTheBuiltInFont) {
    const char* label = find_text_prefix(kit_record(), "VOL. ");
    ASSERT_NE(label, nullptr);
    const struct {
        const char* text;
        int colour;
        int row;
        int column;
    } rows[] = {
        {"SCORE", 3, 0, 27},      // the status bar's label
        {"   (Y/N) ", 1, 12, 10}, // a question's answer
        {label, 1, 20, 9},        // the title's volume label, cut at the screen's edge
        {"LEVEL 07", 2, 24, 0},   // the bottom row, drawn whole
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        clear_screen();
        select_volume_font(kit_record());
        draw_game_text(static_cast<std::uint8_t>(r.colour), r.text, r.row, r.column);
        expect_game_text_row(r.row, r.column, r.text, r.colour);
    }
}

TEST_F(TextDrawing, NumbersEndOneColumnBeforeTheirField) {
    const struct {
        long value;
        int width;
        int column;
        int first_column;
        const char* shown;
    } rows[] = {
        {1234, 8, 33, 36, "1234"},           // the score
        {123456789, 8, 33, 31, "123456789"}, // wider than its field: starts further left
        {0, 8, 33, 39, "0"},
        {7, 2, 7, 7, "7"},                   // the level
        {20, 2, 17, 16, "20"},               // the shots
        {-5, 4, 10, 11, "-5"},
    };
    select_volume_font(kit_record());
    for (const auto& r : rows) {
        SCOPED_TRACE(r.value);
        clear_screen();
        draw_number(3, r.width, r.value, 0, r.column);
        expect_game_text_row(0, r.first_column, r.shown, 3);
    }
}

TEST_F(TextDrawing, CellsOffTheScreenAreDropped) {
    const struct {
        int row;
        int column;
        bool drawn;
    } rows[] = {
        {0, 39, true},   // bytes 78 and 79 of the top line
        {0, 40, false},  // would run into the next line
        {24, 0, true},   // lines 192-199
        {24, 39, true},
        {25, 0, false},  // would land in the hidden end of the banks
        {-1, 5, false},
        {5, -1, false},
    };
    const std::uint8_t* hash = table_glyph('#');
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << r.row << " column " << r.column);
        clear_screen();
        draw_glyph('#', 2, r.row, r.column);
        if (r.drawn)
            EXPECT_EQ(cell_picture(r.row, r.column), glyph_picture(hash, 2));
        else
            EXPECT_TRUE(screen_is_blank());
    }
    clear_screen();
    draw_plain_text(1, "ABCD", 3, 38);
    EXPECT_EQ(cell_picture(3, 38), glyph_picture(table_glyph('A'), 1));
    EXPECT_EQ(cell_picture(3, 39), glyph_picture(table_glyph('B'), 1));
    for (int y = 0; y < screen_height; ++y)  // C and D did not wrap onto the next lines
        for (int x = 0; x < (y / 8 == 3 ? 76 : cga_row_bytes); ++x)
            ASSERT_EQ(cga_screen[cga_row_offset(y) + x], 0) << "line " << y << " byte " << x;
}

TEST_F(TextDrawing, NormalDrawingOverwritesAndXorDrawingFlipsTheSetPixels) {
    const int row = 5;
    const int column = 7;
    const std::uint8_t* letter = table_glyph('A');
    auto fill_cell_with_colour_1 = [&] {
        for (int line = 0; line < 8; ++line)
            std::memset(cga_screen + cga_row_offset(row * 8 + line) + column * 2, 0x55, 2);
    };

    fill_cell_with_colour_1();
    draw_glyph('A', 3 | xor_drawing, row, column);
    EXPECT_EQ(cell_picture(row, column), glyph_picture(letter, 2, 1));
    draw_glyph('A', 3 | xor_drawing, row, column);
    EXPECT_EQ(cell_picture(row, column), glyph_picture(blank, 0, 1));  // drawn twice: the picture is back

    fill_cell_with_colour_1();
    draw_glyph('A', 2, row, column);
    EXPECT_EQ(cell_picture(row, column), glyph_picture(letter, 2, 0));
    draw_glyph(' ', 3, row, column);
    EXPECT_EQ(cell_picture(row, column), glyph_picture(blank, 0));

    // Bits 2-6 of the colour byte are ignored.
    draw_glyph('A', 0x7D, row, column);
    EXPECT_EQ(cell_picture(row, column), glyph_picture(letter, 1));
}

TEST_F(TextDrawing, WithoutAVolumeFontLettersAndDigitsAreBlank) {
    const volume_image& kit = kit_record();
    const std::size_t font_end = kit.data_segment + volume_font_offset + volume_font_bytes;
    const struct {
        const char* why;
        std::size_t image_length;  // 0: forget the font instead of selecting a short image
        bool has_font;
    } rows[] = {
        {"forgotten", 0, false},
        {"image ends one byte short of the font", font_end - 1, false},
        {"image ends with the font", font_end, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        clear_screen();
        select_volume_font(kit);
        auto short_image = std::make_unique<volume_image>();
        if (r.image_length == 0) {
            forget_volume_font();
        } else {
            short_image->image.assign(kit.image.begin(), kit.image.begin() + static_cast<std::ptrdiff_t>(r.image_length));
            short_image->data_segment = kit.data_segment;
            select_volume_font(*short_image);
        }
        EXPECT_EQ(volume_font() != nullptr, r.has_font);
        draw_game_text(1, "SCORE: 10 (Y/N)?", 2, 1);
        expect_game_text_row(2, 1, "SCORE: 10 (Y/N)?", 1, r.has_font);
        forget_volume_font();
    }
}

TEST_F(TextDrawing, TypedCharactersShowTheUnderscoreButNotEqualsOrQuestion) {
    select_volume_font(kit_record());
    const struct {
        char character;
        bool typed;          // draw_game_char, or draw_game_text of the one character
        int builtin_code;    // the built-in glyph shown; -1: a volume glyph the kit leaves blank
    } rows[] = {
        {'_', true, '_'},  {'_', false, -1},
        {'=', true, '~'},  {'=', false, '='},  // a typed '=' lands on the built-in code 126
        {'?', true, -1},   {'?', false, '?'},
        {'/', true, '/'},  {'/', false, '/'},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.character << (r.typed ? " typed" : " in text"));
        clear_screen();
        if (r.typed) {
            draw_game_char(3, r.character, 1, 1);
        } else {
            const char text[2] = {r.character, '\0'};
            draw_game_text(3, text, 1, 1);
        }
        EXPECT_EQ(cell_picture(1, 1), glyph_picture(r.builtin_code < 0 ? blank : table_glyph(r.builtin_code), 3));
    }
}

TEST_F(TextDrawing, SecondVolumeFontIsTheBoldOne) {
    const struct {
        std::uint32_t offset;
        bool bold;
    } rows[] = {{second_volume_font_offset, true}, {volume_font_offset, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.offset);
        clear_screen();
        select_volume_font(kit_record(), r.offset);
        draw_game_text(1, "QUIL 42", 9, 4);
        expect_game_text_row(9, 4, "QUIL 42", 1, true, r.bold);
    }
}

TEST_F(TextDrawing, PlainTextUsesOnlyTheBuiltInFont) {
    select_volume_font(kit_record());
    draw_plain_text(2, "Az9\xC1", 3, 0);
    const char shown[] = "Az9A";  // the top bit is dropped
    for (int column = 0; column < 4; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(cell_picture(3, column), glyph_picture(table_glyph(shown[column]), 2));
    }
    EXPECT_EQ(cell_picture(3, 4), glyph_picture(blank, 0));
}

}  // namespace

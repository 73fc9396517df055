// key_names_test.cpp -- the 94 key names against the host's own key numbers, and the 16 button names
#include <gtest/gtest.h>

#include <SDL.h>

#include <cctype>
#include <string>

#include "input/bindings.h"
#include "input/key_names.h"
#include "input/scancodes.h"

namespace {

// The key numbers of scancodes.h are the host's: a wrong one would bind a name to another key.
static_assert(scancode_a == SDL_SCANCODE_A && scancode_1 == SDL_SCANCODE_1 && scancode_0 == SDL_SCANCODE_0);
// F1 and keypad 1 are starting points: tests reach other keys by adding to them, as in scancode_f1
// + 9 for F10 and scancode_kp_1 + 4 for keypad 5, so a wrong start would shift the whole run.
static_assert(scancode_f1 == SDL_SCANCODE_F1 && scancode_kp_1 == SDL_SCANCODE_KP_1);
static_assert(scancode_lctrl == SDL_SCANCODE_LCTRL && scancode_ralt == SDL_SCANCODE_RALT);
// The limit is one past the last host key number and ends the sweeps over the keyboard.
static_assert(scancode_limit == SDL_NUM_SCANCODES);

// Pairs a text with the host's own constant, not the one from scancodes.h, so the name table is
// checked against SDL directly.
struct named {
    const char* name;
    int scancode;
};

// Every name and the host key it stands for, in the Controls screen's order.
const named all_keys[] = {
    {"A", SDL_SCANCODE_A}, {"B", SDL_SCANCODE_B}, {"C", SDL_SCANCODE_C}, {"D", SDL_SCANCODE_D},
    {"E", SDL_SCANCODE_E}, {"F", SDL_SCANCODE_F}, {"G", SDL_SCANCODE_G}, {"H", SDL_SCANCODE_H},
    {"I", SDL_SCANCODE_I}, {"J", SDL_SCANCODE_J}, {"K", SDL_SCANCODE_K}, {"L", SDL_SCANCODE_L},
    {"M", SDL_SCANCODE_M}, {"N", SDL_SCANCODE_N}, {"O", SDL_SCANCODE_O}, {"P", SDL_SCANCODE_P},
    {"Q", SDL_SCANCODE_Q}, {"R", SDL_SCANCODE_R}, {"S", SDL_SCANCODE_S}, {"T", SDL_SCANCODE_T},
    {"U", SDL_SCANCODE_U}, {"V", SDL_SCANCODE_V}, {"W", SDL_SCANCODE_W}, {"X", SDL_SCANCODE_X},
    {"Y", SDL_SCANCODE_Y}, {"Z", SDL_SCANCODE_Z},
    {"1", SDL_SCANCODE_1}, {"2", SDL_SCANCODE_2}, {"3", SDL_SCANCODE_3}, {"4", SDL_SCANCODE_4},
    {"5", SDL_SCANCODE_5}, {"6", SDL_SCANCODE_6}, {"7", SDL_SCANCODE_7}, {"8", SDL_SCANCODE_8},
    {"9", SDL_SCANCODE_9}, {"0", SDL_SCANCODE_0},
    {"ENTER", SDL_SCANCODE_RETURN}, {"ESC", SDL_SCANCODE_ESCAPE}, {"BKSP", SDL_SCANCODE_BACKSPACE},
    {"TAB", SDL_SCANCODE_TAB}, {"SPACE", SDL_SCANCODE_SPACE},
    {"-", SDL_SCANCODE_MINUS}, {"=", SDL_SCANCODE_EQUALS}, {"[", SDL_SCANCODE_LEFTBRACKET},
    {"]", SDL_SCANCODE_RIGHTBRACKET}, {"\\", SDL_SCANCODE_BACKSLASH}, {";", SDL_SCANCODE_SEMICOLON},
    {"'", SDL_SCANCODE_APOSTROPHE}, {"`", SDL_SCANCODE_GRAVE}, {",", SDL_SCANCODE_COMMA},
    {".", SDL_SCANCODE_PERIOD}, {"/", SDL_SCANCODE_SLASH}, {"CAPS", SDL_SCANCODE_CAPSLOCK},
    {"F1", SDL_SCANCODE_F1}, {"F2", SDL_SCANCODE_F2}, {"F3", SDL_SCANCODE_F3}, {"F5", SDL_SCANCODE_F5},
    {"F6", SDL_SCANCODE_F6}, {"F7", SDL_SCANCODE_F7}, {"F8", SDL_SCANCODE_F8}, {"F9", SDL_SCANCODE_F9},
    {"F10", SDL_SCANCODE_F10},
    {"INS", SDL_SCANCODE_INSERT}, {"HOME", SDL_SCANCODE_HOME}, {"PGUP", SDL_SCANCODE_PAGEUP},
    {"DEL", SDL_SCANCODE_DELETE}, {"END", SDL_SCANCODE_END}, {"PGDN", SDL_SCANCODE_PAGEDOWN},
    {"RIGHT", SDL_SCANCODE_RIGHT}, {"LEFT", SDL_SCANCODE_LEFT}, {"DOWN", SDL_SCANCODE_DOWN},
    {"UP", SDL_SCANCODE_UP},
    {"KP/", SDL_SCANCODE_KP_DIVIDE}, {"KP*", SDL_SCANCODE_KP_MULTIPLY}, {"KP-", SDL_SCANCODE_KP_MINUS},
    {"KP+", SDL_SCANCODE_KP_PLUS}, {"KPENTER", SDL_SCANCODE_KP_ENTER},
    {"KP1", SDL_SCANCODE_KP_1}, {"KP2", SDL_SCANCODE_KP_2}, {"KP3", SDL_SCANCODE_KP_3},
    {"KP4", SDL_SCANCODE_KP_4}, {"KP5", SDL_SCANCODE_KP_5}, {"KP6", SDL_SCANCODE_KP_6},
    {"KP7", SDL_SCANCODE_KP_7}, {"KP8", SDL_SCANCODE_KP_8}, {"KP9", SDL_SCANCODE_KP_9},
    {"KP0", SDL_SCANCODE_KP_0}, {"KP.", SDL_SCANCODE_KP_PERIOD},
    {"LCTRL", SDL_SCANCODE_LCTRL}, {"LSHIFT", SDL_SCANCODE_LSHIFT}, {"LALT", SDL_SCANCODE_LALT},
    {"RCTRL", SDL_SCANCODE_RCTRL}, {"RSHIFT", SDL_SCANCODE_RSHIFT}, {"RALT", SDL_SCANCODE_RALT},
};
// Ties the table to the count in NoOtherKeyHasAName. The rows name 94 different keys and the sweep
// there finds 94 named ones, so the two sets are the same; adding a key means changing both
// numbers.
static_assert(std::size(all_keys) == 94);

// Works on a copy and leaves digits and signs alone, so "KP/" becomes "kp/". The cast to unsigned
// char is needed because tolower is undefined for negative values other than EOF.
std::string lower(const char* text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

TEST(KeyNames, EachNameStandsForItsHostKeyBothWays) {
    for (const named& key : all_keys) {
        SCOPED_TRACE(key.name);
        // EXPECT_STREQ compares the text and not the pointers, and reports a null name as a
        // failure instead of crashing on it.
        EXPECT_STREQ(key_name(key.scancode), key.name);
        EXPECT_EQ(key_from_name(key.name), key.scancode);
        // Lookup must ignore case, so a name typed in small letters finds the same key.
        EXPECT_EQ(key_from_name(lower(key.name).c_str()), key.scancode);
    }
}

TEST(KeyNames, NoOtherKeyHasAName) {
    int named_keys = 0;
    // Starts one below the first number and ends on scancode_limit itself, so both out-of-range
    // sides are asked for and must give null.
    for (int code = -1; code <= scancode_limit; ++code) {
        if (key_name(code) != nullptr) ++named_keys;
    }
    EXPECT_EQ(named_keys, 94);
    // The window layer's own keys stay out of reach of the bindings.
    EXPECT_EQ(key_name(SDL_SCANCODE_F4), nullptr);
    EXPECT_EQ(key_name(SDL_SCANCODE_F11), nullptr);
    EXPECT_EQ(key_name(SDL_SCANCODE_F12), nullptr);
    // A name has to match as a whole: "KP" and "SEMI" are mere beginnings of names, "SPACE " has a
    // trailing blank, and "-1" is not read as a minus sign or a number.
    static const char* const not_names[] = {"", "F4", "F11", "SPACE ", "LEFTARROW", "KP", "SEMI", "-1"};
    for (const char* text : not_names) {
        SCOPED_TRACE(text);
        EXPECT_EQ(key_from_name(text), no_key);
    }
}

TEST(KeyNames, TheFileWritesThreeKeysByWord) {
    // ';' would start a comment, ',' would split the value and '-' means no key: the file spells them out.
    static const named file_words[] = {
        {"SEMICOLON", SDL_SCANCODE_SEMICOLON}, {"COMMA", SDL_SCANCODE_COMMA}, {"MINUS", SDL_SCANCODE_MINUS}};
    // The words must survive the trip both ways. The plain signs remain names as well:
    // key_from_name gives the minus key for "-", as the first test checks, so reading a lone '-'
    // as no key cannot be left to that function.
    for (const named& key : file_words) {
        SCOPED_TRACE(key.name);
        EXPECT_STREQ(key_setting_text(key.scancode), key.name);
        EXPECT_EQ(key_from_name(lower(key.name).c_str()), key.scancode);
    }
    // Only the bare sign needs a word; "KP-" and "=" are written as they are named.
    EXPECT_STREQ(key_setting_text(SDL_SCANCODE_KP_MINUS), "KP-");
    EXPECT_STREQ(key_setting_text(SDL_SCANCODE_EQUALS), "=");
    // A key without a name has no text for the file either, so a caller must be ready for null.
    EXPECT_EQ(key_setting_text(SDL_SCANCODE_F12), nullptr);
}

TEST(ButtonNames, SixteenNamesInNumberOrder) {
    static const char* const names[] = {"A", "B", "X", "Y", "START", "BACK", "LB", "RB",
                                        "D-LEFT", "D-RIGHT", "D-UP", "D-DOWN", "LT", "RT", "L3", "R3"};
    // The index is the button number, so the order of the array is part of the test: "LT" must be
    // 12. Key and button names overlap, "A" being both, which is why each kind has its own lookup.
    for (int button = 0; button < 16; ++button) {
        SCOPED_TRACE(names[button]);
        EXPECT_STREQ(button_name(button), names[button]);
        EXPECT_EQ(button_from_name(names[button]), button);
        EXPECT_EQ(button_from_name(lower(names[button]).c_str()), button);
    }
    // The first number past the end and the one below the start give null, while an unknown or
    // empty name gives no_button.
    EXPECT_EQ(button_name(16), nullptr);
    EXPECT_EQ(button_name(-1), nullptr);
    EXPECT_EQ(button_from_name("LS"), no_button);
    EXPECT_EQ(button_from_name(""), no_button);
}

}  // namespace

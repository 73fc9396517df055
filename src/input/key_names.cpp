// key_names.cpp -- the 94 key names and 16 button names of the Controls screen and the settings file
#include "input/key_names.h"

#include <cctype>

#include "input/bindings.h"
#include "input/scancodes.h"

namespace {

// One row pairs a spelling with its host scancode. Both key tables use it, and lookups scan them
// from the top in either direction, so a name or scancode that appeared twice in one table would
// resolve to its first row.
struct named_key {
    const char* name;
    int scancode;
};

// Must match the number of rows: one row too many does not compile, while one too few leaves an
// entry with a null name, which same_name would dereference.
constexpr int key_name_count = 94;

// In the Controls screen's order. F4, F11 and F12 are missing on purpose: the window layer keeps them.
constexpr named_key key_names[key_name_count] = {
    {"A", scancode_a + 0}, {"B", scancode_a + 1}, {"C", scancode_a + 2}, {"D", scancode_a + 3},
    {"E", scancode_a + 4}, {"F", scancode_a + 5}, {"G", scancode_a + 6}, {"H", scancode_a + 7},
    {"I", scancode_a + 8}, {"J", scancode_a + 9}, {"K", scancode_a + 10}, {"L", scancode_a + 11},
    {"M", scancode_a + 12}, {"N", scancode_a + 13}, {"O", scancode_a + 14}, {"P", scancode_a + 15},
    {"Q", scancode_a + 16}, {"R", scancode_a + 17}, {"S", scancode_a + 18}, {"T", scancode_a + 19},
    {"U", scancode_a + 20}, {"V", scancode_a + 21}, {"W", scancode_a + 22}, {"X", scancode_a + 23},
    {"Y", scancode_a + 24}, {"Z", scancode_a + 25},
    {"1", scancode_1 + 0}, {"2", scancode_1 + 1}, {"3", scancode_1 + 2}, {"4", scancode_1 + 3},
    {"5", scancode_1 + 4}, {"6", scancode_1 + 5}, {"7", scancode_1 + 6}, {"8", scancode_1 + 7},
    {"9", scancode_1 + 8}, {"0", scancode_0},
    {"ENTER", scancode_return}, {"ESC", scancode_escape}, {"BKSP", scancode_backspace}, {"TAB", scancode_tab},
    {"SPACE", scancode_space},
    {"-", scancode_minus}, {"=", scancode_equals}, {"[", scancode_leftbracket}, {"]", scancode_rightbracket},
    {"\\", scancode_backslash}, {";", scancode_semicolon}, {"'", scancode_apostrophe}, {"`", scancode_grave},
    {",", scancode_comma}, {".", scancode_period}, {"/", scancode_slash}, {"CAPS", scancode_capslock},
    {"F1", scancode_f1 + 0}, {"F2", scancode_f1 + 1}, {"F3", scancode_f1 + 2}, {"F5", scancode_f1 + 4},
    {"F6", scancode_f1 + 5}, {"F7", scancode_f1 + 6}, {"F8", scancode_f1 + 7}, {"F9", scancode_f1 + 8},
    {"F10", scancode_f1 + 9},
    {"INS", scancode_insert}, {"HOME", scancode_home}, {"PGUP", scancode_pageup}, {"DEL", scancode_delete},
    {"END", scancode_end}, {"PGDN", scancode_pagedown}, {"RIGHT", scancode_right}, {"LEFT", scancode_left},
    {"DOWN", scancode_down}, {"UP", scancode_up},
    {"KP/", scancode_kp_divide}, {"KP*", scancode_kp_multiply}, {"KP-", scancode_kp_minus},
    {"KP+", scancode_kp_plus}, {"KPENTER", scancode_kp_enter},
    {"KP1", scancode_kp_1 + 0}, {"KP2", scancode_kp_1 + 1}, {"KP3", scancode_kp_1 + 2},
    {"KP4", scancode_kp_1 + 3}, {"KP5", scancode_kp_1 + 4}, {"KP6", scancode_kp_1 + 5},
    {"KP7", scancode_kp_1 + 6}, {"KP8", scancode_kp_1 + 7}, {"KP9", scancode_kp_1 + 8},
    {"KP0", scancode_kp_0}, {"KP.", scancode_kp_period},
    {"LCTRL", scancode_lctrl}, {"LSHIFT", scancode_lshift}, {"LALT", scancode_lalt},
    {"RCTRL", scancode_rctrl}, {"RSHIFT", scancode_rshift}, {"RALT", scancode_ralt},
};

// The settings file's names for the keys whose display names it cannot hold: a ';' would start a comment,
// a ',' would split the value and a lone '-' means "no key". Accepted on reading as well as the display names.
constexpr named_key file_safe_names[] = {
    {"SEMICOLON", scancode_semicolon},
    {"COMMA", scancode_comma},
    {"MINUS", scancode_minus},
};

// The position is the button number, so "A" is 0 and "R3" is 15. Reordering the names would change
// which button a saved name selects.
constexpr const char* button_names[button_count] = {
    "A", "B", "X", "Y", "START", "BACK", "LB", "RB", "D-LEFT", "D-RIGHT", "D-UP", "D-DOWN", "LT", "RT", "L3", "R3",
};

// Compares without regard to case; neither pointer may be null. Spaces are not skipped, so " A"
// does not match "A".
bool same_name(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        // toupper is undefined for negative values other than EOF, so a plain char above 127 has
        // to pass through unsigned char first.
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) {
            return false;
        }
    }
    // True only if both strings ended together: "KP" against "KP1" stops at the terminator and
    // '1', which differ.
    return *a == *b;
}

}  // namespace

const char* key_name(int scancode) {
    if (scancode <= 0) return nullptr;
    for (const named_key& key : key_names) {
        if (key.scancode == scancode) return key.name;
    }
    return nullptr;
}

// The file-safe table has to be searched first, because key_name also knows these three keys and
// would give ";" instead of "SEMICOLON".
const char* key_setting_text(int scancode) {
    for (const named_key& key : file_safe_names) {
        if (key.scancode == scancode) return key.name;
    }
    return key_name(scancode);
}

// Both "-" and "minus" give scancode_minus, so a caller that reads a lone "-" as no key must test
// for it before calling.
int key_from_name(const char* text) {
    for (const named_key& key : key_names) {
        if (same_name(key.name, text)) return key.scancode;
    }
    for (const named_key& key : file_safe_names) {
        if (same_name(key.name, text)) return key.scancode;
    }
    return no_key;
}

// The result points to a string literal, so callers never free it.
const char* button_name(int button) {
    if (button < 0 || button >= button_count) return nullptr;
    return button_names[button];
}

// Some names, such as "A" and "B", are also key names, so the caller must already know that the
// text means a button.
int button_from_name(const char* text) {
    for (int button = 0; button < button_count; ++button) {
        if (same_name(button_names[button], text)) return button;
    }
    // Failure cannot be 0 here as it is for keys, since 0 is button "A".
    return no_button;
}

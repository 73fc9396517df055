// bindings.cpp -- the actions' key and button tables, their edits, and the [keys] and [pad] settings entries
#include "input/bindings.h"

#include <cstring>

#include "input/key_names.h"
#include "input/scancodes.h"
#include "settings/ini_rewrite.h"
#include "settings/settings.h"

// Holds one table of keys and one of controller buttons, two slots per action, and finds the
// action a code stands for. reset_bindings fills both tables from the defaults, and later edits,
// from single assignments or from settings text, go through write_slot, which takes the code out
// of other slots. Setting names such as "keys.jump" go through one parser, shared by reading and
// writing. The tables start as zeros and 0 is a real button, so reset_bindings has to run before
// any button lookup.
int key_bindings[action_count][binding_slots];
int pad_bindings[action_count][binding_slots];
// set_binding marks one action after a successful key entry, save_bindings marks them all, and
// assign_key leaves the flags alone.
bool keys_set[action_count];

namespace {

// These values are the numbers stored in pad_bindings and match the bit order in which
// controllers.cpp builds its word, so reordering them would bind the wrong buttons.
enum pad_button : int {
    button_a, button_b, button_x, button_y, button_start, button_back, button_lb, button_rb,
    button_d_left, button_d_right, button_d_up, button_d_down, button_lt, button_rt, button_l3, button_r3,
};

struct action_row {
    const char* setting_name;
    const char* display_name;
    int keys[binding_slots];
    int buttons[binding_slots];
};

// Takes capitals only and relies on the letters' scancodes running in sequence: 'S' gives
// scancode_a + 18.
constexpr int scancode_of_letter(char letter) { return scancode_a + (letter - 'A'); }

// Rows are indexed by action number, so their order must follow enum action. The first string is
// also the name looked up in the settings, so changing it stops existing entries from being
// recognised.
constexpr action_row action_table[action_count] = {
    {"left", "LEFT", {scancode_left, scancode_lalt}, {button_d_left, no_button}},
    {"right", "RIGHT", {scancode_right, scancode_lctrl}, {button_d_right, no_button}},
    {"jump", "JUMP", {scancode_space, no_key}, {button_a, no_button}},
    {"fire", "FIRE", {scancode_lshift, no_key}, {button_x, no_button}},
    {"use", "USE", {scancode_return, scancode_kp_enter}, {button_b, button_y}},
    {"menu", "MENU", {scancode_escape, no_key}, {button_start, no_button}},
    {"save", "SAVE", {scancode_of_letter('S'), no_key}, {button_lb, no_button}},
    {"restore", "RESTORE", {scancode_of_letter('R'), no_key}, {button_rb, no_button}},
    {"quit", "QUIT", {scancode_of_letter('Q'), no_key}, {button_back, no_button}},
    {"pause", "PAUSE", {scancode_f1 + 4, no_key}, {no_button, no_button}},   // F5
    {"sound", "SOUND", {scancode_f1, no_key}, {no_button, no_button}},
    {"give_up", "GIVE UP", {scancode_f1 + 5, no_key}, {no_button, no_button}},  // F6
    // Keys the DOS game never read.
    {"quick_save", "Q.SAVE", {scancode_f1 + 6, no_key}, {button_r3, no_button}},    // F7
    {"quick_load", "Q.LOAD", {scancode_f1 + 8, no_key}, {button_l3, no_button}},    // F9
    {"rewind", "REWIND", {scancode_backspace, no_key}, {button_lt, no_button}},
};

constexpr std::size_t piece_capacity = 64;   // a value is cut to 63 characters before it is split

// Puts `code` into one slot of a table after taking it out of every other slot, menu's fixed one excepted.
void write_slot(int (&table)[action_count][binding_slots], int action, int slot, int code, int none) {
    if (code != none) {
        for (int a = 0; a < action_count; ++a) {
            for (int s = 0; s < binding_slots; ++s) {
                // Writing Space into fire's second slot, for example, empties jump's first and
                // leaves fire's own first key alone.
                if (table[a][s] == code && !is_fixed_slot(a, s) && !(a == action && s == slot)) table[a][s] = none;
            }
        }
    }
    table[action][slot] = code;
}

// The lowest-numbered action wins. Callers turn the empty code away first, since it would match
// the first unused slot. Both slots are spelled out here, so a larger binding_slots needs a
// change.
int find_action(const int (&table)[action_count][binding_slots], int code) {
    for (int a = 0; a < action_count; ++a) {
        if (table[a][0] == code || table[a][1] == code) return a;
    }
    return -1;
}

bool valid_slot(int action, int slot) {
    return action >= 0 && action < action_count && slot >= 0 && slot < binding_slots;
}

// Splits a setting name "keys.jump" / "pad.jump" into its table and action. False for any other name.
bool parse_binding_name(const char* name, bool& is_pad, int& action) {
    const char* rest;
    if (std::strncmp(name, "keys.", 5) == 0) {
        is_pad = false;
        rest = name + 5;
    } else if (std::strncmp(name, "pad.", 4) == 0) {
        is_pad = true;
        rest = name + 4;
    } else {
        return false;
    }
    // The match is exact, including case. When no action matches, is_pad has been set but action
    // has not, so callers may use them only after true.
    for (int a = 0; a < action_count; ++a) {
        if (std::strcmp(rest, action_table[a].setting_name) == 0) {
            action = a;
            return true;
        }
    }
    return false;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

void write_section(std::FILE* file, bool is_pad) {
    for (int a = 0; a < action_count; ++a) {
        // The longest names, "keys.quick_save" and "keys.quick_load", are 15 characters and fill
        // this exactly with the terminator.
        char name[16];
        char value[piece_capacity];
        std::snprintf(name, sizeof name, "%s.%s", is_pad ? "pad" : "keys", action_table[a].setting_name);
        format_binding(name, value, sizeof value);
        std::fprintf(file, "%s = %s\n", action_table[a].setting_name, value);
    }
}

}  // namespace

void reset_bindings() {
    for (int a = 0; a < action_count; ++a) {
        for (int s = 0; s < binding_slots; ++s) {
            key_bindings[a][s] = action_table[a].keys[s];
            pad_bindings[a][s] = action_table[a].buttons[s];
        }
        keys_set[a] = false;
    }
}

const char* action_setting_name(int action) {
    if (action < 0 || action >= action_count) return nullptr;
    return action_table[action].setting_name;
}

const char* action_display_name(int action) {
    if (action < 0 || action >= action_count) return nullptr;
    return action_table[action].display_name;
}

// The same position is fixed in both tables, so one test serves keys and buttons alike. Of the
// functions here, only reset_bindings fills it.
bool is_fixed_slot(int action, int slot) { return action == action_menu && slot == 0; }

void assign_key(int action, int slot, int scancode) {
    if (!valid_slot(action, slot) || is_fixed_slot(action, slot)) return;
    write_slot(key_bindings, action, slot, scancode <= 0 ? no_key : scancode, no_key);
}

void assign_button(int action, int slot, int button) {
    if (!valid_slot(action, slot) || is_fixed_slot(action, slot)) return;
    // Unlike a key, button 0 is real (A), so only negative numbers clear the slot.
    write_slot(pad_bindings, action, slot, button < 0 ? no_button : button, no_button);
}

int action_of_key(int scancode) {
    if (scancode <= 0) return -1;   // an empty slot holds 0: no key stands for it
    return find_action(key_bindings, scancode);
}

int action_of_button(int button) {
    // Without this, -1 would match left's empty second button in the defaults and return action 0.
    if (button < 0) return -1;
    return find_action(pad_bindings, button);
}

bool is_binding_setting(const char* name) {
    bool is_pad;
    int action;
    return parse_binding_name(name, is_pad, action);
}

// Returns 0 on success, or -1 with the reason in message, which is left untouched on success.
int set_binding(const char* name, const char* value, char* message, std::size_t message_capacity) {
    bool is_pad;
    int action;
    if (!parse_binding_name(name, is_pad, action)) {
        std::snprintf(message, message_capacity, "unknown setting '%s'", name);
        return -1;
    }
    const int none = is_pad ? no_button : no_key;
    const int fixed = is_pad ? static_cast<int>(button_start) : scancode_escape;
    char text[piece_capacity];
    // The split writes terminators into the text, so it works on a copy.
    std::snprintf(text, sizeof text, "%s", value);

    // Read every piece before changing anything, so that a bad name leaves all bindings as they were.
    int fresh[binding_slots] = {none, none};
    // Counts positions, not names: ", X" leaves the first slot empty and puts X in the second.
    int index = 0;
    for (char* piece = text; piece != nullptr;) {
        char* comma = std::strchr(piece, ',');
        if (comma != nullptr) *comma = '\0';
        char* next = comma != nullptr ? comma + 1 : nullptr;
        while (is_blank(*piece)) ++piece;
        std::size_t length = std::strlen(piece);
        while (length > 0 && is_blank(piece[length - 1])) --length;
        piece[length] = '\0';
        if (length == 0 || std::strcmp(piece, "-") == 0) {
            ++index;
        } else {
            int code = is_pad ? button_from_name(piece) : key_from_name(piece);
            // The empty code doubles as the answer for an unknown name, which is why blanks and
            // "-" are handled before the lookup.
            if (code == none) {
                std::snprintf(message, message_capacity, "%s: no %s called '%s'", name, is_pad ? "button" : "key",
                              piece);
                return -1;
            }
            // menu always keeps Esc and START first: naming them only restates that.
            if (!(action == action_menu && code == fixed)) {
                // A third name is still checked for spelling, but then dropped.
                if (index < binding_slots) fresh[index] = code;
                ++index;
            }
        }
        piece = next;
    }

    int (&table)[action_count][binding_slots] = is_pad ? pad_bindings : key_bindings;
    if (action == action_menu) {
        // With the fixed name skipped, "START, Y" leaves Y in fresh[0], and it goes to menu's
        // second slot.
        write_slot(table, action, 1, fresh[0], none);
    } else {
        // Slots are written in order, so a name given twice ends up in the second slot only, the
        // first being emptied again.
        for (int s = 0; s < binding_slots; ++s) write_slot(table, action, s, fresh[s], none);
    }
    if (!is_pad) keys_set[action] = true;
    return 0;
}

bool format_binding(const char* name, char* out, std::size_t capacity) {
    bool is_pad;
    int action;
    if (!parse_binding_name(name, is_pad, action)) return false;
    const char* names[binding_slots];
    for (int s = 0; s < binding_slots; ++s) {
        const char* text = is_pad ? button_name(pad_bindings[action][s]) : key_setting_text(key_bindings[action][s]);
        // set_binding reads "-" back as an empty slot, so a written entry keeps its positions.
        names[s] = text != nullptr ? text : "-";
    }
    std::snprintf(out, capacity, "%s, %s", names[0], names[1]);
    return true;
}

void write_binding_sections(std::FILE* file) {
    std::fputs("\n[keys]\n"
               "; the keyboard's two keys for each of the game's actions (- for none), as the main\n"
               "; menu's Controls screen sets them. The first of menu is always Esc\n",
               file);
    write_section(file, false);
    std::fputs("\n[pad]\n"
               "; the controller's two buttons for each action: A B X Y START BACK LB RB LT RT L3 R3\n"
               "; D-LEFT D-RIGHT D-UP D-DOWN (Xbox names). The first of menu is always START, and\n"
               "; the left stick always walks\n",
               file);
    write_section(file, true);
}

int save_bindings() {
    static char names[2 * action_count][16];
    const char* keys[2 * action_count];
    for (int a = 0; a < action_count; ++a) {
        std::snprintf(names[a], sizeof names[a], "keys.%s", action_table[a].setting_name);
        // Keys take the first 15 places and buttons the next 15: jump, action 2, has "keys.jump"
        // at 2 and "pad.jump" at 17.
        std::snprintf(names[action_count + a], sizeof names[a], "pad.%s", action_table[a].setting_name);
        keys_set[a] = true;
    }
    for (int i = 0; i < 2 * action_count; ++i) keys[i] = names[i];
    return save_settings(keys, 2 * action_count);
}

void plug_binding_settings() {
    // Static, so the address handed over stays valid after this function returns.
    static constexpr binding_section_calls calls = {
        reset_bindings, is_binding_setting, set_binding, format_binding, write_binding_sections,
    };
    plug_binding_sections(&calls);
}

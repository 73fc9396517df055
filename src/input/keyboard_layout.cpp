// keyboard_layout.cpp -- the DOS game's keyboard layout file (QUILn.KBD) applied to the movement and fire keys
#include "input/keyboard_layout.h"

#include <cstdio>

#include "files/regular_file.h"
#include "input/bindings.h"
#include "input/dos_keyboard.h"
#include "input/scancodes.h"
#include "volume/volume_image.h"

namespace {

// The DOS codes one layout gives: a second key for walking left and one for walking right, then jump and fire.
struct layout_row {
    int letter;
    int left_second;
    int right_second;
    int jump;
    int fire;
};

// The layouts, chosen by the file's first byte.
constexpr layout_row layout_table[] = {
    {'A', dos_ctrl, dos_alt, dos_right_shift, dos_space},
    {'B', dos_ctrl, dos_alt, dos_space, dos_right_shift},
    {'C', dos_alt, dos_ctrl, dos_left_shift, dos_space},
    {'D', dos_alt, dos_ctrl, dos_space, dos_left_shift},
    {'E', dos_insert, dos_delete, dos_alt, dos_space},
    {'F', dos_f9, dos_f10, dos_right_shift, dos_space},
    {'G', dos_left, dos_right, dos_ctrl, dos_alt},
    {'X', dos_left, dos_right, dos_space, dos_left_shift},
};
// Without the file the DOS game plays with Alt and Ctrl as second walking keys, Space and left Shift.
constexpr layout_row missing_file_row = {0, dos_alt, dos_ctrl, dos_space, dos_left_shift};

// The host key for one of the DOS codes a layout can name; 0 for any other code.
int host_key(int dos_code) {
    switch (dos_code) {
    case dos_ctrl: return scancode_lctrl;
    case dos_alt: return scancode_lalt;
    case dos_left_shift: return scancode_lshift;
    case dos_right_shift: return scancode_rshift;
    case dos_space: return scancode_space;
    case dos_insert: return scancode_insert;
    case dos_delete: return scancode_delete;
    case dos_f9: return scancode_f1 + 8;
    case dos_f10: return scancode_f1 + 9;
    case dos_left: return scancode_left;
    case dos_right: return scancode_right;
    default: return no_key;
    }
}

// The layout chosen by the file's first byte; null when nothing is to be applied (empty file, unknown byte).
const layout_row* read_layout(const char* path) {
    // Only the first byte is read; a folder, FIFO or device counts as a missing file.
    std::FILE* file = open_regular_file(path, any_length);
    if (file == nullptr) return &missing_file_row;
    int first = std::getc(file);
    bool unreadable = first == EOF && std::ferror(file) != 0;
    std::fclose(file);
    if (unreadable) return &missing_file_row;
    if (first == 'a') first = 'A';   // layout A alone is also chosen by its lower-case letter
    for (const layout_row& row : layout_table) {
        if (row.letter == first) return &row;
    }
    return nullptr;
}

// True when an action the player set holds the key: the layout then leaves that key where the player put it.
bool held_by_player(int key) {
    for (int a = 0; a < action_count; ++a) {
        if (keys_set[a] && (key_bindings[a][0] == key || key_bindings[a][1] == key)) return true;
    }
    return false;
}

}  // namespace

void apply_keyboard_layout(const volume_image& volume) {
    dos_keys.jump_key = dos_space;
    dos_keys.fire_key = dos_left_shift;
    dos_keys.left_key = dos_left;
    dos_keys.right_key = dos_right;

    char path[volume_path_capacity];
    volume_file_path(volume, "KBD", path, sizeof path);
    const layout_row* row = read_layout(path);
    if (row == nullptr) return;

    int left_second = row->left_second == dos_left ? no_key : host_key(row->left_second);
    int right_second = row->right_second == dos_right ? no_key : host_key(row->right_second);
    const int pairs[4][binding_slots] = {
        {scancode_left, left_second},
        {scancode_right, right_second},
        {host_key(row->jump), no_key},
        {host_key(row->fire), no_key},
    };
    const int actions[4] = {action_left, action_right, action_jump, action_fire};
    for (int i = 0; i < 4; ++i) {
        int a = actions[i];
        if (keys_set[a]) continue;
        key_bindings[a][0] = no_key;
        key_bindings[a][1] = no_key;
        for (int s = 0; s < binding_slots; ++s) {
            // The layout never takes a key away from an action the player set: that action keeps its keys whole.
            if (pairs[i][s] != no_key && !held_by_player(pairs[i][s])) assign_key(a, s, pairs[i][s]);
        }
    }
}

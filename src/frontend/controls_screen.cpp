// controls_screen.cpp -- the Controls screen: two keys and two controller buttons for each of the fifteen actions
#include "frontend/controls_screen.h"

#include <cstdint>
#include <cstdio>

#include "host/pump.h"
#include "input/bindings.h"
#include "input/capture_queue.h"
#include "input/key_names.h"
#include "input/key_waits.h"
#include "input/pad_input.h"
#include "input/scancodes.h"
#include "picture/cga_screen.h"
#include "picture/text.h"

namespace {

// Rows 0-14 are the actions in action order, then the two rows below the table.
constexpr int reset_row = action_count;
constexpr int done_row = action_count + 1;
constexpr int row_total = action_count + 2;
// Columns 0 and 1 are an action's two keys, 2 and 3 its two buttons.
constexpr int column_total = 2 * binding_slots;
constexpr int first_button_column = binding_slots;

// Where things stand, in text rows and columns.
constexpr int title_row = 0;
constexpr int title_column = 16;
constexpr int heading_row = 2;
constexpr int action_column = 1;
constexpr int keyboard_column = 9;
constexpr int controller_column = 25;
constexpr int first_action_row = 3;
constexpr int slot_columns[column_total] = {9, 17, 25, 33};  // each slot's name; its marker is just left of it
constexpr int reset_text_row = first_action_row + action_count + 1;  // RESET TO DEFAULTS, and DONE below it
constexpr int bottom_marker_column = 0;
constexpr int help_row = 22;                                  // two help lines, then the note on the stick
constexpr int help_column = 1;
constexpr int key_prompt_name_column = 17;     // just after "PRESS A KEY FOR "
constexpr int button_prompt_name_column = 20;  // just after "PRESS A BUTTON FOR "

constexpr std::uint8_t dim = 1;     // headings, help, empty and fixed slots
constexpr std::uint8_t plain = 2;   // everything not selected
constexpr std::uint8_t bright = 3;  // the selection and its marker

struct selection {
    int row = 0;
    int column = 0;
};

bool is_button_column(int column) { return column >= first_button_column; }

// The slot's name as the table shows it; "-" for an empty slot or a key without a name.
const char* slot_text(int action, int column) {
    const char* name = is_button_column(column)
                           ? button_name(pad_bindings[action][column - first_button_column])
                           : key_name(key_bindings[action][column]);
    return name ? name : "-";
}

bool slot_is_empty(int action, int column) {
    return is_button_column(column) ? pad_bindings[action][column - first_button_column] == no_button
                                    : key_bindings[action][column] == no_key;
}

// Menu's first key and first button sit in the first slot of each kind.
bool slot_is_fixed(int action, int column) {
    return is_fixed_slot(action, is_button_column(column) ? column - first_button_column : column);
}

// Every slot text is padded to the same width, so a shorter name overwrites a longer one without clearing.
void draw_slot(const char* text, std::uint8_t colour, bool marked, int row, int column) {
    char padded[16];
    std::snprintf(padded, sizeof padded, "%-7s", text);
    draw_plain_text(bright, marked ? ">" : " ", row, slot_columns[column] - 1);
    draw_game_text(colour, padded, row, slot_columns[column]);
}

// The table, the two rows below it and no help: `waiting` shows "?" in the selected slot while the next key or
// button is awaited, and leaves both bottom rows unselected then.
void draw_table(const selection& at, bool waiting) {
    for (int action = 0; action < action_count; ++action) {
        const int row = first_action_row + action;
        const bool row_selected = at.row == action;
        draw_game_text(row_selected ? bright : plain, action_display_name(action), row, action_column);
        for (int column = 0; column < column_total; ++column) {
            const bool selected = row_selected && at.column == column;
            if (selected) {
                draw_slot(waiting ? "?" : slot_text(action, column), bright, true, row, column);
            } else {
                const bool faint = slot_is_empty(action, column) || slot_is_fixed(action, column);
                draw_slot(slot_text(action, column), faint ? dim : plain, false, row, column);
            }
        }
    }
    static const char* const bottom_rows[2] = {"RESET TO DEFAULTS", "DONE"};
    for (int i = 0; i < 2; ++i) {
        const bool selected = !waiting && at.row == reset_row + i;
        draw_plain_text(bright, selected ? ">" : " ", reset_text_row + i, bottom_marker_column);
        draw_game_text(selected ? bright : plain, bottom_rows[i], reset_text_row + i, action_column);
    }
}

void draw_help(const char* first, const char* second) {
    char line[48];
    std::snprintf(line, sizeof line, "%-38s", first);
    draw_game_text(dim, line, help_row, help_column);
    std::snprintf(line, sizeof line, "%-38s", second);
    draw_game_text(dim, line, help_row + 1, help_column);
}

void draw_fixed_texts() {
    draw_game_text(plain, "CONTROLS", title_row, title_column);
    draw_game_text(dim, "ACTION", heading_row, action_column);
    draw_game_text(dim, "KEYBOARD", heading_row, keyboard_column);
    draw_game_text(dim, "CONTROLLER", heading_row, controller_column);
    draw_game_text(dim, "THE LEFT STICK ALWAYS WALKS.", help_row + 2, help_column);
}

bool is_key(const captured_input& input, int scancode) {
    return input.kind == captured_keyboard && input.code == scancode;
}

bool is_pad(const captured_input& input, int first, int second = -1) {
    return input.kind == captured_controller && (input.code == first || input.code == second);
}

// Waits for the key or button that goes into the selected slot. Esc, START and closing the window cancel; keys
// without a name, stick directions and inputs of the other kind are passed over.
void change_slot(const selection& at) {
    const bool button = is_button_column(at.column);
    draw_table(at, true);
    draw_help(button ? "PRESS A BUTTON FOR " : "PRESS A KEY FOR ", "ESC OR START: CANCEL");
    draw_game_text(bright, action_display_name(at.row), help_row,
                   button ? button_prompt_name_column : key_prompt_name_column);
    request_redraw();
    for (;;) {
        const captured_input input = wait_capture();
        if (quit_requested() || is_key(input, scancode_escape) || is_pad(input, pad_start)) return;
        if (!button && input.kind == captured_keyboard && key_name(input.code)) {
            assign_key(at.row, at.column, input.code);
            return;
        }
        if (button && input.kind == captured_controller && input.code < button_count) {
            assign_button(at.row, at.column - first_button_column, input.code);
            return;
        }
    }
}

void clear_slot(const selection& at) {
    if (is_button_column(at.column))
        assign_button(at.row, at.column - first_button_column, no_button);
    else
        assign_key(at.row, at.column, no_key);
}

enum class browse_effect { none, choose, leave, clear, left, right, up, down };

browse_effect effect_of(const captured_input& in) {
    if (in.kind == captured_keyboard) {
        switch (in.code) {
        case scancode_return: case scancode_space: case scancode_kp_enter: return browse_effect::choose;
        case scancode_escape: return browse_effect::leave;
        case scancode_backspace: case scancode_delete: return browse_effect::clear;
        case scancode_left: return browse_effect::left;
        case scancode_right: return browse_effect::right;
        case scancode_up: return browse_effect::up;
        case scancode_down: return browse_effect::down;
        default: return browse_effect::none;
        }
    }
    switch (in.code) {
    case pad_a: return browse_effect::choose;
    case pad_b: case pad_start: case pad_back: return browse_effect::leave;
    case pad_x: return browse_effect::clear;
    case pad_d_left: case pad_stick_left: return browse_effect::left;
    case pad_d_right: case pad_stick_right: return browse_effect::right;
    case pad_d_up: case pad_stick_up: return browse_effect::up;
    case pad_d_down: case pad_stick_down: return browse_effect::down;
    default: return browse_effect::none;
    }
}

}  // namespace

int controls_screen(const volume_image& volume) {
    select_palette(0, 0);
    select_volume_font(volume, volume_font_offset);
    draw_fixed_texts();
    // Raw keys and buttons at every wait of the screen: it must see keys that type nothing, and take a key such
    // as Enter or a button such as A into a slot rather than as a choice.
    drop_captures();

    selection at;
    for (;;) {
        draw_table(at, false);
        draw_help("ENTER OR A: CHANGE   DEL OR X: CLEAR", "ESC OR B: DONE");
        request_redraw();
        const captured_input input = wait_capture();
        if (quit_requested()) break;
        const browse_effect effect = effect_of(input);
        const bool on_action = at.row < action_count;
        if (effect == browse_effect::leave) break;
        if (effect == browse_effect::choose) {
            if (at.row == done_row) break;
            if (at.row == reset_row) reset_bindings();
            else if (!slot_is_fixed(at.row, at.column)) change_slot(at);
        } else if (effect == browse_effect::clear) {
            if (on_action && !slot_is_fixed(at.row, at.column)) clear_slot(at);
        } else if (effect == browse_effect::left) {
            if (on_action) at.column = (at.column + column_total - 1) % column_total;
        } else if (effect == browse_effect::right) {
            if (on_action) at.column = (at.column + 1) % column_total;
        } else if (effect == browse_effect::up) {
            at.row = (at.row + row_total - 1) % row_total;
        } else if (effect == browse_effect::down) {
            at.row = (at.row + 1) % row_total;
        }
    }

    // Stored however the screen was left, so the file always holds what the next run will play with; the
    // action flags it sets also keep the volume's keyboard layout file from undoing the player's choice.
    return save_bindings();
}

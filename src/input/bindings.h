// bindings.h -- the game actions, their two keys and two controller buttons, and their settings entries
#pragma once

#include <cstddef>
#include <cstdio>

enum action : int {
    action_left, action_right, action_jump, action_fire, action_use, action_menu,
    action_save, action_restore, action_quit, action_pause, action_sound, action_give_up,
    // The engine's own, which the DOS game did not have: no scan code of its keyboard stands for them.
    action_quick_save, action_quick_load, action_rewind,
};
constexpr int action_count = 15;
constexpr int dos_action_count = 12;  // the actions the DOS game had, each standing for a scan code of its own
constexpr int binding_slots = 2;
constexpr int button_count = 16;     // controller buttons 0-15 can be bound; bits 16-19 are the left stick
constexpr int no_key = 0;
constexpr int no_button = -1;

extern int key_bindings[action_count][binding_slots];  // host scancodes (scancodes.h), 0 = none
extern int pad_bindings[action_count][binding_slots];  // button numbers 0-15, -1 = none
extern bool keys_set[action_count];   // the action's keys came from the user: the layout file leaves them alone

// Defaults for every key and button; clears keys_set. The preset and "RESET TO DEFAULTS" call it.
void reset_bindings();

const char* action_setting_name(int action);   // "give_up"
const char* action_display_name(int action);   // "GIVE UP"
bool is_fixed_slot(int action, int slot);      // menu's first key (ESC) and first button (START) never move

// Slots are numbered 0 and 1 (the first and second key or button of an action).
// The Controls screen's writes; 0 / -1 clears the slot. A key or button lives in one slot only.
void assign_key(int action, int slot, int scancode);
void assign_button(int action, int slot, int button);
int action_of_key(int scancode);               // first action holding the key, or -1
int action_of_button(int button);              // first action holding the button, or -1

// The [keys] and [pad] sections of the settings file and --set keys.x=... .
bool is_binding_setting(const char* name);
int set_binding(const char* name, const char* value, char* message, std::size_t message_capacity);
bool format_binding(const char* name, char* out, std::size_t capacity);
void write_binding_sections(std::FILE* file);
int save_bindings();
// Plugs reset_bindings, is_binding_setting, set_binding, format_binding and write_binding_sections into the
// settings (settings.h: binding_section_calls), so that presets, --set, --print-settings and the settings file
// reach the bindings. Start-up calls it once, before the settings are read.
void plug_binding_settings();

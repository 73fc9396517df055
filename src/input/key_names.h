// key_names.h -- the names of keys and controller buttons in the Controls screen and the settings file
#pragma once

const char* key_name(int scancode);            // null when the key has no name
const char* button_name(int button);           // null above 15

// Names read back from text, in any case; 0 (no_key) / -1 (no_button) when nothing has that name.
int key_from_name(const char* text);
int button_from_name(const char* text);
// A key's name as the settings file writes it: the display name, except for the three keys whose display names
// the file cannot carry (";" starts a comment, "," separates the two keys, "-" means none), written as
// SEMICOLON, COMMA and MINUS, which key_from_name also accepts. Null when the key has no name.
const char* key_setting_text(int scancode);

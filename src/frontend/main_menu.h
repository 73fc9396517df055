// main_menu.h -- the volume's main menu (QUILn.CF2): a highlight over seven items that start a game or open
// the other screens
#pragma once

#include <cstddef>

struct volume_image;

constexpr int menu_item_count = 7;
constexpr int new_game_shots = 5;       // item 0, START A GAME
constexpr int hidden_game_shots = 20;   // ">" with Caps Lock on

// Runs the menu until a game is to start or the volume to end. Returns the shots the new game starts with
// (5, or 20 for the hidden key), 0 when the player leaves the volume (after the ordering information) or the
// window closes, or -1 with the menu picture's problem in error_text.
int main_menu(volume_image& volume, char* error_text, std::size_t error_capacity);

// The key reader the menu hands the Options screen: one typed code as the DOS scan code the screen expects --
// arrows and other extended keys as their own code, Enter and Space 28, Esc 1, anything else 0.
int options_key_reader();

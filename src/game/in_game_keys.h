// in_game_keys.h -- the DOS game's keys during play: pause, quit, save, restore, give up, freeze, sound
#pragma once

constexpr int keys_go_on = 0;
constexpr int keys_end_session = 1;
constexpr int keys_skip_step = 2;

int in_game_keys();
bool confirm_box(const char* title);
void save_game();
void restore_game();

// The key reader the pause menu gives the Options screen: the scan code of the next key pressed on the
// emulated DOS keyboard, or 1 (Esc) when the window is being closed.
int read_options_key();

// Called after every 1 ms step of a dialog's wait for a key, where a player's keys arrive through the pump.
// Null in the game; tests press their keys here.
extern void (*dialog_wait_hook)();

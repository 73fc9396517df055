// in_game_keys.h -- the DOS game's keys during play: pause, quit, save, restore, give up, freeze, sound
#pragma once

constexpr int keys_go_on = 0;
constexpr int keys_end_session = 1;
constexpr int keys_skip_step = 2;

int in_game_keys();
bool confirm_box(const char* title);
void save_game();
void restore_game();

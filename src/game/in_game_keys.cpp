// in_game_keys.cpp -- the DOS game's keys during play, its question boxes, and saved games
#include "game/in_game_keys.h"

#include <cstdint>

// IN PROGRESS: bodies are being written; each returns what does least until then.
int in_game_keys() { return 0; }
bool confirm_box(const char*) { return false; }
void save_game() {}
void restore_game() {}

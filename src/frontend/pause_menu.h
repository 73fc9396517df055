// pause_menu.h -- the pause menu the menu key opens during play: continue, options, quit to menu, quit game, and
// the save slots
#pragma once

#include <cstdint>

#include "game/game_hooks.h"
#include "picture/cga_screen.h"

// The game's outward call for the menu key: runs the menu over the game's picture, puts the picture back and
// leaves no key behind.
pause_result pause_menu();

// The game's picture while the pause menu's box covers it; put back when the menu closes.
extern std::uint8_t screen_backup[cga_bytes];

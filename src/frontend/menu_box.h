// menu_box.h -- the framed lists of the pause menu and the volume menu, the Options screen, the pause menu
#pragma once

// A framed list with a centred title and a marker before the selected item.
void draw_menu_box(const char* title, const char* const* items, int count, int selected, int width);
// The Options screen: switches settings live, rewrites only the changed keys. True when left with the menu key.
bool options_screen(int (*read_key)(), bool& physics_changed);
// The pause menu during play: 0 to go on playing, 1 to end the game.
int pause_menu();

// menu_box.h -- the framed list of the pause menu and the volume menu
#pragma once

// A framed list with a centred title and a marker before the selected item.
void draw_menu_box(const char* title, const char* const* items, int count, int selected, int width);

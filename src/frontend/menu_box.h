// menu_box.h -- the framed lists of the pause menu and the volume menu, the Options screen, the pause menu
#pragma once

#include <cstdint>

#include "picture/cga_screen.h"

// A framed list with a centred title and a marker before the selected item.
void draw_menu_box(const char* title, const char* const* items, int count, int selected, int width);
// The Options screen: switches settings live, rewrites only the changed keys. True when left with the menu key.
bool options_screen(int (*read_key)(), bool& physics_changed);
// The pause menu during play: 0 to go on playing, 1 to end the game.
int pause_menu();

// The game's picture while the pause menu's box covers it; put back when the menu closes.
extern std::uint8_t screen_backup[cga_bytes];

// What the window does when the Options screen switches a setting it shows: the title names the physics and
// smooth movement, and full screen goes on or off at once. The window plugs these in once it is open and takes
// them out (null) before it closes; without them (a headless run) the switch only changes the settings.
struct options_window_calls {
    void (*set_window_title)();
    void (*set_fullscreen)(bool on);
};
void plug_options_window(const options_window_calls* calls);

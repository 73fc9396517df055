// key_routes.h -- which way keys go: to the game's emulated keyboard, to the typed-key queue, or captured
#pragma once

#include "input/dos_keyboard.h"

// A play session's keys: from start_play_keys to stop_play_keys bound keys and buttons feed the emulated keyboard
// the rules read; before and after, keys are typed codes for the menus and screens.
void start_play_keys();
void stop_play_keys();

// The way the keys of one wait go, on top of whether a game is being played.
enum class wait_route {
    plain,     // during play the game's bindings (a freeze, a message screen); outside it typed codes
    menu,      // a menu: the controllers work it as arrows, Enter and Esc; during play keys go in raw, unbound
    question,  // a yes/no question during play: keys go in raw, unbound, and A and B answer Y and N
    capture,   // the Controls screen: every raw key and button is captured, none typed or fed to the game
};

// The key waits set their route as they begin and put the one before back as they end.
input_modes enter_route(wait_route route);
void leave_route(const input_modes& before);

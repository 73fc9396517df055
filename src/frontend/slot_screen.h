// slot_screen.h -- the SAVE GAME and LOAD GAME screens the pause menu opens: the volume's save slots, each with
// its picture, level, score, shots, rules and date
#pragma once

#include <cstdint>

struct game_snapshot;

enum class slot_screen_mode { save, load };

struct slot_screen_result {
    bool menu_key = false;    // left with the menu key: straight back to the game
    bool done = false;        // a game was saved or loaded: the pause menu closes
    bool loaded = false;      // the slot's game is in `loaded` and is played on
    bool taken_back = false;  // the loaded game counts as taken back
};

// Runs the screen over the game's picture `under_menu` (the screen the pause menu covers), for the game's
// volume. Keys come from `read_key` as DOS scan codes: Up and Down choose a slot, Enter saves into it or loads
// it, Esc goes back to the pause menu, the menu key back to the game. A save keeps the game as the pass that
// opened the menu found it; a damaged slot is shown as damaged and never loaded.
slot_screen_result slot_screen(slot_screen_mode mode, int (*read_key)(), const std::uint8_t* under_menu,
                               game_snapshot& loaded);

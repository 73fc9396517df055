// autosave.cpp -- the level's start kept in the autosave slot
#include "frontend/autosave.h"

#include <cstdio>
#include <memory>

#include "frontend/save_slots.h"
#include "game/game_snapshot.h"
#include "game/game_state.h"
#include "game/quick_keys.h"
#include "settings/settings.h"

void keep_level_start() {
    if (!active_settings.save_slots || !game.volume) return;
    // Allocated at the first level start that passes the check above and kept after that, so each
    // later start overwrites the same snapshot.
    static std::unique_ptr<game_snapshot> start;
    if (!start) start = std::make_unique<game_snapshot>();
    take_snapshot(*start);
    char error[slot_error_capacity];
    // A failed write is only reported; play goes on.
    if (write_save_slot(*game.volume, autosave_slot, *start, game_was_taken_back(), error, sizeof error) < 0)
        std::fprintf(stderr, "quil: %s\n", error);
}

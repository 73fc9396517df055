// quick_keys.cpp -- the kept game, the rewind history and the notes that say what the keys did
#include "game/quick_keys.h"

#include <cstring>
#include <memory>

#include "game/game_snapshot.h"
#include "game/game_state.h"
#include "game/replay_recording.h"
#include "game/rewind_history.h"
#include "game/session.h"
#include "host/clock.h"
#include "picture/screen_notes.h"
#include "settings/settings.h"

namespace {

constexpr int rewind_steps_a_pass = 2;  // backwards at twice the speed the game plays
constexpr double note_seconds = 1.5;

struct quick_state {
    std::unique_ptr<game_snapshot> kept;  // the quick save, made with the first one
    bool has_kept = false;
    bool rewinding = false;               // the history is kept this session
    bool taken_back = false;
};
quick_state quick;


// A short note over the middle of the picture; a scripted game has no one to read it.
void note(const char* text) {
    if (session.scripted) return;
    set_centre_note(text, seconds_clock() + note_seconds);
}

}  // namespace

void start_quick_keys(bool replaying) {
    quick.has_kept = false;
    quick.taken_back = false;
    quick.rewinding = (replaying || active_settings.rewind) && start_rewind_history();
}

void finish_quick_keys() {
    if (quick.rewinding) drop_rewind_history();
    quick.rewinding = false;
}

void allow_quick_keys() {
    if (!active_settings.quick_save) game.keys.quick_save = game.keys.quick_load = 0;
    if (!active_settings.rewind) game.keys.rewind = 0;
}

quick_outcome quick_keys() {
    // The game put back keeps the keys of this pass: they are what is held now, not what was held then.
    const step_keys keys = game.keys;
    if (keys.rewind && quick.rewinding) {
        if (recording()) record_event(replay_event::rewound);
        for (int n = 0; n < rewind_steps_a_pass && rewind_step(); ++n) quick.taken_back = true;
        game.keys = keys;
        note("<< REWIND");
        return quick_outcome::rewound;
    }
    if (keys.quick_load && quick.has_kept) {
        if (recording()) record_event(replay_event::quick_loaded);
        put_snapshot(*quick.kept);
        game.keys = keys;
        quick.taken_back = true;
        // The history goes on from the game put back.
        if (quick.rewinding) start_rewind_history();
        note("QUICK LOADED");
        return quick_outcome::loaded;
    }
    if (game.keys.quick_save) {
        if (!quick.kept) quick.kept = std::make_unique<game_snapshot>();
        take_snapshot(*quick.kept);
        quick.has_kept = true;
        note("QUICK SAVED");
        return quick_outcome::saved;
    }
    return quick_outcome::none;
}

void keep_for_rewind() {
    if (quick.rewinding) keep_rewind_step();
}

bool game_was_taken_back() { return quick.taken_back; }

void take_paused_game(game_snapshot& snapshot, const std::uint8_t* picture) {
    take_snapshot(snapshot);
    // Only the classic rules count the pass's frame before its in-game key acts; the modern rules add theirs
    // after the step.
    if (!snapshot.state.modern) --snapshot.state.frames;
    snapshot.state.keys = {};
    std::memcpy(snapshot.screen, picture, sizeof snapshot.screen);
}

void put_slot_game(const game_snapshot& snapshot, bool taken_back) {
    put_snapshot(snapshot);
    quick.taken_back = taken_back;
    if (quick.rewinding) start_rewind_history();
}

// game_hooks.h -- the calls a game makes outward, to screens that are not its own; whoever starts a game fills them
#pragma once

struct finished_level;
struct game_snapshot;

// What the pause menu decided.
struct pause_result {
    bool end_game = false;          // QUIT TO MENU or QUIT GAME: the session ends
    bool physics_switched = false;  // the Options screen switched game.physics: the level goes on under the new rules
    // LOAD GAME: the game of a save slot, to be played on instead of this one (the menu keeps it until it opens
    // again), and whether that game was taken back before it was kept.
    const game_snapshot* loaded = nullptr;
    bool loaded_taken_back = false;
};

struct game_hooks {
    // The pause menu over the game's picture, opened by the menu key (Esc, START). It puts the picture back
    // and leaves no key behind. Null: the menu key does nothing, as in a scripted run.
    pause_result (*pause_menu)() = nullptr;
    // A level was finished: its time and the game's, for the best times and the note shown over the picture.
    // Null: nothing is kept or shown, as in a scripted run or a replay.
    void (*level_finished)(const finished_level& finished) = nullptr;
    // The game came to a new level by play: its first step has drawn it, and the game may be kept as it stands
    // (the autosave). Not called for the level the session began on, nor when a level begins again after a
    // death. Null: nothing is kept.
    void (*level_begun)() = nullptr;
};

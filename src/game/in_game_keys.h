// in_game_keys.h -- the DOS game's keys during play: pause, quit, save, restore, give up, freeze, sound
#pragma once

// What the step's key decided, before the step.
enum class keys_outcome {
    go_on,         // the step follows
    end_session,   // Q answered yes, or the pause menu's QUIT TO MENU or QUIT GAME
    skip_step,     // R: the step is refused, whatever the answer
    switch_rules,  // the pause menu's Options switched the physics: the level goes on under the rules chosen
    game_loaded,   // the pause menu's LOAD GAME put a save slot's game in place of the step
};

// The key of the step (game.keys) acts: pause menu, quit, save, restore, give up, freeze, sound.
keys_outcome in_game_keys();
// The S and R question box; true when answered Y (at once in a scripted run).
bool confirm_box(const char* title);
// The saved game beside the volume, or in the user's data folder when the volume's folder cannot be written
// (QUILn.SV1: level and shots, QUILn.SV2: score), written and read back. save_game is false, after printing
// why, when the old save stays as it was.
bool save_game();
void restore_game();

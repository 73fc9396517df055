// autosave.h -- the start of each level a game in the window comes to, kept in the volume's autosave slot
#pragma once

// The game hook for a level's start (game_hooks::level_begun): with the save slots on, the game as it stands is
// written to the autosave slot, so a game that was closed can go on from the level it was in.
void keep_level_start();

// level_finish.h -- what the front end does when a level of a game in the window is finished: the level's best
// time kept, and its time and the game's shown a moment over the picture
#pragma once

struct finished_level;

// The game hook for a finished level (game_hooks::level_finished).
void level_finished(const finished_level& finished);

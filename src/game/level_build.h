// level_build.h -- a level map turned into the lists of things and the level's static picture, and the level's start
#pragma once

struct level_things;
struct volume_image;

// Builds the lists of map `level` and draws its static picture into backdrop_page: at each start of a level
// (begin_level).
void build_level(level_things& things, const volume_image& volume, int level);
// Starts (or restarts) level game.progress.level: status line, map copy, lists, the player at the start. The play
// session calls it at every start of a level.
void begin_level();

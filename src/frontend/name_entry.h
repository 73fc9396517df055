// name_entry.h -- a new high score: its place in the table and the name the player types there
#pragma once

struct volume_image;

// After a game that the window outlived: 0 when the score earns no place, 1 after a name was entered and the
// table written.
int enter_high_score(const volume_image& volume, long score);

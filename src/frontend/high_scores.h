// high_scores.h -- the volume's high-score table (QUILn.HS): reading, writing, the table screen, name entry
#pragma once

struct volume_image;

void read_high_scores(const volume_image& volume);
void write_high_scores(const volume_image& volume);
void draw_high_scores(const volume_image& volume);
void show_high_scores(const volume_image& volume);
// At a game's end: 0 when the score earns no place, 1 after a name was entered and the table written.
int enter_high_score(const volume_image& volume, long score);

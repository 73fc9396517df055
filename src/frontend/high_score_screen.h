// high_score_screen.h -- the table screen of the volume's high scores, with its turning corner pictures
#pragma once

struct volume_image;

// Draws the table screen over a cleared screen.
void draw_high_scores(const volume_image& volume);
// The main menu's table screen: the table with its corner pictures turning until a key is pressed.
void show_high_scores(const volume_image& volume);
// Turns the corner pictures of the table screen until a key is waiting; the key stays in the queue.
void animate_high_scores(const volume_image& volume);

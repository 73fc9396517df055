// status_line.h -- row 0 of the screen during play: level, shots, the note field and the score
#pragma once

void draw_level_number();  // game.progress.level + 1, last digit in column 7
void draw_shots();         // "SHOTS  " and game.progress.shots, last digit in column 17
void draw_score();         // game.progress.score, last digit in column 39
void draw_card_note();     // "CARD!" in the note field
void wipe_note();          // five blanks over the note field

// high_scores.cpp -- the volume's high-score table
#include "frontend/high_scores.h"

// IN PROGRESS: bodies are being written; each does least until then.
void read_high_scores(const volume_image&) {}
void write_high_scores(const volume_image&) {}
void draw_high_scores(const volume_image&) {}
void show_high_scores(const volume_image&) {}
int enter_high_score(const volume_image&, long) { return 0; }

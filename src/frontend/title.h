// title.h -- the volume's title picture (QUILn.CF1) with its "VOL. n" label, and the opening of a volume
#pragma once

#include <cstddef>

struct volume_image;

// Shows the title picture in palette 0, through its dissolve or at once, with the volume's label in its own
// font. Returns 0, or -1 with the picture file's problem in error_text.
int show_title(const volume_image& volume, bool with_transition, char* error_text, std::size_t error_capacity);

// The whole opening of a volume: its high scores read, waiting keys dropped, the title until a key, and the
// special notice the first time the volume's folder is used (the QUILn.SPD marker beside the volume remembers
// it). Returns 0, or -1 as show_title.
int title_sequence(const volume_image& volume, char* error_text, std::size_t error_capacity);

// Takes every code waiting in the key queue, so that keys pressed before a screen was drawn do not answer it.
void drop_waiting_keys();

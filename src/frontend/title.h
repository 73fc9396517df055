// title.h -- the volume's title picture (QUILn.CF1) with its "VOL. n" label
#pragma once

#include <cstddef>

struct volume_image;

// Shows the title picture at once, in palette 0, with the volume's label in its own font. Returns 0, or -1
// with the picture file's problem in error_text.
int show_title(const volume_image& volume, char* error_text, std::size_t error_capacity);

// text_screens.h -- the story, instructions and ordering screens the DOS game's own routines draw
#pragma once

struct volume_image;

// Each runs the named screen of the volume: 0 when it ended, -1 after printing why it could not be shown.
// The routines are run by an interpreter of the DOS game's code that is not built yet: until it is, each says
// so on standard error and gives way at once.
int show_story(const volume_image& volume);
int show_instructions(const volume_image& volume);
int show_ordering_info(const volume_image& volume);

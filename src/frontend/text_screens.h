// text_screens.h -- the story, instructions and ordering screens the DOS game's own routines draw
#pragma once

struct volume_image;

// Each runs the DOS game's routine for the screen (ShowStory, ShowInstructions, ShowOrderingInfo) from the
// volume's executable: 0 when it ran to its end, -1 after printing why it could not be shown. The picture it
// drew stays on the screen; the caller redraws its own.
int show_story(const volume_image& volume);
int show_instructions(const volume_image& volume);
int show_ordering_info(const volume_image& volume);

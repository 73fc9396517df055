// scripted_run.h -- a game played by a key script, without a clock, ending in a summary line
#pragma once

struct volume_image;

// Plays the script from the start level and prints the summary line (and the smooth check's line).
void scripted_session(volume_image& volume, int start_level, int shots, const char* script);
// Reads one item: sets the emulated keyboard and stores the item's frame count in `pending`. Returns the
// position after the item, or null at the end of the script.
const char* read_script_item(const char* position, int& pending);

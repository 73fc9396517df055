// replay_playback.h -- a recorded game played again without a clock, and checked against how it ended
#pragma once

#include <cstddef>

struct volume_image;

// Plays the replay file at `path` on `volume` and prints the summary line it ends with, as the recorded game
// did. Returns 0 when it ended as recorded; -1 with the reason in error_text when the file is refused (not a
// replay, damaged, of a newer version, recorded with another volume) or the game no longer ends the same.
int replay_session(volume_image& volume, const char* path, char* error_text, std::size_t error_capacity);

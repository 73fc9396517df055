// replay_playback.h -- a recorded game played again without a clock, and checked against how it ended
#pragma once

#include <cstddef>

struct volume_image;

// Plays the replay file at `path` on `volume` and prints the summary line it ends with, as the recorded game
// did. Returns 0 when it ended as recorded; -1 with the reason in error_text when the file is refused (not a
// replay, damaged, of a newer version, recorded with another volume) or the game no longer ends the same.
int replay_session(volume_image& volume, const char* path, char* error_text, std::size_t error_capacity);
// The same in the window, at the pace it was played: Space pauses and goes on, '.' plays one step while paused,
// 1, 2 and 4 play at that many times the pace, Esc leaves. At its end the last picture stays until a key.
// Returns as replay_session does, and 0 when left before the end.
int replay_in_window(volume_image& volume, const char* path, char* error_text, std::size_t error_capacity);

// The volume's best-scoring game among the replays kept of it (the newest of equal ones) into `path`; false when
// none of them plays on this volume.
bool best_replay(const volume_image& volume, char* path, std::size_t capacity);
// The main menu's next demo of the volume into `path`: the replays that came with the volume, each demo the next
// of them, else its best-scoring kept game; false when none of them plays on this volume.
bool demo_replay(const volume_image& volume, char* path, std::size_t capacity);
// The replay as the main menu's demo: "DEMO" on the status line, any key or button ends it, nothing printed. The
// game and the settings are as they were afterwards, so that the next game owes nothing to the demo.
void play_demo(volume_image& volume, const char* path);

// replay_recording.h -- a game recorded as it is played: the keys of every step pass, then the file written whole
#pragma once

#include <cstddef>

#include "game/replay_file.h"

// Runs of equal passes kept in memory (40 bytes each): a run ends where the keys change, a few times a second of
// a person's play, so these last for hours. A longer game is not written rather than cut short.
constexpr std::size_t max_replay_runs = 1 << 16;

// The start of the game about to be played on `volume` from the level index `start_level` with `shots`: the
// volume's hash, the rules, the random numbers and what it carries over from the game before, the date and the
// program's version.
replay_header header_of_game(const volume_image& volume, int start_level, int shots);
// Starts recording the game about to be played, whose start `header` names.
void start_recording(const replay_header& header);
bool recording();
// The step pass, as it begins: the keys it plays with. The one step pass calls it.
void record_pass(const step_keys& keys);
// What the in-game key of the pass just recorded decided (the physics chosen, with menu_switched_rules), and what
// a restore in it loaded, so that the replay decides and loads the same without asking or reading the files.
void record_event(replay_event event, int physics = 0);
void record_restore(int level, int shots, long score);
// Ends the recording and writes it whole to `path`, with the summary line and the screen as the game ended.
// Returns 0, or -1 with the reason in error_text (the recording is dropped either way).
int finish_recording(const char* path, const char* summary, char* error_text, std::size_t error_capacity);
// Ends the recording without writing it.
void drop_recording();

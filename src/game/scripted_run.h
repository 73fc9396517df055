// scripted_run.h -- a game played by a key script, without a clock, ending in a summary line
#pragma once

#include <climits>
#include <cstddef>

#include "game/replay_file.h"
#include "game/step_pass.h"

struct volume_image;

// A scripted game under way: where its script (or the replay it plays) stands and what it has counted. A plain
// value: together with the game's snapshot it is everything a run needs to go on from where it was.
struct script_run {
    bool from_replay = false;        // the keys come from a replay's passes instead of a script's items
    replay_cursor replay;            // the replay's passes still to play
    replay_pass pass;                // the replay's pass being played
    const char* position = nullptr;  // the next item of the script
    int part_level = 0;              // the level the script's part being played belongs to
    int pending = 0;                 // frames still to play of the item read last
    int missed = 0;                  // steps whose picture smooth movement could not rebuild from its recording
    bool level_begun = false;        // the level being played has begun
    bool rules_begun = false;        // the rules in play have taken up that level
    bool over = false;               // the script, the volume or the game has ended
    pass_pace pace = pass_pace::unpaced;  // a replay in a window keeps the DOS timer's pace under the classic rules
};

// Plays the script from the start level and prints the summary line (and the smooth check's line). With a
// `record_path` the game is recorded there as a replay. Returns 0, or -1 with the reason in error_text when the
// replay could not be written.
int scripted_session(volume_image& volume, int start_level, int shots, const char* script,
                     const char* record_path = nullptr, char* error_text = nullptr, std::size_t error_capacity = 0);

// The same run in three parts, so that it can stop at a frame and go on: the session's start, the play up to
// `frames` frames of the game in all (or to the run's end), and the summary line with the session's finish.
void start_script_run(script_run& run, volume_image& volume, int start_level, int shots, const char* script);
// As start_script_run, for a replay checked by replay_decode: the game begins as the recorded one did (its
// level, shots, rules and random numbers) and each pass takes the keys the recorded pass had.
void start_replay_run(script_run& run, volume_image& volume, const replay_contents& replay);
void play_script(script_run& run, int frames = INT_MAX);
// One pass of the run: the level begun and the rules taken up where they must be, the next keys, the step pass.
// Its end is pass_end::finish once the run is over.
pass_result play_script_pass(script_run& run);
void finish_script_run(const script_run& run);

// Reads one item: the keys it holds into `keys` and its frame count into `pending`. Returns the position after
// the item, or null at the end of the script or of its part.
//
// A script may come in parts, one a level, split by '/': each level the game comes to after the first starts the
// next part, whatever was left of the one before, and a part that runs out before its level ends ends the run.
// So the scripts of single levels, each with frames to spare, joined with '/' play a whole game.
const char* read_script_item(const char* position, int& pending, step_keys& keys);
// The start of the part after the one `position` is in; null when it is the last.
const char* next_script_part(const char* position);

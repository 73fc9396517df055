// scripted_run.h -- a game played by a key script, without a clock, ending in a summary line
#pragma once

#include <climits>
#include <cstddef>

struct step_keys;
struct volume_image;

// A scripted game under way: where its script stands and what it has counted. A plain value: together with
// the game's snapshot it is everything a run needs to go on from where it was.
struct script_run {
    const char* position = nullptr;  // the next item of the script
    int pending = 0;                 // frames still to play of the item read last
    int frames = 0;
    int deaths = 0;
    int missed = 0;                  // steps whose picture smooth movement could not rebuild from its recording
    bool level_begun = false;        // the level being played has begun
    bool rules_begun = false;        // the rules in play have taken up that level
    bool over = false;               // the script, the volume or the game has ended
};

// Plays the script from the start level and prints the summary line (and the smooth check's line).
void scripted_session(volume_image& volume, int start_level, int shots, const char* script);

// The same run in three parts, so that it can stop at a frame and go on: the session's start, the play up to
// `frames` frames in all (or to the run's end), and the summary line with the session's finish.
void start_script_run(script_run& run, volume_image& volume, int start_level, int shots, const char* script);
void play_script(script_run& run, int frames = INT_MAX);
void finish_script_run(const script_run& run);
// The summary line: "frames N: level L, x X, y Y, shots S, score P, deaths D" and ", game over" when the volume
// was finished, with its newline.
void script_summary(const script_run& run, char* text, std::size_t capacity);

// Reads one item: the keys it holds into `keys` and its frame count into `pending`. Returns the position after
// the item, or null at the end of the script.
const char* read_script_item(const char* position, int& pending, step_keys& keys);

// launch_options.h -- what the command line asked for
#pragma once

#include <cstdio>

constexpr int max_overrides = 16;  // --set, --crt and --window texts kept, in command-line order

struct launch_options {
    const char* volume_path = "QUIL1.EXE";
    bool path_given = false;
    int level = 0;                       // --level N; 0 = start at the title as usual
    int shots = -1;                      // --shots N: a scripted game's shots at its start; -1 = a new game's
    const char* screenshot_path = nullptr;
    const char* script = nullptr;
    const char* record_path = nullptr;   // --record FILE: the scripted game recorded as a replay
    const char* replay_path = nullptr;   // --replay FILE: a recorded game played again
    const char* trace_path = nullptr;    // --trace-frames FILE: each present of the window's time and step
    const char* content_path = nullptr;  // --from-content DIR: volumes made from text sources for this run
    const char* volumes_folder = nullptr;  // where those volumes were written: the only place they are looked for
    bool window_asked = false;           // --window: with --replay, the replay plays in a window
    const char* screen = nullptr;
    int palette = -1;                    // --palette: the CGA palette forced on every picture, -1 = none
    bool bright = false;
    int preset = -1;                     // -1 = none given on the command line
    const char* config_path = nullptr;
    bool print_settings = false;
    const char* overrides[max_overrides] = {};
    int override_count = 0;
    bool help = false;                   // --help: print the options and stop
    bool version = false;                // --version: print the version and stop
};

extern const char* const usage_text;

// The --help text: the usage line, then a line for each option.
void print_help(std::FILE* stream);
// The --version text: "quil " and the version.
void print_version(std::FILE* stream);

// Reads the arguments. Returns 0, or an exit code after printing why (2: the usage message or a bad preset).
// --help and --version stop the reading where they stand: what follows them is not looked at.
int parse_launch_options(int argc, char** argv, launch_options& options);

// A headless run draws or plays without opening a window.
bool is_headless(const launch_options& options);

// startup_settings.h -- establishing the settings at start-up: preset, settings file, command-line preset, --set
#pragma once

#include <cstddef>

struct launch_options;

// The settings file a run reads and later rewrites: --config, else none for a headless run, else quil.ini
// beside the program. Empty when there is none.
void startup_ini_path(const launch_options& options, char* out, std::size_t capacity);

// Fills active_settings and the bindings in their order. Returns 0, or an exit code after printing why.
int establish_settings(const launch_options& options);

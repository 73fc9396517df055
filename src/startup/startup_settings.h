// startup_settings.h -- establishing the settings at start-up: preset, settings file, command-line preset, --set
#pragma once

#include <cstddef>

struct launch_options;

// The settings file a run reads and later rewrites: --config, else none for a headless run, else quil.ini
// beside the program, or the user's own settings file when that one cannot be written; `beside` is then the
// file beside the program, which is read while the user's file does not exist yet (else it is empty). `out` is
// empty when there is no settings file.
void startup_ini_path(const launch_options& options, char* out, std::size_t capacity, char* beside,
                      std::size_t beside_capacity);

// Fills active_settings and the bindings in their order. Returns 0, or an exit code after printing why.
int establish_settings(const launch_options& options);

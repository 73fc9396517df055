// ini_rewrite.h -- the settings file a run rewrites, and the rewrite of chosen keys in it, every other line kept
#pragma once

#include <cstddef>

constexpr std::size_t ini_path_capacity = 1024;

// The file that save_settings rewrites; empty means nothing is ever written. Set once at start-up. While it
// does not exist, a rewrite starts from the lines of `start_from` (the settings file it stands in for).
void set_ini_path(const char* path, const char* start_from = "");
const char* ini_path();

// Writes the current values of `keys` (as format_setting gives them) into the settings file, keeping every other
// line of it. Returns 0, or -1 after printing why.
int save_settings(const char* const* keys, int count);

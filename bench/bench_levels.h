// bench_levels.h -- the levels the benchmarks play, each written as level 1 of a kit volume
#pragma once

#include <string>

// Every kind of mover at once: creatures of the three kinds, elevators, platforms, boulders, drops and a turret,
// some 40 sprites, the player walking below them.
extern const char* const busy_level;
// A room to walk to and fro in, with nothing that makes a timed sound.
extern const char* const quiet_level;

// Writes a kit volume with `level` as its first level into the folder `name` under the temporary folder; the path
// of its executable, or "" when it could not be written.
std::string write_bench_volume(const char* name, const char* level);

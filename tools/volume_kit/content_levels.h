// content_levels.h -- a volume's levels written as character maps in one text file
#pragma once

#include <string>

#include "volume_kit/volume_kit.h"

// Reads a levels file into `volume`'s levels and terminal actions. The file holds up to twenty blocks, each a
// header line "level N terminal A" (N from 1 in order, A 0-255: what the level's terminal does) followed by
// twelve map rows in the legend of kit_level_text.h; levels the file does not hold keep what `volume` had (the
// kit's plain walled room), so a maker can try one room alone. Each map needs one start (@) and an exit (x).
// Lines starting with ';' are skipped everywhere, blank lines between blocks too (within a block a blank line is
// a row of empty cells). Returns 0, or -1 with every mistake, "path:line: reason" one a line, in `error`.
int read_content_levels(const std::string& path, kit_volume& volume, std::string& error);

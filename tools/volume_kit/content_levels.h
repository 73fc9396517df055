// content_levels.h -- a volume's twenty levels written as character maps in one text file
#pragma once

#include <string>

#include "volume_kit/volume_kit.h"

// Reads a levels file into `volume`'s levels and terminal actions. The file holds twenty blocks, each a
// header line "level N terminal A" (N 1-20 in order, A 0-255: what the level's terminal does) followed by
// twelve map rows in the legend of kit_level_text.h. Lines starting with ';' are skipped everywhere, blank
// lines between blocks too (within a block a blank line is a row of empty cells). Returns 0, or -1 with the
// file's line and the reason in `error`.
int read_content_levels(const std::string& path, kit_volume& volume, std::string& error);

// content_text_screens.h -- the story, instructions and ordering screens of a volume, read from their description
#pragma once

#include <string>

#include "volume_kit/kit_routines.h"

// Reads a screens file into the three routines the kit lays down. One command a line, words separated by
// blanks; blank lines and lines starting with ';' are skipped.
//   screen NAME               starts the routine NAME: story, instructions or ordering (each exactly once)
//   page                      clears the screen and selects font 1: a new page
//   clear                     clears the screen
//   palette 0 | palette 1     the four-colour mode with palette 0, or palette 1 bright (both clear the screen)
//   font 1 | font 2           the volume's font at data-segment offset 6 or 422
//   text C ROW COL |TEXT|     TEXT in colour C (0-3) from text cell (ROW 0-24, COL 0-39); it must end by
//                             column 40 and hold only what game text draws (see content_texts.h)
//   shape N ROW COL           picture N (0-129) at bank row ROW and byte column COL of the play area
//                             (screen row 8 + 2 ROW, pixel 4 COL); it must lie inside the play area
//   delay MS                  waits MS milliseconds (0-65535)
//   key                       waits for a key
//   notice                    shows the special notice
// Returns 0, or -1 with every mistake, "path:line: reason" one a line, in `error`; a screen that is missing is reported on the last line.
int read_content_text_screens(const std::string& path, kit_text_screens& screens, std::string& error);

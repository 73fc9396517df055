// content_pictures.h -- a volume's 16x16 pictures written as character art in one text file
#pragma once

#include <string>

#include "volume/dos_exe.h"
#include "volume_kit/kit_shapes.h"

// Reads a pictures file into `igs`, which must hold kit_shape_count shapes of kit_shape_length bytes. The file
// holds blocks of a line "picture N NAME" (N 0-129, each at most once; the name is free text, at least one word)
// followed by sixteen rows of sixteen pixels: '.' transparent, '0' to '3' an opaque colour. Lines starting with
// ';' and blank lines between blocks are skipped. Only the pictures the file holds are replaced; `defined`
// receives which they are. Returns 0, or -1 with every mistake, "path:line: reason" one a line, in `error`.
int read_content_pictures(const std::string& path, byte_buffer& igs, bool (&defined)[kit_shape_count],
                          std::string& error);

// content_font.h -- a volume's own letters and digits written as character art in one text file
#pragma once

#include <string>

#include "volume/dos_exe.h"

// Reads a font file into a glyph table of kit_glyph_table_length bytes (the data segment's fonts at offsets 6
// and 422, which share one table). The file holds blocks of a line "glyph FONT CODE NAME" (FONT 1 for the
// font at offset 6, 2 for the one at 422; CODE 128-255; the name is free text) followed by eight rows of eight
// pixels, '#' set and '.' clear, the top row first. Glyphs the file does not hold are blank; two glyphs that
// fall on the same place of the table are refused. Lines starting with ';' and blank lines between blocks are
// skipped. Returns 0, or -1 with every mistake, "path:line: reason" one a line, in `error`.
int read_content_font(const std::string& path, byte_buffer& glyphs, std::string& error);

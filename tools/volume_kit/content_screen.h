// content_screen.h -- the title and menu pictures, drawn from a small text language of boxes, lines, text and pictures
#pragma once

#include <string>

#include "volume/dos_exe.h"

// What a picture file may draw with besides plain shapes: the volume's glyph table (the fonts at data-segment
// offsets 6 and 422, as content_font.h reads them) and its 16x16 pictures (the IGS bytes).
struct content_screen_parts {
    const byte_buffer* glyphs = nullptr;
    const byte_buffer* igs = nullptr;
    int volume_number = 1;
};

// Draws a picture file into `bitmap`, a linear 320x200 bitmap (kit_bitmap_length bytes, cleared first to
// colour 0). One command a line; words are separated by blanks; lines starting with ';' and blank lines are
// skipped. Positions and sizes are pixels, colours 0-3; whatever falls outside the picture is dropped.
//   fill C                      the whole picture
//   box X Y W H C               a filled rectangle
//   frame X Y W H T C           the border of a rectangle, T pixels thick
//   line X1 Y1 X2 Y2 C          a straight line, both ends included
//   disc X Y R C                a filled circle of radius R around (X, Y)
//   dither X Y W H C1 C2        a rectangle of alternating C1 and C2 pixels, C1 at its top-left
//   text F X Y C S TEXT         TEXT as the game draws it (letters and digits in font F, 1 or 2, the rest in
//                               the built-in font), each pixel an S x S square, 8 S pixels a character
//   picture N X Y S [mirror]    picture N (0-129) of the volume, S times as large, transparent pixels left alone
//   tiles N X Y COLUMNS ROWS    picture N repeated in a grid from (X, Y), 16 pixels apart
//   art X Y S                   the rows that follow, up to a line "end": '.' transparent, '0'-'3' a colour
//   letter CH                   defines the label letter CH from the rows that follow up to "end" ('#' set, '.'
//                               clear, all rows as wide as the first)
//   label X Y C GAP TEXT        TEXT in the letters defined so far, each followed by GAP clear columns; a
//                               blank is 4 clear columns and its GAP
//   when N COMMAND              COMMAND only in volume N
// Returns 0, or -1 with every mistake, "path:line: reason" one a line, in `error`.
int draw_content_screen(const std::string& path, const content_screen_parts& parts, byte_buffer& bitmap,
                        std::string& error);

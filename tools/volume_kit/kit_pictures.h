// kit_pictures.h -- the title and menu pictures of a kit volume, drawn as linear 320x200 four-colour bitmaps
#pragma once

#include "volume/dos_exe.h"
#include "volume_kit/kit_pcx.h"

constexpr int kit_menu_items = 7;
constexpr int kit_menu_first_row = 77;   // item i is the band of 14 rows from 77 + 14 i
constexpr int kit_menu_item_rows = 14;

// The title's plain area: the engine writes the volume label ("VOL. n: ...") in text row 20 from column 9
// (pixel rows 160-167, x from 72), so everything from here to the inner frame stays colour 0.
constexpr int kit_label_top = 152, kit_label_bottom = 175;  // pixel rows, inclusive
constexpr int kit_label_left = 16, kit_label_right = 303;   // pixel columns, inclusive

// A linear bitmap of kit_bitmap_length bytes, all colour 0.
byte_buffer kit_blank_bitmap();

// Pixel (x, y) of a linear bitmap: leftmost pixel of a byte in bits 7-6. Drawing outside 320x200 does nothing.
void kit_bitmap_pixel(byte_buffer& bitmap, int x, int y, int colour);
int kit_bitmap_colour(const byte_buffer& bitmap, int x, int y);
// A filled rectangle of `width` x `height` pixels from (x, y).
void kit_bitmap_box(byte_buffer& bitmap, int x, int y, int width, int height, int colour);

// The title picture of volume `number`: a double frame, a big ringed disc holding `number` upright bars, and
// the plain label area.
byte_buffer kit_title_picture(int number);

// The main-menu picture: the frame, a heading box with `number` squares, and seven item bands, each a marker
// in colour 3 and a "label" of colour-2 letter blocks (the engine's highlight turns colour 2 into colour 3).
// Item i's label has kit_menu_label_letters(i) letter blocks of 8 pixels from x 92.
byte_buffer kit_menu_picture(int number);
int kit_menu_label_letters(int item);

// shapes.h -- 16x16 shapes with masks, the two level pages, and the draws that put shapes into them
#pragma once

#include <cstdint>

#include "picture/cga_screen.h"

// A shape: 64 (mask, data) byte pairs in the interlaced order of video memory -- the bank-0 rows 0, 2, ... 14
// first (8 bytes a row: four pairs), then the bank-1 rows 1, 3, ... 15. A transparent pixel has mask 3, data 0.
constexpr int shape_size = 128;
constexpr int shape_bank_half = 64;

constexpr int page_modelled_bytes = 16000;  // what the DOS game's data segment held of each page
constexpr int page_bank_rows = 96;          // 192 pixel rows below the status line
constexpr int play_area_row = 8;            // screen rows 0-7 hold the status line
constexpr int play_area_offset = play_area_row / 2 * cga_row_bytes;  // 320: page index 0 on screen
constexpr int last_page_index = 7628;       // the last index at which all 8 bank rows of a shape stay in the bank

extern std::uint8_t frame_page[cga_bytes];     // what a classic step shows, rebuilt every step
extern std::uint8_t backdrop_page[cga_bytes];  // the level's tiles that stay

// Bytes read around a sprite by the last probing draw; the classic rules decide collisions from them.
constexpr int probe_count = 16;
extern std::uint8_t collision_probes[probe_count];

// A masked draw's tag names the thing it draws, the same from step to step, so that smooth movement can follow
// it; the game's tags are in game/draw_tags.h. Things that never move are drawn with no tag.
constexpr int no_draw_tag = 0;

// Data-segment offsets of the pages in the DOS game: reads outside the frame page land in the backdrop or
// in memory that reads 0.
constexpr int backdrop_segment_offset = 18819;
constexpr int frame_segment_offset = 35366;
std::uint8_t segment_byte(long offset);

// Draws at bank row a, byte column b of a page (index a * 80 + b). Refused positions draw nothing.
void draw_masked(const std::uint8_t* shape, int a, int b, int tag);  // frame_page, sprites
void draw_opaque(const std::uint8_t* shape, int a, int b);    // frame_page, tiles for this step
void draw_backdrop(const std::uint8_t* shape, int a, int b);  // backdrop_page, tiles that stay
void draw_on_screen(const std::uint8_t* shape, int a, int b); // straight into the play area of cga_screen

// The probing draws: read the bytes around the position into collision_probes, then draw as draw_masked.
void draw_probe_below(const std::uint8_t* shape, int a, int b, int tag);
void draw_probe_below_sides(const std::uint8_t* shape, int a, int b, int tag);
void draw_probe_far(const std::uint8_t* shape, int a, int b, int tag);
void draw_probe_above_sides(const std::uint8_t* shape, int a, int b, int tag);
void draw_probe_inner_sides(const std::uint8_t* shape, int a, int b, int tag);
void draw_probe_below_edges(const std::uint8_t* shape, int a, int b, int tag);
void draw_probe_sides(const std::uint8_t* shape, int a, int b, int tag);
void draw_probe_eight(const std::uint8_t* shape, int a, int b, int tag);

// The modern rules' draw: masked, pixel by pixel, at any pixel of an image in the cga_screen layout.
void draw_at_pixel(std::uint8_t* image, const std::uint8_t* shape, int x, int y);

// The colour of a shape's data bits at one of its pixels (row and column 0-15); the mask is not looked at.
inline int shape_data_pixel(const std::uint8_t* shape, int row, int column) {
    const std::uint8_t data = shape[(row & 1) * shape_bank_half + (row >> 1) * 8 + (column >> 2) * 2 + 1];
    return (data >> ((3 - (column & 3)) * 2)) & 3;
}
// The colour of pixel (x, y) of an image in the cga_screen layout (a page: y counts from the play area's top).
inline int image_pixel(const std::uint8_t* image, int x, int y) {
    return (image[cga_row_offset(y) + (x >> 2)] >> ((3 - (x & 3)) * 2)) & 3;
}

// A classic step's frame: frame_page from backdrop_page at the start, into the play area at the end.
void begin_frame();
void end_frame();

// kit_pictures.cpp -- simple geometric title and menu pictures, different for each volume
#include "volume_kit/kit_pictures.h"

namespace {

constexpr int width = 320;
constexpr int height = 200;
constexpr int line_bytes = 80;

// Outer frame 4 pixels thick at the edges, inner frame 2 pixels thick 8 pixels in.
void draw_frame(byte_buffer& bitmap, int outer, int inner) {
    kit_bitmap_box(bitmap, 0, 0, width, 4, outer);
    kit_bitmap_box(bitmap, 0, height - 4, width, 4, outer);
    kit_bitmap_box(bitmap, 0, 0, 4, height, outer);
    kit_bitmap_box(bitmap, width - 4, 0, 4, height, outer);
    kit_bitmap_box(bitmap, 8, 8, width - 16, 2, inner);
    kit_bitmap_box(bitmap, 8, height - 10, width - 16, 2, inner);
    kit_bitmap_box(bitmap, 8, 8, 2, height - 16, inner);
    kit_bitmap_box(bitmap, width - 10, 8, 2, height - 16, inner);
}

// Letter blocks per item: item 1's label reaches past x 213, where the menu's item-3 patch takes pixels from.
constexpr int label_letters[kit_menu_items] = {12, 17, 9, 14, 15, 13, 6};

}  // namespace

byte_buffer kit_blank_bitmap() {
    return byte_buffer(kit_bitmap_length, 0);
}

void kit_bitmap_pixel(byte_buffer& bitmap, int x, int y, int colour) {
    if (x < 0 || x >= width || y < 0 || y >= height) return;
    int shift = (3 - (x & 3)) * 2;
    std::uint8_t& byte = bitmap[static_cast<std::size_t>(y * line_bytes + (x >> 2))];
    byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | (colour & 3) << shift);
}

int kit_bitmap_colour(const byte_buffer& bitmap, int x, int y) {
    return bitmap[static_cast<std::size_t>(y * line_bytes + (x >> 2))] >> ((3 - (x & 3)) * 2) & 3;
}

void kit_bitmap_box(byte_buffer& bitmap, int x, int y, int box_width, int box_height, int colour) {
    for (int row = y; row < y + box_height; ++row)
        for (int column = x; column < x + box_width; ++column) kit_bitmap_pixel(bitmap, column, row, colour);
}

byte_buffer kit_title_picture(int number) {
    byte_buffer bitmap = kit_blank_bitmap();
    draw_frame(bitmap, 3, 1);
    // A disc of colour 2 in a ring of colour 3, centred over the label area.
    constexpr int cx = 160, cy = 78, disc = 56, ring = 61;
    for (int y = cy - ring; y <= cy + ring; ++y)
        for (int x = cx - ring; x <= cx + ring; ++x) {
            int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d <= disc * disc)
                kit_bitmap_pixel(bitmap, x, y, 2);
            else if (d <= ring * ring)
                kit_bitmap_pixel(bitmap, x, y, 3);
        }
    // The volume number as upright bars of colour 1, 8 pixels wide with 8-pixel gaps, centred in the disc.
    int bars = number < 1 ? 1 : number > 6 ? 6 : number;
    int left = cx - (bars * 16 - 8) / 2;
    for (int i = 0; i < bars; ++i) kit_bitmap_box(bitmap, left + 16 * i, cy - 28, 8, 56, 1);
    // Small diamonds of colour 1 along the bottom, under the label area.
    for (int x = 24; x <= 296; x += 16)
        for (int r = 0; r < 4; ++r) kit_bitmap_box(bitmap, x - r, 180 + r, 2 * r + 1, 1, 1);
    for (int x = 24; x <= 296; x += 16)
        for (int r = 0; r < 3; ++r) kit_bitmap_box(bitmap, x - r, 186 - r, 2 * r + 1, 1, 1);
    return bitmap;
}

int kit_menu_label_letters(int item) {
    return label_letters[item];
}

byte_buffer kit_menu_picture(int number) {
    byte_buffer bitmap = kit_blank_bitmap();
    draw_frame(bitmap, 1, 3);
    // Heading box: a colour-1 border, a colour-2 heading bar, and the volume number as colour-3 squares.
    kit_bitmap_box(bitmap, 40, 16, 240, 48, 1);
    kit_bitmap_box(bitmap, 42, 18, 236, 44, 0);
    kit_bitmap_box(bitmap, 64, 24, 192, 10, 2);
    int squares = number < 1 ? 1 : number > 9 ? 9 : number;
    int left = 160 - (squares * 16 - 6) / 2;
    for (int i = 0; i < squares; ++i) kit_bitmap_box(bitmap, left + 16 * i, 42, 10, 10, 3);
    // The items: rows 3-10 of each band hold a marker and the label's letter blocks; every fifth block is a
    // gap between words.
    for (int item = 0; item < kit_menu_items; ++item) {
        int top = kit_menu_first_row + kit_menu_item_rows * item + 3;
        kit_bitmap_box(bitmap, 72, top + 1, 8, 6, 3);
        for (int letter = 0; letter < label_letters[item]; ++letter) {
            if (letter % 5 == 4) continue;
            int x = 92 + 8 * letter;
            kit_bitmap_box(bitmap, x, top, 6, 8, 2);
            kit_bitmap_box(bitmap, x + 2, top + 2 + (letter + item) % 3, 2, 2, 0);  // a hole, so letters differ
        }
    }
    return bitmap;
}

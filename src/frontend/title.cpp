// title.cpp -- the title picture of a volume and the volume label the DOS game draws over it
#include "frontend/title.h"

#include "picture/cga_screen.h"
#include "picture/linear_bitmap.h"
#include "picture/text.h"
#include "volume/pcx.h"
#include "volume/volume_image.h"

namespace {

constexpr int label_row = 20;     // text cell row of the "VOL. n" label
constexpr int label_column = 9;
constexpr std::uint8_t label_colour = 1;

}  // namespace

int show_title(const volume_image& volume, char* error_text, std::size_t error_capacity) {
    static linear_bitmap picture;
    char path[volume_path_capacity];
    volume_file_path(volume, "CF1", path, sizeof path);
    if (read_pcx(path, picture, error_text, error_capacity) < 0) return -1;
    select_palette(0, 0);
    show_linear_bitmap(picture);
    select_volume_font(volume, volume_font_offset);
    if (const char* label = find_text_prefix(volume, "VOL. ")) draw_game_text(label_colour, label, label_row, label_column);
    return 0;
}

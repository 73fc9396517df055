// menu_box.cpp -- the framed list with a centred title and a marker, shared by the pause menu and the volume menu
#include "frontend/menu_box.h"

#include <cstring>

#include "host/pump.h"
#include "picture/text.h"

namespace {

constexpr int box_rows = 19;           // the box is centred in the 19 text rows below the status row
constexpr std::uint8_t frame_colour = 1;
constexpr std::uint8_t bright_colour = 15;  // the title and the selected item
constexpr std::uint8_t item_colour = 2;
constexpr int max_width = text_columns;

}  // namespace

void draw_menu_box(const char* title, const char* const* items, int count, int selected, int width) {
    if (width < 2) width = 2;
    if (width > max_width) width = max_width;
    const int top = (box_rows - count) / 2;
    const int left = (text_columns - width) / 2;

    // A frame of asterisks: full lines at the top and bottom, the sides between them.
    char line[max_width + 1];
    const int last = count + 4;
    for (int i = 0; i <= last; ++i) {
        std::memset(line, i == 0 || i == last ? '*' : ' ', static_cast<std::size_t>(width));
        line[0] = '*';
        line[width - 1] = '*';
        line[width] = '\0';
        draw_game_text(frame_colour, line, top + i + 1, left);
    }
    draw_game_text(bright_colour, title, top + 2, left + (width - static_cast<int>(std::strlen(title))) / 2);
    for (int i = 0; i < count; ++i) {
        draw_plain_text(bright_colour, i == selected ? ">" : " ", top + i + 4, left + 2);
        draw_game_text(i == selected ? bright_colour : item_colour, items[i], top + i + 4, left + 4);
    }
    request_redraw();
}

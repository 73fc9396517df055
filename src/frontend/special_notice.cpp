// special_notice.cpp -- the special notice: nine strings of the data segment in their places, then a key
#include "frontend/special_notice.h"

#include <cstdint>

#include "host/clock.h"
#include "host/pump.h"
#include "input/key_waits.h"
#include "picture/cga_screen.h"
#include "picture/text.h"
#include "volume/volume_image.h"

namespace {

struct notice_line {
    std::uint8_t colour;
    int row, column;
};

// The heading and the seven lines after it, in the volume's second font.
constexpr notice_line notice_lines[] = {
    {1, 0, 9}, {3, 3, 0}, {3, 5, 0}, {3, 7, 0}, {3, 9, 0}, {3, 11, 0}, {3, 13, 0}, {1, 17, 0},
};
// The ninth string asks for a key, in the first font.
constexpr notice_line key_line = {2, 24, 7};
constexpr int key_poll_ms = 5;

}  // namespace

void show_special_notice(const volume_image& volume) {
    clear_screen();
    select_volume_font(volume, second_volume_font_offset);
    const char* text = find_text(volume, "*** SPECIAL NOTICE ***");
    if (!text) return;
    for (const notice_line& line : notice_lines) {
        if (!text) return;
        draw_game_text(line.colour, text, line.row, line.column);
        request_redraw();
        if (key_ready()) return;
        text = next_text(volume, text);
    }
    select_volume_font(volume, volume_font_offset);
    if (text) draw_game_text(key_line.colour, text, key_line.row, key_line.column);
    request_redraw();
    while (!key_ready_or_shot()) wait_ms(key_poll_ms);
}

// high_score_screen.cpp -- the high-score table drawn on the screen, with its turning corner pictures
#include "frontend/high_score_screen.h"

#include "frontend/high_scores.h"
#include "host/clock.h"
#include "host/pump.h"
#include "input/key_waits.h"
#include "picture/cga_screen.h"
#include "picture/shapes.h"
#include "picture/text.h"
#include "volume/volume_image.h"

namespace {

constexpr int rank_column = 4;      // where the rank's last digit goes
constexpr int score_column = 7;     // with width 8: the score's last digit in column 13
constexpr int continue_row = 24;

// The corner pictures: four frames each, at the top left and the top right of the play area.
constexpr int left_corner_picture = 27;
constexpr int right_corner_picture = 33;
constexpr int corner_frames = 4;
constexpr int corner_bank_row = 4;
constexpr int left_corner_column = 1;
constexpr int right_corner_column = 76;
constexpr int corner_frame_ms = 70;

void draw_continue_line() { draw_game_text(2, "PRESS ANY KEY TO CONTINUE.", continue_row, 7); }

const std::uint8_t* companion_shape(const volume_image& volume, int n) { return volume.companion + shape_size * n; }

}  // namespace

void draw_high_scores(const volume_image& volume) {
    select_volume_font(volume, second_volume_font_offset);
    select_palette(0, 0);
    draw_game_text(2, "*** HIGH SCORES ***", 1, 10);
    select_volume_font(volume, volume_font_offset);
    for (int i = 0; i < high_score_count; ++i) {
        const high_score_entry& entry = high_scores.entries[i];
        const int row = high_score_first_row + 2 * i;
        draw_number(2, 2, i + 1, row, rank_column);
        draw_game_text(2, ".", row, rank_column + 1);
        draw_number(1, 8, static_cast<long>(entry.score), row, score_column);
        draw_game_text(3, entry.name, row, high_score_name_column);
    }
    draw_continue_line();
    request_redraw();
}

void animate_high_scores(const volume_image& volume) {
    // A key is looked for before the first turn and after each whole turn of four frames.
    while (!key_ready_or_shot()) {
        for (int f = 0; f < corner_frames; ++f) {
            draw_on_screen(companion_shape(volume, left_corner_picture + f), corner_bank_row, left_corner_column);
            draw_on_screen(companion_shape(volume, right_corner_picture + f), corner_bank_row, right_corner_column);
            request_redraw();
            wait_ms(corner_frame_ms);
        }
    }
}

void show_high_scores(const volume_image& volume) {
    draw_high_scores(volume);
    draw_continue_line();  // the DOS game drew it twice
    animate_high_scores(volume);
    wait_key();
}

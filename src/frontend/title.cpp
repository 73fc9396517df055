// title.cpp -- the title picture of a volume, the volume label the DOS game draws over it, and the opening
#include "frontend/title.h"

#include <cstdio>

#include "files/regular_file.h"
#include "frontend/high_scores.h"
#include "frontend/special_notice.h"
#include "frontend/transitions.h"
#include "host/pump.h"
#include "input/key_waits.h"
#include "picture/cga_screen.h"
#include "picture/linear_bitmap.h"
#include "picture/text.h"
#include "settings/player_files.h"
#include "volume/pcx.h"
#include "volume/volume_image.h"

namespace {

constexpr int label_row = 20;     // text cell row of the "VOL. n" label
constexpr int label_column = 9;
constexpr std::uint8_t label_colour = 1;

constexpr int title_step = 16;    // the dissolve's tiles are 16 pixels square
constexpr int title_kind = 9;     // the dissolve
// The delay the program starts with, which the DOS game's one title always had: a main menu's routines may set
// another, which a second volume's title would otherwise dissolve at.
constexpr int title_delay = 0;

// True when the special notice was shown before from this folder: its marker file exists. Otherwise the marker
// is made (empty) now; the notice is shown even when it cannot be made.
// The marker lives in the user's data folder when the volume's folder cannot be written.
bool notice_already_shown(const volume_image& volume) {
    char path[player_path_capacity];
    player_file_path(volume.folder, volume.base_name, "SPD", for_reading, path, sizeof path);
    if (!path[0]) return false;
    if (file_opens(path)) return true;
    player_file_path(volume.folder, volume.base_name, "SPD", for_writing, path, sizeof path);
    if (std::FILE* marker = path[0] ? std::fopen(path, "wb") : nullptr) std::fclose(marker);
    return false;
}

}  // namespace

void drop_waiting_keys() {
    while (key_ready() && !quit_requested()) wait_key();
}

int show_title(const volume_image& volume, bool with_transition, char* error_text, std::size_t error_capacity) {
    static linear_bitmap picture;
    char path[volume_path_capacity];
    volume_file_path(volume, "CF1", path, sizeof path);
    if (read_pcx(path, picture, error_text, error_capacity) < 0) return -1;
    select_palette(0, 0);
    if (with_transition) {
        set_transition_step(title_step);
        set_transition_kind(title_kind);
        set_transition_delay(title_delay);
        run_transition(picture, 0);
    } else {
        show_linear_bitmap(picture);
    }
    select_volume_font(volume, volume_font_offset);
    if (const char* label = find_text_prefix(volume, "VOL. ")) draw_game_text(label_colour, label, label_row, label_column);
    request_redraw();
    return 0;
}

int title_sequence(const volume_image& volume, char* error_text, std::size_t error_capacity) {
    read_high_scores(volume);
    drop_waiting_keys();
    if (show_title(volume, true, error_text, error_capacity) < 0) return -1;
    wait_key();
    clear_screen();
    if (!notice_already_shown(volume)) show_special_notice(volume);
    select_volume_font(volume, volume_font_offset);
    return 0;
}

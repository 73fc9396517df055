// main_menu.cpp -- the main menu: its picture with item 3 rebuilt, the random transition, the highlight, the keys
#include "frontend/main_menu.h"

#include <cstdint>
#include <cstring>

#include "frontend/controls_screen.h"
#include "frontend/high_score_screen.h"
#include "frontend/options_screen.h"
#include "frontend/text_screens.h"
#include "frontend/title.h"
#include "frontend/transitions.h"
#include "game/game_state.h"
#include "game/replay_playback.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "input/key_waits.h"
#include "input/keyboard_layout.h"
#include "picture/cga_screen.h"
#include "picture/linear_bitmap.h"
#include "picture/text.h"
#include "settings/player_files.h"
#include "settings/settings.h"
#include "sound/speaker.h"
#include "volume/pcx.h"
#include "volume/volume_image.h"

namespace {

constexpr int item_start = 0;
constexpr int item_instructions = 1;
constexpr int item_story = 2;
constexpr int item_options = 3;
constexpr int item_controls = 4;
constexpr int item_high_scores = 5;
constexpr int item_leave = 6;

constexpr int first_item_y = 77;   // item i's band: 14 rows from y = 77 + 14 i
constexpr int item_band_rows = 14;

constexpr int key_hidden_game = '>';

constexpr int menu_step = 8;
constexpr int menu_delay = 1;

// The hot keys of the seven items, in upper case; Esc also leaves.
constexpr char hot_keys[menu_item_count] = {'J', 'I', 'S', 'O', 'C', 'H', 'Q'};

// The transitions the menu appears with: a random row, then a random variant of that row (of its first two
// for the splits).
struct transition_choice {
    int kind;
    int variants[4];
};
constexpr transition_choice transition_choices[5] = {
    {6, {4, 8, 1, 2}}, {1, {1, 2, 0, 0}}, {3, {4, 8, 1, 2}}, {7, {6, 10, 5, 9}}, {0, {4, 8, 1, 2}},
};
constexpr int splits_row = 1;

// The picture as loaded, and as shown with item 3 rebuilt.
linear_bitmap menu_unpatched;
linear_bitmap menu_picture;

int pixel_of(const linear_bitmap& bitmap, int x, int y) {
    return (bitmap.bytes[y * linear_line_bytes + x / 4] >> ((3 - x % 4) * 2)) & 3;
}

void set_pixel(linear_bitmap& bitmap, int x, int y, int colour) {
    std::uint8_t& byte = bitmap.bytes[y * linear_line_bytes + x / 4];
    const int shift = (3 - x % 4) * 2;
    byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | (colour & 3) << shift);
}

// The DOS game's item 3 leads elsewhere; this program's is OPTIONS. Its band is rebuilt from pieces of the
// unpatched picture's other labels: blanked, then letters copied in from items 0 and 5 and one turned upside
// down from item 4, exactly so, whatever the picture holds.
void patch_item_three() {
    for (int y = 120; y <= 132; ++y)
        for (int x = 0; x < screen_width; ++x) set_pixel(menu_picture, x, y, 0);
    for (int r = 0; r <= 12; ++r) {
        const int y = 120 + r;
        for (int x = 92; x <= 103; ++x) set_pixel(menu_picture, x + 31, y, pixel_of(menu_unpatched, x, y));
        for (int x = 170; x <= 213; ++x) set_pixel(menu_picture, x - 23, y, pixel_of(menu_unpatched, x, 92 + r));
    }
    for (int r = 0; r <= 9; ++r)
        for (int x = 180; x <= 188; ++x) set_pixel(menu_picture, x - 44, 132 - r, pixel_of(menu_unpatched, x, 134 + r));
}

// Every pixel of colour 2 in the item's band becomes colour 3: a pixel pair 10 gains its low bit.
void highlight(int item) {
    const int top = first_item_y + item_band_rows * item;
    for (int y = top; y < top + item_band_rows; ++y) {
        std::uint8_t* row = cga_screen + cga_row_offset(y);
        for (int b = 0; b < cga_row_bytes; ++b) row[b] = static_cast<std::uint8_t>(row[b] | (row[b] & 0xAA) >> 1);
    }
    request_redraw();
}

// The menu appears through a random transition in the bright second palette; keys typed meanwhile are dropped.
void show_menu() {
    select_palette(1, 1);
    const int row = next_random() % 5;
    set_transition_kind(transition_choices[row].kind);
    const int pick = next_random() % (row == splits_row ? 2 : 4);
    run_transition(menu_picture, transition_choices[row].variants[pick]);
    drop_waiting_keys();
}

constexpr int demo_idle_ms = 20000;  // the menu left alone this long plays its demo

// One typed key while the menu waits for it, with the controllers' directions as arrows. With the demo loop on,
// a menu left alone plays a demo of the volume (one of the replays that came with it, or its best recorded game)
// until a key or button, then comes back through its
// transition.
int read_menu_key(volume_image& volume, bool& shown) {
    if (!active_settings.demo_loop) return wait_key(wait_route::menu);
    for (;;) {
        const int key = wait_key_within(demo_idle_ms, wait_route::menu);
        if (key != no_typed_key) return key;
        char path[player_path_capacity];
        if (!demo_replay(volume, path, sizeof path)) return wait_key(wait_route::menu);
        play_demo(volume, path);
        drop_waiting_keys();  // the key that ended the demo opens nothing
        shown = false;
        return no_typed_key;
    }
}

int hot_key_item(int key) {
    if (key == typed_esc) return item_leave;
    const int upper = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
    for (int i = 0; i < menu_item_count; ++i)
        if (hot_keys[i] == upper) return i;
    return -1;
}

void run_options(const volume_image& volume) {
    select_volume_font(volume, volume_font_offset);
    bool physics_changed = false;  // nothing plays yet: the next game starts under whatever was chosen
    options_screen(options_key_reader, physics_changed);
    show_linear_bitmap(menu_picture);
}

}  // namespace

int options_key_reader() {
    const int key = wait_key(wait_route::menu);
    if (key == typed_extended) return wait_key(wait_route::menu);
    if (key == typed_enter || key == typed_space) return dos_enter;
    if (key == typed_esc) return dos_esc;
    return 0;
}

int main_menu(volume_image& volume, char* error_text, std::size_t error_capacity) {
    char path[volume_path_capacity];
    volume_file_path(volume, "CF2", path, sizeof path);
    if (read_pcx(path, menu_picture, error_text, error_capacity) < 0) return -1;
    menu_unpatched = menu_picture;
    patch_item_three();
    set_transition_step(menu_step);
    set_transition_delay(menu_delay);
    apply_keyboard_layout(volume);

    int current = item_start;
    bool shown = false;
    for (;;) {
        if (quit_requested()) return 0;
        if (!shown) {
            show_menu();
            shown = true;
            if (quit_requested()) return 0;
        }
        highlight(current);
        const int key = read_menu_key(volume, shown);
        if (key == no_typed_key) continue;  // a demo played: the menu comes again
        int open = -1;
        if (key == typed_extended) {
            const int code = wait_key();
            if (code == dos_up || code == dos_down) {
                current = (current + (code == dos_up ? menu_item_count - 1 : 1)) % menu_item_count;
                show_linear_bitmap(menu_picture);
            }
        } else if (key == typed_enter || key == typed_space) {
            open = current;
        } else if (key == key_hidden_game) {
            if (caps_lock_on()) return hidden_game_shots;
        } else {
            open = hot_key_item(key);
        }
        if (open < 0) continue;

        current = open;
        if (quit_requested()) return 0;
        switch (open) {
        case item_start: return new_game_shots;
        case item_instructions: show_instructions(volume); break;
        case item_story: show_story(volume); break;
        case item_controls: controls_screen(volume); break;
        case item_high_scores: show_high_scores(volume); break;
        case item_options: run_options(volume); continue;  // back without a transition
        default:
            speaker_off();
            show_ordering_info(volume);
            return 0;
        }
        shown = false;  // the screen it opened covered the menu: it comes back through a transition
    }
}

// pause_menu.cpp -- the pause menu the menu key opens during play: continue, options, quit to menu, quit game
#include "frontend/menu_box.h"

#include <cstring>

#include "game/in_game_keys.h"
#include "game/play_session.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "sound/speaker.h"

std::uint8_t screen_backup[cga_bytes];

namespace {

constexpr int item_continue = 0;
constexpr int item_options = 1;
constexpr int item_quit_to_menu = 2;
constexpr int item_quit_game = 3;
constexpr int item_count = 4;
constexpr int box_width = 18;

const char* const items[item_count] = {"CONTINUE", "OPTIONS", "QUIT TO MENU", "QUIT GAME"};

void draw_pause_box(int selected) {
    draw_menu_box("PAUSED", items, item_count, selected, box_width);
}

// Runs the menu until an item or the menu key decides; the box is on the screen.
int choose() {
    int selected = item_continue;
    draw_pause_box(selected);
    for (;;) {
        // The next key pressed on the emulated keyboard; a closed window reads as Esc, which goes on playing
        // so that the session can end on the quit request.
        const int code = read_options_key();
        if (code == dos_esc || code == dos_menu_request) return 0;
        if (code == dos_up) {
            selected = (selected + item_count - 1) % item_count;
        } else if (code == dos_down) {
            selected = (selected + 1) % item_count;
        } else if (code == dos_enter) {
            if (selected == item_continue) return 0;
            if (selected == item_quit_to_menu) return 1;
            if (selected == item_quit_game) {
                request_quit();
                return 1;
            }
            bool physics_changed = false;
            const bool menu_key = options_screen(read_options_key, physics_changed);
            if (physics_changed) session.settings_changed = true;
            std::memcpy(cga_screen, screen_backup, sizeof screen_backup);
            // The menu key closes both at once; Esc or BACK comes back here.
            if (menu_key) return 0;
            selected = item_options;
        }
        draw_pause_box(selected);
    }
}

}  // namespace

int pause_menu() {
    std::memcpy(screen_backup, cga_screen, sizeof screen_backup);
    speaker_off();
    input_mode.menu_input = true;

    const int result = choose();

    std::memcpy(cga_screen, screen_backup, sizeof screen_backup);
    request_redraw();
    input_mode.menu_input = false;
    forget_taps();
    dos_keys.last_scan_code = 0;
    return result;
}

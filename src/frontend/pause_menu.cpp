// pause_menu.cpp -- the pause menu the menu key opens during play: continue, options, quit to menu, quit game
#include "frontend/pause_menu.h"

#include <cstring>

#include "frontend/menu_box.h"
#include "frontend/options_screen.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "input/key_waits.h"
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

// The next key pressed on the emulated keyboard; a closed window reads as Esc.
int read_menu_key() {
    const int code = wait_scan_code(fresh_make_code, wait_route::menu);
    return code != 0 ? code : dos_esc;
}

void draw_pause_box(int selected) {
    draw_menu_box("PAUSED", items, item_count, selected, box_width);
}

// Runs the menu until an item or the menu key decides; the box is on the screen.
pause_result choose() {
    pause_result result;
    int selected = item_continue;
    draw_pause_box(selected);
    for (;;) {
        // A closed window reads as Esc, which goes on playing so that the session can end on the quit request.
        const int code = read_menu_key();
        if (code == dos_esc || code == dos_menu_request) return result;
        if (code == dos_up) {
            selected = (selected + item_count - 1) % item_count;
        } else if (code == dos_down) {
            selected = (selected + 1) % item_count;
        } else if (code == dos_enter) {
            if (selected == item_continue) return result;
            if (selected == item_quit_to_menu || selected == item_quit_game) {
                if (selected == item_quit_game) request_quit();
                result.end_game = true;
                return result;
            }
            bool physics_changed = false;
            const bool menu_key = options_screen(read_menu_key, physics_changed);
            if (physics_changed) result.physics_switched = true;
            std::memcpy(cga_screen, screen_backup, sizeof screen_backup);
            // The menu key closes both at once; Esc or BACK comes back here.
            if (menu_key) return result;
            selected = item_options;
        }
        draw_pause_box(selected);
    }
}

}  // namespace

pause_result pause_menu() {
    std::memcpy(screen_backup, cga_screen, sizeof screen_backup);
    speaker_off();

    const pause_result result = choose();

    std::memcpy(cga_screen, screen_backup, sizeof screen_backup);
    request_redraw();
    // The keys that worked the menu are spent: none of them reaches the game as a tap or as its last key.
    forget_taps();
    forget_last_scan_code();
    return result;
}

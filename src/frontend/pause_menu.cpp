// pause_menu.cpp -- the pause menu the menu key opens during play: continue, options, quit to menu, quit game, and
// the save slots
#include "frontend/pause_menu.h"

#include <cstring>
#include <memory>

#include "frontend/menu_box.h"
#include "frontend/options_screen.h"
#include "frontend/slot_screen.h"
#include "game/game_snapshot.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "input/key_waits.h"
#include "settings/settings.h"
#include "sound/speaker.h"

std::uint8_t screen_backup[cga_bytes];

namespace {

constexpr int item_continue = 0;
constexpr int item_options = 1;
constexpr int item_quit_to_menu = 2;
constexpr int item_quit_game = 3;
constexpr int item_save_game = 4;  // the save slots' items follow the DOS game's four when they are on
constexpr int item_load_game = 5;
constexpr int dos_item_count = 4;
constexpr int slot_item_count = 6;
constexpr int box_width = 18;

const char* const items[slot_item_count] = {"CONTINUE", "OPTIONS", "QUIT TO MENU", "QUIT GAME", "SAVE GAME",
                                            "LOAD GAME"};

// The game a LOAD GAME read, kept until the game has taken it.
std::unique_ptr<game_snapshot> loaded_game;

int item_count() { return active_settings.save_slots ? slot_item_count : dos_item_count; }

// The next key pressed on the emulated keyboard; a closed window reads as Esc.
int read_menu_key() {
    const int code = wait_scan_code(fresh_make_code, wait_route::menu);
    return code != 0 ? code : dos_esc;
}

void draw_pause_box(int selected) {
    draw_menu_box("PAUSED", items, item_count(), selected, box_width);
}

// SAVE GAME or LOAD GAME: true when the menu closes after it.
bool run_slot_screen(int selected, pause_result& result) {
    if (!loaded_game) loaded_game = std::make_unique<game_snapshot>();
    const slot_screen_result slots =
        slot_screen(selected == item_save_game ? slot_screen_mode::save : slot_screen_mode::load, read_menu_key,
                    screen_backup, *loaded_game);
    std::memcpy(cga_screen, screen_backup, sizeof screen_backup);
    if (slots.loaded) {
        result.loaded = loaded_game.get();
        result.loaded_taken_back = slots.taken_back;
    }
    return slots.done || slots.menu_key;
}

// Runs the menu until an item or the menu key decides; the box is on the screen.
pause_result choose() {
    pause_result result;
    int selected = item_continue;
    const int count = item_count();
    draw_pause_box(selected);
    for (;;) {
        // A closed window reads as Esc, which goes on playing so that the session can end on the quit request.
        const int code = read_menu_key();
        if (code == dos_esc || code == dos_menu_request) return result;
        if (code == dos_up) {
            selected = (selected + count - 1) % count;
        } else if (code == dos_down) {
            selected = (selected + 1) % count;
        } else if (code == dos_enter) {
            if (selected == item_continue) return result;
            if (selected == item_quit_to_menu || selected == item_quit_game) {
                if (selected == item_quit_game) request_quit();
                result.end_game = true;
                return result;
            }
            if (selected == item_save_game || selected == item_load_game) {
                if (run_slot_screen(selected, result)) return result;
                draw_pause_box(selected);
                continue;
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

// endings.cpp -- the message screens of a level, the end of a volume, and a death
#include "game/endings.h"

#include <cstring>
#include <iterator>

#include "game/events.h"
#include "game/game_sounds.h"
#include "game/game_state.h"
#include "game/session.h"
#include "game/status_line.h"
#include "game/tile_codes.h"
#include "host/clock.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "input/key_waits.h"
#include "picture/cga_screen.h"
#include "picture/shapes.h"
#include "picture/text.h"
#include "sound/speaker.h"
#include "volume/volume_image.h"

namespace {

constexpr int key_wait_pause_ms = 200;  // so that the key that led here is not taken for the answer
constexpr int replay_reading_ms = 2500;  // a message screen of a replay shown in a window, for its reader

// Discovery text: the row and colour of each of its 19 non-blank lines; the string after them goes to the
// bottom row.
struct text_place {
    int row, colour;
};
constexpr int discovery_lines = 19;
constexpr text_place discovery_places[discovery_lines] = {
    {1, 1},  {2, 1},  {4, 2},  {5, 2},  {6, 2},  {8, 3},  {9, 3},  {10, 3}, {11, 3}, {12, 3},
    {14, 2}, {15, 2}, {16, 2}, {17, 2}, {18, 2}, {20, 3}, {21, 3}, {22, 3}, {23, 3},
};
constexpr int discovery_bottom_row = 24;

// Deactivation text: one string a row from row 2; colour 8 draws in colour 0 (the DOS game's blank rows).
constexpr int deactivated_first_row = 2;
constexpr std::uint8_t deactivated_colours[] = {1, 1, 1, 8, 3, 3, 3, 8, 1, 1, 1, 8, 3, 3, 3, 3, 8, 1, 8};
constexpr std::uint8_t last_volume_deactivated_colours[] = {1, 1, 1, 8, 3, 3, 3, 8, 2, 2, 2, 8,
                                                            3, 8, 8, 8, 8, 8, 8, 8, 8, 8, 1};

// Closing text: each line's colour, row and column.
struct closing_place {
    std::uint8_t colour;
    int row, column;
};
constexpr closing_place journey_places[] = {
    {3, 1, 7},  {1, 3, 0},  {1, 4, 0},  {1, 5, 0},   {1, 6, 0},   {2, 8, 6},
    {2, 9, 6},  {2, 10, 6}, {2, 11, 6}, {1, 13, 0},  {1, 14, 0},  {1, 15, 0},
    {1, 16, 0}, {1, 18, 0}, {3, 19, 0}, {1, 21, 0},  {1, 22, 0},  {2, 24, 0},
};
constexpr closing_place mission_places[] = {
    {3, 1, 9},   {3, 3, 0},   {3, 4, 0},   {1, 6, 8},   {2, 8, 0},   {2, 9, 0},   {1, 10, 6},
    {1, 11, 6},  {1, 12, 6},  {1, 13, 6},  {2, 15, 0},  {2, 16, 0},  {2, 17, 0},  {2, 18, 0},
    {1, 20, 12}, {1, 21, 12}, {3, 22, 3},  {3, 23, 5},  {2, 24, 0},
};

constexpr int last_volume = 4;  // its texts and layouts differ

bool blank_text(const char* text) {
    for (; *text; ++text)
        if (*text != ' ') return false;
    return true;
}

// Waits for a key to go down. Only a window brings keys: in a headless run nothing could ever press one, so
// there the screen gives way at once, as every other key wait of a headless run does. A replay in a window
// shows the screen a while and goes on, as the recorded player did.
void wait_for_make_code() {
    if (session.replayed) {
        if (has_window()) wait_ms(replay_reading_ms);
        return;
    }
    wait_scan_code(any_make_code);
}

// The key that brought a screen up is spent: the wait that closes the screen does not take it, and neither do
// the steps after it (a script's item goes on without it, as the DOS game's keyboard variable did).
void spend_last_key() {
    game.keys.scan_code = 0;
    forget_last_scan_code();
}

// The wait that closes each message screen.
void message_key_wait() {
    wait_ms(key_wait_pause_ms);
    spend_last_key();
    wait_for_make_code();
    spend_last_key();
}

// In volume 4 the message cell's picture is wiped from the backdrop once its message was read.
void wipe_last_message_cell() {
    const std::uint8_t* map = live_map();
    for (int cell = level_cells - 1; cell >= 0; --cell) {
        if (map[cell] != tile_message_cell) continue;
        draw_backdrop(game_picture(tile_empty), cell_y(cell), cell_x(cell));
        return;
    }
}

void draw_closing_text(const volume_image& volume) {
    bool last = volume.volume_number == last_volume;
    const closing_place* places = last ? mission_places : journey_places;
    int count = last ? int(std::size(mission_places)) : int(std::size(journey_places));
    const char* text = find_text_prefix(volume, last ? "A SUCCESSFUL MISSION" : "YOUR JOURNEY CONTINUES");
    for (int k = 0; k < count && text; ++k, text = next_text(volume, text)) {
        // The heading and the last line in the game's first font, the story in its second.
        bool first_font = k == 0 || k == count - 1;
        select_volume_font(volume, first_font ? volume_font_offset : second_volume_font_offset);
        draw_game_text(places[k].colour, text, places[k].row, places[k].column);
    }
    select_volume_font(volume, volume_font_offset);
}

}  // namespace

void discovery_screen() {
    const volume_image& volume = *game.volume;
    select_volume_font(volume, second_volume_font_offset);
    int row = discovery_places[0].row;
    int line = 0;
    for (const char* text = find_text_prefix(volume, " YOU HAVE DISCOVERED"); text; text = next_text(volume, text)) {
        // A blank string wipes the row above the next line.
        if (blank_text(text)) {
            draw_game_text(0, text, row - 1, 0);
            continue;
        }
        draw_game_text(static_cast<std::uint8_t>(discovery_places[line].colour), text, row, 0);
        if (++line == discovery_lines) {
            if (const char* bottom = next_text(volume, text)) draw_game_text(1, bottom, discovery_bottom_row, 0);
            break;
        }
        row = discovery_places[line].row;
    }
    message_key_wait();
    select_volume_font(volume, volume_font_offset);
    if (volume.volume_number == last_volume) wipe_last_message_cell();
}

void deactivated_screen() {
    const volume_image& volume = *game.volume;
    draw_game_text(8, "                                        ", 1, 0);
    bool last = volume.volume_number == last_volume;
    const std::uint8_t* colours = last ? last_volume_deactivated_colours : deactivated_colours;
    int rows = last ? int(std::size(last_volume_deactivated_colours)) : int(std::size(deactivated_colours));
    const char* text = find_text_prefix(volume, " YOU HAVE DEACTIVATED");
    for (int k = 0; k < rows && text; ++k, text = next_text(volume, text))
        draw_game_text(colours[k], text, deactivated_first_row + k, 0);
    message_key_wait();
}

void volume_end() {
    game.progress.volume_done = true;
    for (int i = 0; i < 16; ++i) {
        cga_palette_state.background_colour = i;
        request_redraw();
        tone_if_on(400 + 30 * i);
        wait_ms(10);
        speaker_off();
    }
    wait_ms(300);
    cga_palette_state.background_colour = 0;
    request_redraw();
    pickup_sound();

    draw_on_screen(game_picture(tile_empty), game.player.y - 4, game.player.x);
    draw_on_screen(game_picture(freed_player_picture), game.player.y, game.player.x);
    draw_game_text(1, "******************", 10, 11);
    draw_game_text(1, "*                *", 11, 11);
    draw_game_text(1, "*                *", 12, 11);
    draw_game_text(1, "******************", 13, 11);
    draw_game_text(2, "CONGRATULATIONS!", 11, 12);
    draw_game_text(2, " PRESS ANY KEY.", 12, 12);
    spend_last_key();
    wait_ms(key_wait_pause_ms);
    wait_for_make_code();

    clear_screen();
    draw_closing_text(*game.volume);
    wait_ms(key_wait_pause_ms);
    spend_last_key();
    wait_for_make_code();
    game.progress.volume_done = true;
}

void death_sequence() {
    for (int k = 0; k < 5; ++k) {
        int n = 250 - 10 * k;
        const std::uint8_t* remains = game_picture(explosion_picture_first + k);
        tone_if_on(n + 50);
        wait_ms(10);
        tone_if_on(n);
        wait_ms(10);
        tone_if_on(n - 50);
        wait_ms(10);
        tone_if_on(n);
        draw_on_screen(remains, game.player.death_y, game.player.death_x);
        wait_ms(10);
        tone_if_on(n + 50);
        wait_ms(10);
        tone_if_on(n);
        speaker_off();
        draw_on_screen(remains, game.player.death_y, game.player.death_x);
    }
    // No lives: the level begins again with the score and shots it began with.
    game.progress.restart_level = true;
    game.progress.score = game.progress.level_start_score;
    game.progress.shots = game.progress.level_start_shots;
    draw_shots();
    draw_game_text(0, "       ", 0, 33);
    draw_score();
    put_back_level_map();
}

// status_line.cpp -- the status line in row 0 while a game is played
#include "game/status_line.h"

#include "game/game_state.h"
#include "picture/text.h"

namespace {

// Draws fields of row 0 straight from the shared game state; nothing here tracks changes, so code
// that alters a value must call its draw function afterwards.
constexpr int status_row = 0;
constexpr std::uint8_t label_colour = 3;
constexpr std::uint8_t number_colour = 1;
constexpr std::uint8_t note_colour = 2;

}  // namespace

void draw_level_number() {
    // The level index counts from 0, so index 0 shows as 1.
    draw_number(number_colour, 2, game.progress.level + 1, status_row, 7);
}

void draw_shots() {
    draw_game_text(label_colour, "SHOTS  ", status_row, 10);
    draw_number(number_colour, 2, game.progress.shots, status_row, 17);
}

void draw_score() {
    draw_number(number_colour, 8, game.progress.score, status_row, 33);
}

void draw_card_note() {
    draw_game_text(note_colour, "CARD!", status_row, 20);
}

void wipe_note() {
    // As many blanks as "CARD!" has characters, from the same column; a longer note would leave
    // its tail behind.
    draw_game_text(note_colour, "     ", status_row, 20);
}

// screen_notes.h -- short texts of the engine shown over the game's picture (the run timer), never drawn into the
// screen's memory: the game's own drawing, its pixel tests, its pictures and its replays stay as they were
#pragma once

#include <cstdint>

#include "picture/text.h"

enum class note_slot { corner, centre };
constexpr int note_slots = 2;
constexpr int corner_row = text_rows - 1;  // the bottom row, over the floor's bricks
constexpr int centre_row = 12;             // the middle row, for the notes that tell what just happened
constexpr std::uint8_t note_colour = 3;

// Shows `text` at the cell (row, column) in the built-in font, each cell on black, until `until_seconds` on the
// clock the host presents by (0: until it is cleared or replaced).
void set_screen_note(note_slot slot, const char* text, int row, int column, std::uint8_t colour,
                     double until_seconds = 0);
// The centre's note: `text` centred on the middle row, until `until_seconds`.
void set_centre_note(const char* text, double until_seconds);
void clear_screen_notes();
void clear_screen_note(note_slot slot);

// The picture to show at `now_seconds`: `image` itself when no note is shown, else `out`, a copy of it with the
// notes over it.
const std::uint8_t* with_screen_notes(const std::uint8_t* image, std::uint8_t* out, double now_seconds);

// screen_notes.cpp -- the engine's notes, drawn over a copy of the picture as it is shown
#include "picture/screen_notes.h"

#include <cstdio>
#include <cstring>

#include "picture/cga_screen.h"

namespace {

// Each slot holds one note, and setting it again replaces text, place, colour and deadline
// together. with_screen_notes first retires the notes whose time is up, then draws the rest in
// slot order, so a later slot covers an earlier one where they overlap. Deadlines only take effect
// in that call.
struct screen_note {
    bool shown = false;
    char text[text_columns + 1] = {};
    int row = 0;
    int column = 0;
    std::uint8_t colour = 0;
    double until = 0;  // 0: until cleared
};
screen_note notes[note_slots];

}  // namespace

void set_screen_note(note_slot slot, const char* text, int row, int column, std::uint8_t colour,
                     double until_seconds) {
    screen_note& note = notes[static_cast<int>(slot)];
    note.shown = true;
    // Copies the text, so the caller's buffer may go afterwards; anything beyond text_columns
    // characters is cut off.
    std::snprintf(note.text, sizeof note.text, "%s", text);
    note.row = row;
    note.column = column;
    note.colour = colour;
    note.until = until_seconds;
}

void set_centre_note(const char* text, double until_seconds) {
    const int length = static_cast<int>(std::strlen(text));
    // An odd remainder leaves the spare cell on the right.
    const int column = length < text_columns ? (text_columns - length) / 2 : 0;
    set_screen_note(note_slot::centre, text, centre_row, column, note_colour, until_seconds);
}

void clear_screen_notes() {
    for (screen_note& note : notes) note.shown = false;
}

void clear_screen_note(note_slot slot) { notes[static_cast<int>(slot)].shown = false; }

const std::uint8_t* with_screen_notes(const std::uint8_t* image, std::uint8_t* out, double now_seconds) {
    bool any = false;
    for (screen_note& note : notes) {
        // A note until 5.0 is already gone at 5.0, and stays off even if a later call passes an
        // earlier time.
        if (note.shown && note.until > 0 && now_seconds >= note.until) note.shown = false;
        any = any || note.shown;
    }
    // Here `out` is left unwritten, so callers must use the returned pointer.
    if (!any) return image;
    std::memcpy(out, image, cga_bytes);
    for (const screen_note& note : notes) {
        if (!note.shown) continue;
        // The built-in font's codes are below 128; each cell is drawn whole, its unset pixels black.
        int column = note.column;
        // Characters left of column 0 are skipped but still advance the column.
        for (const char* c = note.text; *c && column < text_columns; ++c, ++column)
            if (column >= 0) draw_glyph_on(out, static_cast<std::uint8_t>(*c & 0x7F), note.colour, note.row, column);
    }
    return out;
}

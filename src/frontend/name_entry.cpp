// name_entry.cpp -- a new high score: its place in the table and the name the player types there
#include "frontend/name_entry.h"

#include "frontend/high_score_screen.h"
#include "frontend/high_scores.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "input/key_waits.h"
#include "picture/text.h"

namespace {


// The first place whose score is below `score`, or -1: a score equal to another goes below it.
int place_for(std::uint32_t score) {
    for (int i = 0; i < high_score_count; ++i)
        if (high_scores.entries[i].score < score) return i;
    return -1;
}

// Space, "!", ".", "?", digits and letters go into a name. A digit is refused as the first character: the file
// has nothing between the score and the name, so the DOS game read a name such as "1ST" back as part of the
// score and lost the table's order; refusing it keeps the file the DOS game shares and every name as typed.
bool takes(int code, int place) {
    if (code >= '0' && code <= '9') return place > 0;
    return code == ' ' || code == '!' || code == '.' || code == '?' || (code >= 'A' && code <= 'Z') ||
           (code >= 'a' && code <= 'z');
}

// The next code that is not zero (the second code of an extended key arrives as a character of its own).
int next_code() {
    int code = 0;
    while (code == 0) code = wait_key();
    return code;
}

// The player types the name of the entry at `place` into its row; returns the number of characters typed.
int type_name(high_score_entry& entry, int place) {
    const int row = high_score_first_row + 2 * place;
    int n = 0;
    for (;;) {
        if (n < typed_name_length) draw_game_char(1, '_', row, high_score_name_column + n);
        request_redraw();
        const int code = next_code();
        // Closing the window keeps what was typed; a run without a window has no one to type and ends here
        // rather than waiting for ever.
        if (quit_requested() || !has_window() || code == typed_enter) return n;
        if (code == typed_backspace) {
            if (n < typed_name_length) {
                draw_game_char(1, ' ', row, high_score_name_column + n);
                if (n > 0) --n;
            } else {
                n = typed_name_length - 1;
            }
        } else if (n < typed_name_length && takes(code, n)) {
            const char typed = static_cast<char>(code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code);
            entry.name[n] = typed;
            draw_game_char(1, typed, row, high_score_name_column + n);
            ++n;
        }
    }
}

}  // namespace

int enter_high_score(const volume_image& volume, long score) {
    stop_play_keys();  // keys now go to the key queue
    while (key_ready() && !quit_requested()) wait_key();

    const int place = place_for(static_cast<std::uint32_t>(score));
    if (place < 0) return 0;
    for (int i = high_score_count - 1; i > place; --i) high_scores.entries[i] = high_scores.entries[i - 1];
    high_score_entry& entry = high_scores.entries[place];
    entry = {};
    entry.score = static_cast<std::uint32_t>(score);

    draw_high_scores(volume);
    select_volume_font(volume, volume_font_offset);
    draw_game_text(1, "NEW HIGH SCORE!!", 0, 12);
    const int length = type_name(entry, place);
    entry.name[length] = 0;

    draw_high_scores(volume);
    animate_high_scores(volume);  // the key that ends it stays in the queue
    write_high_scores(volume);
    return 1;
}

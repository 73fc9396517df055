// slot_screen.cpp -- the save slots listed beside the chosen slot's picture and details
#include "frontend/slot_screen.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "frontend/save_slots.h"
#include "game/game_state.h"
#include "game/quick_keys.h"
#include "host/clock.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "picture/cga_screen.h"
#include "picture/screen_notes.h"
#include "picture/text.h"

namespace {

// Where things stand, in text rows and columns; the picture in pixels, framed by a ring of cells.
constexpr int title_row = 1;
// The ten slots take rows 4 to 13, one row each.
constexpr int first_slot_row = 4;
constexpr int marker_column = 1;
constexpr int name_column = 2;
// Nine columns are left before the frame at column 18, just enough for the longest status, OTHER
// VOL.
constexpr int status_column = 9;
constexpr int frame_top_row = 3, frame_bottom_row = 17;
constexpr int frame_left_column = 18, frame_right_column = 39;
// The first cell inside the frame, at 8 pixels a cell: column 19 gives 152, row 4 gives 32. The x
// must stay a multiple of 4, because draw_thumbnail copies whole bytes of four pixels.
constexpr int picture_x = 152, picture_y = 32;
constexpr int first_detail_row = 19;
constexpr int detail_column = 19;
// Also the row of the fourth detail line, the date (19 + 3); see the order of drawing in
// draw_screen.
constexpr int message_row = 22;
constexpr int help_row = 24;
constexpr int help_column = 1;

constexpr std::uint8_t dim = 1;
constexpr std::uint8_t plain = 2;
constexpr std::uint8_t bright = 15;

constexpr double note_seconds = 1.5;

// Changed only after a save succeeds. The save screen offers slots 1 to 9, so this never becomes
// the autosave.
int last_saved_slot = first_player_slot;  // where the save screen opens again while the program runs

// Each entry holds a 4000-byte picture and a 1200-byte message, over 50,000 bytes for ten slots,
// which is why slot_screen keeps the list on the heap.
struct slot_list {
    slot_summary summaries[slot_total];
    char messages[slot_total][slot_error_capacity];
};

void read_slots(slot_list& list) {
    // The results can be ignored because each summary's status tells what was found. The null
    // snapshot leaves the games undecoded, so a slot listed as ready may still fail to load.
    for (int slot = 0; slot < slot_total; ++slot)
        read_save_slot(*game.volume, slot, list.summaries[slot], nullptr, list.messages[slot],
                       sizeof list.messages[slot]);
}

// Only a ready slot is formatted into the caller's buffer; the others return fixed strings.
// Callers must use the returned pointer, not the buffer.
const char* status_text(const slot_summary& summary, char* text, std::size_t capacity) {
    switch (summary.status) {
    case slot_status::ready:
        // The level is an index from 0, so index 0 shows as LEVEL 1.
        std::snprintf(text, capacity, "LEVEL %d", summary.level + 1);
        return text;
    case slot_status::empty:
        return "EMPTY";
    case slot_status::damaged:
        return "DAMAGED";
    case slot_status::newer:
        return "NEWER";
    case slot_status::foreign:
        return "OTHER VOL";
    }
    return "";
}

// What the details say of a slot that holds no game to load.
const char* unready_text(slot_status status) {
    switch (status) {
    case slot_status::empty: return "EMPTY SLOT";
    case slot_status::damaged: return "DAMAGED: NOT LOADED";
    case slot_status::newer: return "FROM A NEWER QUIL";
    case slot_status::foreign: return "ANOTHER VOLUME'S";
    // draw_details asks only about slots that are not ready, so this case just completes the
    // switch.
    case slot_status::ready: break;
    }
    return "";
}

// The slot's small picture into the frame; black when there is none.
void draw_thumbnail(const slot_summary& summary) {
    // A refused slot may still have had its picture filled in, so the status decides, not the
    // bytes.
    const bool shown = summary.status == slot_status::ready;
    for (int y = 0; y < thumbnail_height; ++y) {
        // The offset is looked up for each row because CGA rows do not follow one another in
        // memory. The picture begins 152 / 4 = 38 bytes into the row.
        std::uint8_t* row = cga_screen + cga_row_offset(picture_y + y) + picture_x / 4;
        if (shown)
            std::memcpy(row, summary.thumbnail + y * thumbnail_row_bytes, thumbnail_row_bytes);
        else
            std::memset(row, 0, thumbnail_row_bytes);
    }
}

void draw_details(const slot_summary& summary) {
    // Zeroed, so lines that are not filled in, such as a date that cannot be converted, are drawn
    // as blanks.
    char line[4][24] = {};
    if (summary.status == slot_status::ready) {
        std::snprintf(line[0], sizeof line[0], "SCORE %10ld", summary.score);
        std::snprintf(line[1], sizeof line[1], "SHOTS %10d", summary.shots);
        std::snprintf(line[2], sizeof line[2], "RULES %10s", summary.modern ? "MODERN" : "CLASSIC");
        const std::time_t date = static_cast<std::time_t>(summary.date);
        std::tm local = {};
        if (localtime_r(&date, &local)) std::strftime(line[3], sizeof line[3], "%Y-%m-%d %H:%M", &local);
    } else {
        std::snprintf(line[0], sizeof line[0], "%s", unready_text(summary.status));
    }
    for (int i = 0; i < 4; ++i) {
        char padded[32];
        // Pads or cuts to exactly 20 characters, the width inside the frame above (columns 19 to
        // 38).
        std::snprintf(padded, sizeof padded, "%-20.20s", line[i]);
        draw_game_text(i == 3 ? dim : plain, padded, first_detail_row + i, detail_column);
    }
}

// Redraws the whole screen from the list and the selection, keeping nothing between calls. The
// order matters: the frame's side strings hold blanks that would wipe the picture, and the details
// would overwrite a message.
void draw_screen(slot_screen_mode mode, const slot_list& list, int selected, const char* message) {
    clear_screen();
    const char* title = mode == slot_screen_mode::save ? "SAVE GAME" : "LOAD GAME";
    draw_game_text(bright, title, title_row, (text_columns - static_cast<int>(std::strlen(title))) / 2);
    for (int slot = 0; slot < slot_total; ++slot) {
        char name[8], status[24];
        if (slot == autosave_slot)
            std::snprintf(name, sizeof name, "AUTO");
        else
            std::snprintf(name, sizeof name, "SLOT %d", slot);
        const int row = first_slot_row + slot;
        // The autosave is the game's own: it is loaded, never saved into.
        const bool offered = !(mode == slot_screen_mode::save && slot == autosave_slot);
        // The selection wins over the dimming.
        const std::uint8_t colour = slot == selected ? bright : offered ? plain : dim;
        draw_plain_text(bright, slot == selected ? ">" : " ", row, marker_column);
        draw_game_text(colour, name, row, name_column);
        draw_game_text(colour, status_text(list.summaries[slot], status, sizeof status), row, status_column);
    }
    static const char* const edge = "**********************";
    static const char* const side = "*                    *";
    for (int row = frame_top_row; row <= frame_bottom_row; ++row)
        draw_game_text(dim, row == frame_top_row || row == frame_bottom_row ? edge : side, row, frame_left_column);
    draw_thumbnail(list.summaries[selected]);
    draw_details(list.summaries[selected]);
    // Drawn after the details, since they share row 22. The load failure text takes columns 1 to
    // 26 and so runs into the detail area, where the date line is blank for a slot that is not
    // ready.
    if (message) draw_game_text(bright, message, message_row, help_column);
    draw_game_text(dim, mode == slot_screen_mode::save ? "ENTER SAVE   ESC BACK" : "ENTER LOAD   ESC BACK",
                   help_row, help_column);
    request_redraw();
}

// The slot the screen opens on: for loading, the newest game kept; for saving, the last slot saved into.
int first_selected(slot_screen_mode mode, const slot_list& list) {
    if (mode == slot_screen_mode::save) return last_saved_slot;
    int newest = first_player_slot;
    // Below any date from 1970 on, so even a date of 0 is picked. Equal dates keep the lower slot,
    // and with no ready slot the choice stays at slot 1.
    std::int64_t newest_date = -1;
    for (int slot = 0; slot < slot_total; ++slot)
        if (list.summaries[slot].status == slot_status::ready && list.summaries[slot].date > newest_date) {
            newest = slot;
            newest_date = list.summaries[slot].date;
        }
    return newest;
}

// The format must take exactly one int. The note's end is a clock time, so it can outlast the slot
// screen.
void note(const char* format, int slot) {
    char text[32];
    std::snprintf(text, sizeof text, format, slot);
    set_centre_note(text, seconds_clock() + note_seconds);
}

}  // namespace

// Loops over draw, key and action until the player leaves or a save or load succeeds; failures
// stay on the screen with a message. The caller should use `loaded` only when result.loaded is
// set, as a failed read is also given that object to fill.
slot_screen_result slot_screen(slot_screen_mode mode, int (*read_key)(), const std::uint8_t* under_menu,
                               game_snapshot& loaded) {
    slot_screen_result result;
    auto list = std::make_unique<slot_list>();
    read_slots(*list);
    // Saving leaves out the autosave, giving 9 choices from slot 1; loading gives all 10 from slot
    // 0.
    const int lowest = mode == slot_screen_mode::save ? first_player_slot : autosave_slot;
    const int choices = slot_total - lowest;
    int selected = first_selected(mode, *list);
    const char* message = nullptr;
    char error[slot_error_capacity];
    for (;;) {
        draw_screen(mode, *list, selected, message);
        // Already drawn, so a message stays until the next key. It points at string literals,
        // which outlive the pass that set it.
        message = nullptr;
        const int code = read_key();
        if (code == dos_esc || code == dos_menu_request) {
            // Both keys close the screen with done unset; this flag tells the caller which one it
            // was.
            result.menu_key = code == dos_menu_request;
            return result;
        }
        if (code == dos_up) {
            // Wraps within the choices. Adding choices - 1 instead of subtracting 1 keeps the left
            // side of % from going negative: when saving, slot 1 gives 1 + (0 + 9 - 1) % 9 = 9.
            selected = lowest + (selected - lowest + choices - 1) % choices;
        } else if (code == dos_down) {
            selected = lowest + (selected - lowest + 1) % choices;
        } else if (code == dos_enter && mode == slot_screen_mode::save) {
            auto game_now = std::make_unique<game_snapshot>();
            // The live screen holds the slot list by now, so the picture from under the menu is
            // passed along.
            take_paused_game(*game_now, under_menu);
            if (write_save_slot(*game.volume, selected, *game_now, game_was_taken_back(), error, sizeof error) < 0) {
                std::fprintf(stderr, "quil: %s\n", error);
                message = "COULD NOT SAVE";
                continue;
            }
            last_saved_slot = selected;
            note("SAVED IN SLOT %d", selected);
            result.done = true;
            return result;
        } else if (code == dos_enter) {
            slot_summary summary;
            // Enter on an empty slot does nothing; its details already say so.
            if (list->summaries[selected].status == slot_status::empty) continue;
            // Reads the file again, this time with the game, so what is loaded is the file as it
            // is now and not as it was when listed.
            if (read_save_slot(*game.volume, selected, summary, &loaded, error, sizeof error) < 0) {
                std::fprintf(stderr, "quil: %s\n", error);
                // The new status replaces the listed one, so the row and details agree with the
                // message on the next draw.
                list->summaries[selected] = summary;
                message = "THIS SLOT CANNOT BE LOADED";
                continue;
            }
            // The level's start the game kept by itself is what the DOS game's own save would give.
            result.taken_back = selected != autosave_slot || summary.taken_back;
            if (selected == autosave_slot)
                set_centre_note("LEVEL START LOADED", seconds_clock() + note_seconds);
            else
                note("SLOT %d LOADED", selected);
            // A save sets done alone, so loaded tells the caller that there is a game to take
            // over.
            result.done = result.loaded = true;
            return result;
        }
    }
}

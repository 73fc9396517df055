// options_screen.cpp -- the Options screen: five settings switched while the program runs, saved when it is left
#include "frontend/options_screen.h"

#include <cstdio>

#include "host/live_switches.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "picture/text.h"
#include "settings/ini_rewrite.h"
#include "settings/settings.h"

namespace {

constexpr int option_count = 10;  // the switchable rows; BACK follows them
constexpr int row_count = option_count + 1;
constexpr int back_row = option_count;
constexpr int volume_row = 8;
constexpr int volume_step = 10;

constexpr int frame_top = 4;
constexpr int frame_bottom = 19;
constexpr int frame_column = 5;
constexpr int title_row = 5;
constexpr int title_column = 16;
constexpr int first_item_row = 7;
constexpr int marker_column = 7;
constexpr int item_column = 9;

constexpr std::uint8_t frame_colour = 1;
constexpr std::uint8_t bright_colour = 15;
constexpr std::uint8_t item_colour = 2;

struct option_row {
    const char* label;
    const char* key;  // the settings-file key rewritten when the row was switched
};
const option_row options[option_count] = {
    {"PHYSICS", "game.physics"},
    {"SMOOTH MOVEMENT", "display.smooth"},
    {"CRT FILTER", "display.crt"},
    {"FULL SCREEN", "display.fullscreen"},
    {"QUICK TAPS FIX", "input.quick_taps"},
    {"SCALE", "display.scale"},
    {"ASPECT", "display.aspect"},
    {"MONITOR", "display.monitor"},
    {"VOLUME", "sound.volume"},
    {"SPEAKER FILTER", "sound.filter"},
};

const char* on_off(int value) { return value ? "ON" : "OFF"; }
const char* const monitor_texts[] = {"COLOUR", "GREEN", "AMBER", "WHITE"};
constexpr int monitor_count = 4;

void draw_options(int selected) {
    static const char* const frame_edge = "*****************************";
    static const char* const frame_side = "*                           *";
    for (int row = frame_top; row <= frame_bottom; ++row)
        draw_game_text(frame_colour, row == frame_top || row == frame_bottom ? frame_edge : frame_side, row,
                       frame_column);
    draw_game_text(bright_colour, "OPTIONS", title_row, title_column);

    const settings& s = active_settings;
    char volume[8];
    std::snprintf(volume, sizeof volume, "%d", s.volume);
    const int monitor = s.monitor >= 0 && s.monitor < monitor_count ? s.monitor : monitor_colour;
    const char* values[option_count] = {
        s.physics == physics_modern ? "MODERN" : "CLASSIC", on_off(s.smooth), on_off(s.crt),
        on_off(s.fullscreen), on_off(s.quick_taps), s.scale == scale_integer ? "INTEGER" : "FIT",
        s.aspect == aspect_4_3 ? "4:3" : "SQUARE", monitor_texts[monitor], volume, on_off(s.sound_filter),
    };
    for (int r = 0; r < row_count; ++r) {
        char text[40];
        if (r < option_count)
            std::snprintf(text, sizeof text, "%-15s%8s", options[r].label, values[r]);
        else
            std::snprintf(text, sizeof text, "BACK");
        draw_plain_text(bright_colour, r == selected ? ">" : " ", first_item_row + r, marker_column);
        draw_game_text(r == selected ? bright_colour : item_colour, text, first_item_row + r, item_column);
    }
    request_redraw();
}

// Switches one row's setting live, so that it acts at once: physics at the game's next step, smooth movement,
// the CRT look, the scale, the aspect and the monitor at the next picture, full screen now, the volume and the
// filter at the next sound buffer. Quick taps concern only the keys: no window follows. `step` is -1 for Left,
// 1 for Right, 0 for Enter: the volume goes down or up a tenth, Enter going round from the loudest to silence;
// the monitor looks go round either way, Enter forwards.
void switch_option(int row, int step, bool& physics_changed) {
    switch (row) {
    case 0:
        switch_physics(active_settings.physics == physics_modern ? physics_classic : physics_modern);
        physics_changed = true;
        break;
    case 1:
        switch_smooth_movement(!active_settings.smooth);
        break;
    case 2:
        switch_crt_look(!active_settings.crt);
        break;
    case 3:
        switch_fullscreen(!active_settings.fullscreen);
        break;
    case 4:
        active_settings.quick_taps = !active_settings.quick_taps;
        break;
    case 5:
        switch_scale(active_settings.scale == scale_integer ? scale_fit : scale_integer);
        break;
    case 6:
        switch_aspect(active_settings.aspect == aspect_4_3 ? aspect_square : aspect_4_3);
        break;
    case 7:
        switch_monitor((active_settings.monitor + monitor_count + (step < 0 ? -1 : 1)) % monitor_count);
        break;
    case volume_row: {
        int volume = active_settings.volume + (step < 0 ? -volume_step : volume_step);
        if (step == 0 && volume > 100) volume = 0;
        switch_volume(volume);
        break;
    }
    case 9:
        switch_sound_filter(!active_settings.sound_filter);
        break;
    default:
        break;
    }
    request_redraw();
}

}  // namespace

bool options_screen(int (*read_key)(), bool& physics_changed) {
    bool changed[option_count] = {};
    int selected = 0;
    bool menu_key = false;
    for (;;) {
        draw_options(selected);
        const int code = read_key();
        if (code == dos_esc || code == dos_menu_request) {
            menu_key = code == dos_menu_request;
            break;
        }
        if (code == dos_up) {
            selected = (selected + row_count - 1) % row_count;
        } else if (code == dos_down) {
            selected = (selected + 1) % row_count;
        } else if (code == dos_enter && selected == back_row) {
            break;
        } else if ((code == dos_enter || code == dos_left || code == dos_right) && selected < option_count) {
            changed[selected] = true;
            switch_option(selected, code == dos_left ? -1 : code == dos_right ? 1 : 0, physics_changed);
        }
    }

    // Only the switched keys are rewritten (a setting switched there and back included), so the rest of the
    // player's file stays as it was.
    const char* keys[option_count];
    int key_count = 0;
    for (int r = 0; r < option_count; ++r)
        if (changed[r]) keys[key_count++] = options[r].key;
    if (key_count > 0) save_settings(keys, key_count);
    return menu_key;
}

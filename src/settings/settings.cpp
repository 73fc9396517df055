// settings.cpp -- the settings record, the one table of its keys, presets, value parsing and --print-settings
#include "settings/settings.h"

#include <cstdio>
#include <cstring>

// Holds the live settings in one global record and carries them between text and stored ints
// through a table with one row per key. Text comes in through set_setting, which finds the row,
// parses the value by the row's kind and stores the number through the row's member pointer;
// value_text makes the return trip for format_setting and print_settings. apply_preset overwrites
// the fields the table names, so individual choices survive only when set after it. Binding keys
// take a second route, through a plugged record of function pointers that has to be in place
// before such keys are set.
settings active_settings;

namespace {

// The kind decides how a row's text is parsed and printed, and which optional column is read:
// names for kind_name, highest for kind_number, neither for kind_switch.
enum setting_kind { kind_switch, kind_name, kind_number };

// The values a named setting takes, stored as their index, and how a refusal words them.
struct value_names {
    // The position in this array is the number stored in the record, so the order has to match the
    // constants in settings.h: timer_names[2] is "corner" and run_timer_corner is 2.
    const char* const* names;
    // Has to equal the array's length: it is the sole bound on the index in parse_value and
    // value_text.
    int count;
    const char* wording;
};

// The order here is also the column order of preset_value, so an index found in this list selects
// a preset's column directly.
const char* const preset_names[] = {"classic", "enhanced", "modern"};
const char* const physics_names[] = {"classic", "modern"};
const char* const timer_names[] = {"off", "finish", "corner"};
const char* const monitor_names[] = {"colour", "green", "amber", "white"};
const char* const scale_names[] = {"fit", "integer"};
const char* const aspect_names[] = {"square", "4:3"};
const char* const renderer_names[] = {"auto", "gpu", "software"};
constexpr value_names presets = {preset_names, 3, "classic, enhanced or modern"};
constexpr value_names physics = {physics_names, 2, "classic or modern"};
constexpr value_names timers = {timer_names, 3, "off, finish or corner"};
constexpr value_names monitors = {monitor_names, 4, "colour, green, amber or white"};
constexpr value_names scales = {scale_names, 2, "fit or integer"};
constexpr value_names aspects = {aspect_names, 2, "square or 4:3"};
constexpr value_names renderers = {renderer_names, 3, "auto, gpu or software"};

// One row per key, in printing order. Parsing, printing, presets and the rewrite of the file all walk it.
struct setting_row {
    // Has to contain a '.', since print_settings splits the key there without checking that one
    // was found.
    const char* key;
    setting_kind kind;
    // A member pointer lets one loop read or write whichever field the row describes, with no
    // per-key code; the field has to be a plain int.
    int settings::*field;
    int preset_value[3];   // classic, enhanced, modern
    const char* comment;   // printed above the key; every line after the first already begins with "; "
    // Required in a kind_name row, because value_text, parse_value and refuse follow the pointer
    // without a null check.
    const value_names* names = nullptr;  // kind_name: its values
    int highest = 0;                      // kind_number: 0 to this
};

// The third preset column equals the member initialisers of the settings struct, so an untouched
// record already stands at the modern preset; change the two together. Preset values are stored
// without a range check, so each has to be valid for its row's kind. The game.preset row holds
// each preset's own index, which is how applying a preset also records which one was applied.
constexpr setting_row setting_table[] = {
    {"game.preset", kind_name, &settings::preset, {preset_classic, preset_enhanced, preset_modern},
     "classic = the original game; enhanced = with the display and input enhancements;\n"
     "; modern (the default) = rewritten to run at 120 steps a second, with every enhancement\n"
     "; and the CRT filter. Settings below override it",
     &presets},
    {"game.physics", kind_name, &settings::physics, {physics_classic, physics_classic, physics_modern},
     "classic = the original's 18 steps a second, things moving 4 pixels across at a time;\n"
     "; modern = 120 steps a second, a pixel at a time, drawn at the monitor's refresh rate,\n"
     "; with sounds that no longer pause the game. The levels and rules are the same",
     &physics},
    {"display.smooth", kind_switch, &settings::smooth, {0, 1, 1},
     "smooth movement: things glide between the game's steps (18 a second, 4 pixels across),\n"
     "; shown at the monitor's refresh rate. Only the picture changes; the game runs as before.\n"
     "; F4 switches. Not used with game.physics = modern, which draws every step itself"},
    {"display.crt", kind_switch, &settings::crt, {0, 0, 1},
     "the CRT look of the 2xsal-level2-crt shader preset of an outside emulator front end: the picture doubled with\n"
     "; 2xSaL's smoothed edges, then scaled to the window under a shadow mask. Alt+C switches"},
    {"display.fullscreen", kind_switch, &settings::fullscreen, {1, 1, 1},
     "start full screen (off = in a window; --window too). F11 or Alt+Enter switches"},
    {"display.vsync", kind_switch, &settings::vsync, {1, 1, 1},
     "each picture waits for the display's refresh, so none is torn; the game keeps its own time\n"
     "; either way. Off = pictures as soon as they are drawn"},
    {"display.renderer", kind_name, &settings::renderer, {renderer_auto, renderer_auto, renderer_auto},
     "gpu = the graphics card's renderer; software = SDL's own, drawn by the processor; auto = the\n"
     "; graphics card's unless its OpenGL is itself drawn by the processor (as without a graphics\n"
     "; driver), where SDL's own starts faster and holds less memory",
     &renderers},
    {"display.scale", kind_name, &settings::scale, {scale_fit, scale_integer, scale_integer},
     "fit = the picture as large as the window takes; integer = the largest whole multiple of\n"
     "; its pixels that fits, the rest black, so every CGA pixel is the same size",
     &scales},
    {"display.aspect", kind_name, &settings::aspect, {aspect_square, aspect_4_3, aspect_4_3},
     "square = each pixel as wide as tall (the picture 16:10); 4:3 = the shape a DOS monitor\n"
     "; gave the 320x200 picture, each pixel 1.2 times as tall as wide",
     &aspects},
    {"display.monitor", kind_name, &settings::monitor, {monitor_colour, monitor_colour, monitor_colour},
     "colour = the CGA colours; green, amber or white = a monochrome monitor's phosphor, each\n"
     "; colour shown by its brightness. Also in screenshots",
     &monitors},
    {"sound.volume", kind_number, &settings::volume, {100, 100, 100},
     "the speaker's loudness, 0 (silent) to 100", nullptr, 100},
    {"sound.filter", kind_switch, &settings::sound_filter, {0, 1, 1},
     "the speaker heard through a small cone, as in a PC: its harshest overtones (above about\n"
     "; 5 kHz) and its lowest hum (below about 500 Hz) softened. Off = the bare square wave"},
    {"input.quick_taps", kind_switch, &settings::quick_taps, {0, 1, 1},
     "a key or button tapped and let go between two of the game's frames (18 a second) still\n"
     "; counts for the next frame. Off = the original, which only sees what is held as a frame\n"
     "; starts, so a quick tap of jump or Enter can be missed"},
    {"game.record_replays", kind_switch, &settings::record_replays, {1, 1, 1},
     "every game played in a window is kept as a replay in the player's data folder (the last\n"
     "; 20 of each volume); quil VOLUME --replay FILE plays one again. The game is not changed"},
    {"game.demo_loop", kind_switch, &settings::demo_loop, {0, 1, 1},
     "the main menu, left alone for 20 seconds, plays a demo until a key or button brings it\n"
     "; back: a game that came with the volume, else the best-scoring recorded game of it.\n"
     "; Off = the original's still menu"},
    {"game.run_timer", kind_name, &settings::run_timer, {run_timer_off, run_timer_finish, run_timer_finish},
     "the time of each level and of the game, in game time (pauses and menus stop it): finish =\n"
     "; shown a moment when a level is finished, corner = also all the time in the bottom right\n"
     "; corner, off = never shown. The best time of each level is kept either way",
     &timers},
    {"game.quick_save", kind_switch, &settings::quick_save, {0, 1, 1},
     "quick save (F7) keeps the game as it stands, mid-level, and quick load (F9) goes back\n"
     "; to it, for as long as the program runs. Off = the original, which saves a level's start only"},
    {"game.rewind", kind_switch, &settings::rewind, {0, 1, 1},
     "while rewind (Backspace) is held the game runs backwards through its last ten seconds,\n"
     "; and goes on from where it is let go. Off = the original"},
    {"game.save_slots", kind_switch, &settings::save_slots, {0, 1, 1},
     "the pause menu's SAVE GAME and LOAD GAME keep the game as it stands in nine slots of the\n"
     "; volume, with a picture, for another day; the start of the level played last is kept by\n"
     "; itself. Off = the original's pause menu"},
    {"game.pause_unfocused", kind_switch, &settings::pause_unfocused, {0, 1, 1},
     "the game waits, saying PAUSED, while its window has lost the focus to another, and goes on\n"
     "; when it has it back. Off = the original, which plays on"},
    {"game.taken_back_scores", kind_switch, &settings::taken_back_scores, {0, 0, 0},
     "a game that was quick loaded or rewound may enter the high-score table. Off (every preset)\n"
     "; = only games played straight through enter it. A game loaded from a save slot counts as taken\n"
     "; back, unless it is the level's start the game kept by itself"},
};

// Null until plug_binding_sections is called, so each use tests it first. The pointer is kept, not
// the record's contents, so the caller's record has to outlive its use here.
const binding_section_calls* binding_sections = nullptr;

// A plain scan with an exact, case-sensitive match on the full "section.name" key; null tells the
// caller that the key is not in the table.
const setting_row* find_row(const char* key) {
    for (const setting_row& row : setting_table) {
        if (std::strcmp(row.key, key) == 0) return &row;
    }
    return nullptr;
}

// The result is not the caller's to free, and for a number it points into one static buffer that
// the next number overwrites. Use or copy it before calling again, as format_setting and
// print_settings do.
const char* value_text(const setting_row& row) {
    const int value = active_settings.*row.field;
    switch (row.kind) {
    case kind_name:
        // An index outside the list falls back to the first name instead of reading past the
        // array: a monitor value of 7 would print as "colour".
        return row.names->names[value >= 0 && value < row.names->count ? value : 0];
    case kind_number: {
        static char number[16];
        std::snprintf(number, sizeof number, "%d", value);
        return number;
    }
    case kind_switch: break;
    }
    return value != 0 ? "on" : "off";
}

// The stored number for a value text, or -1 when the text is not of the row's kind. Exact and case-sensitive.
int parse_value(const setting_row& row, const char* text) {
    // Switches leave through the break and are matched below; the other kinds return from inside
    // their case.
    switch (row.kind) {
    case kind_name:
        for (int i = 0; i < row.names->count; ++i)
            if (std::strcmp(text, row.names->names[i]) == 0) return i;
        return -1;
    case kind_number: {
        int value = 0;
        int digits = 0;
        // Stopping after four digits keeps the int from overflowing. "100" builds 1, 10, 100 and
        // ends on the terminator; "12345" stops with the 5 unread, so the end test below refuses
        // it.
        for (; *text >= '0' && *text <= '9' && digits < 4; ++text, ++digits) value = value * 10 + (*text - '0');
        // With a highest of 100, "0" and "0100" pass, while "", "-5", "50%" and "101" give -1.
        return digits > 0 && *text == '\0' && value <= row.highest ? value : -1;
    }
    case kind_switch: break;
    }
    // Both lists have to keep the same length, as the loop below walks them together with one
    // bound of 4.
    static const char* const on_texts[] = {"on", "1", "true", "yes"};
    static const char* const off_texts[] = {"off", "0", "false", "no"};
    for (int i = 0; i < 4; ++i) {
        if (std::strcmp(text, on_texts[i]) == 0) return 1;
        if (std::strcmp(text, off_texts[i]) == 0) return 0;
    }
    return -1;
}

void refuse(const setting_row& row, const char* value, char* error_text, std::size_t error_capacity) {
    if (row.kind == kind_number)
        std::snprintf(error_text, error_capacity, "%s must be a number from 0 to %d, not '%s'", row.key, row.highest,
                      value);
    else
        std::snprintf(error_text, error_capacity, "%s must be %s, not '%s'", row.key,
                      row.kind == kind_name ? row.names->wording : "on or off", value);
}

}  // namespace

void plug_binding_sections(const binding_section_calls* calls) { binding_sections = calls; }

// An index outside the three presets changes nothing, bindings included, so the -1 that
// preset_from_name gives for an unknown name can be passed in without harm.
void apply_preset(int index) {
    if (index < preset_classic || index > preset_modern) return;
    for (const setting_row& row : setting_table) active_settings.*row.field = row.preset_value[index];
    if (binding_sections != nullptr) binding_sections->reset();
}

int preset_from_name(const char* text) {
    for (int i = 0; i < 3; ++i) {
        if (std::strcmp(text, preset_names[i]) == 0) return i;
    }
    return -1;
}

// Gives "?" for an index out of range, so the result can be printed without a null check.
const char* preset_name(int index) {
    if (index < preset_classic || index > preset_modern) return "?";
    return preset_names[index];
}

// A refused table key or value leaves the record as it was, and error_text is written only on
// refusal for table keys.
int set_setting(const char* key, const char* value, char* error_text, std::size_t error_capacity) {
    // The bindings are asked first because their keys have no table row and would be refused as
    // unknown below. format_setting asks in the opposite order, so a key must not belong to both.
    if (binding_sections != nullptr && binding_sections->owns(key))
        return binding_sections->set(key, value, error_text, error_capacity);
    const setting_row* row = find_row(key);
    if (row == nullptr) {
        std::snprintf(error_text, error_capacity, "unknown setting '%s'", key);
        return -1;
    }
    // A negative number can serve as the refusal because valid stored values start at 0 for every
    // kind.
    int number = parse_value(*row, value);
    if (number < 0) {
        refuse(*row, value, error_text, error_capacity);
        return -1;
    }
    // game.preset set on its own stores the number only: the other values stay as they are.
    active_settings.*row->field = number;
    return 0;
}

// The value is copied out, so it stays good after value_text's shared buffer is reused. With no
// sections plugged, a key outside the table returns false and leaves `out` untouched.
bool format_setting(const char* key, char* out, std::size_t capacity) {
    const setting_row* row = find_row(key);
    if (row != nullptr) {
        std::snprintf(out, capacity, "%s", value_text(*row));
        return true;
    }
    return binding_sections != nullptr && binding_sections->format(key, out, capacity);
}

void print_settings(std::FILE* stream) {
    std::fputs("; Catacombs of Quil port settings. Put this file next to quil.exe as quil.ini.\n"
               "; Command-line --set section.key=value overrides it.\n",
               stream);
    const char* previous_key = "";
    // Zero matches no real section name's length, so the first row always prints its header.
    int previous_section_length = 0;
    for (const setting_row& row : setting_table) {
        const char* dot = std::strchr(row.key, '.');
        int section_length = static_cast<int>(dot - row.key);
        // A header is printed whenever the section differs from the previous row's, so rows of one
        // section should stand together; [game] appears twice because its rows are in two groups.
        // The length alone cannot decide: "sound" and "input" both have five letters, and there
        // the text comparison sees the change.
        if (section_length != previous_section_length ||
            std::strncmp(row.key, previous_key, static_cast<std::size_t>(section_length)) != 0) {
            std::fprintf(stream, "\n[%.*s]\n", section_length, row.key);
        }
        // Only the comment's first line gets its "; " here, as later lines carry their own. The
        // key is printed from after the dot, so "sound.volume" becomes "volume = 100" under
        // [sound].
        std::fprintf(stream, "; %s\n%s = %s\n", row.comment, dot + 1, value_text(row));
        previous_key = row.key;
        previous_section_length = section_length;
    }
    if (binding_sections != nullptr) binding_sections->print(stream);
}

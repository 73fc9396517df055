// settings.h -- the player's choices, their three presets, and the table that parses, prints and rewrites them
#pragma once

#include <cstddef>
#include <cstdio>

constexpr int preset_classic = 0;    // the DOS game as it was
constexpr int preset_enhanced = 1;   // classic rules with the display and input comforts
constexpr int preset_modern = 2;     // 120 steps a second and every comfort

constexpr int physics_classic = 0;
constexpr int physics_modern = 1;

constexpr int run_timer_off = 0;     // the times are kept, never shown
constexpr int run_timer_finish = 1;  // a level's time and the game's shown a moment when a level is finished
constexpr int run_timer_corner = 2;  // and both shown in a corner all the time

constexpr int scale_fit = 0;         // as large as the window takes
constexpr int scale_integer = 1;     // the largest whole multiple that fits

constexpr int aspect_square = 0;     // each CGA pixel square: the picture 16:10
constexpr int aspect_4_3 = 1;        // the DOS monitor's 4:3, each pixel 1.2 times as tall as wide

constexpr int renderer_auto = 0;     // the graphics card's, unless its OpenGL runs on the processor
constexpr int renderer_gpu = 1;
constexpr int renderer_software = 2; // SDL's own

constexpr int monitor_colour = 0;    // the CGA colours
constexpr int monitor_green = 1;     // a monochrome phosphor, each colour by its brightness
constexpr int monitor_amber = 2;
constexpr int monitor_white = 3;

constexpr std::size_t settings_error_capacity = 160;

struct settings {
    int preset = preset_modern;
    int physics = physics_modern;
    int smooth = 1;
    int crt = 1;
    int fullscreen = 1;
    int quick_taps = 1;
    int record_replays = 1;
    int demo_loop = 1;
    int run_timer = run_timer_finish;
    int quick_save = 1;
    int rewind = 1;
    int save_slots = 1;
    int taken_back_scores = 0;
    int scale = scale_integer;
    int aspect = aspect_4_3;
    int monitor = monitor_colour;
    int volume = 100;
    int sound_filter = 1;
    int pause_unfocused = 1;
    int vsync = 1;
    int renderer = renderer_auto;
};
extern settings active_settings;

// The [keys] and [pad] sections belong to the input layer's bindings, which fill this record; start-up plugs it
// in once, before the settings are read. Without it, keys.* and pad.* are unknown settings, a preset leaves the
// bindings alone and --print-settings prints the table's sections only.
struct binding_section_calls {
    void (*reset)();                // every key and button back to its default (a preset applied)
    bool (*owns)(const char* key);  // the key names a binding: "keys.jump", "pad.menu"
    int (*set)(const char* key, const char* value, char* error_text, std::size_t error_capacity);
    bool (*format)(const char* key, char* out, std::size_t capacity);  // false for a key it does not own
    void (*print)(std::FILE* stream);  // the [keys] and [pad] sections of --print-settings, after the table's
};
void plug_binding_sections(const binding_section_calls* calls);  // null takes them out

// Sets every field from a preset's column and puts the key and button bindings back to their defaults.
void apply_preset(int index);
// 0, 1, 2 for "classic", "enhanced", "modern"; -1 for anything else.
int preset_from_name(const char* text);
const char* preset_name(int index);

// Sets one setting from its text, as the INI file and --set give it. Binding keys (keys.*, pad.*) go to the
// plugged binding sections. Returns 0, or -1 with the refusal in error_text.
int set_setting(const char* key, const char* value, char* error_text, std::size_t error_capacity);

// The value of a table key or a plugged binding key as it stands in the settings file ("on", "modern",
// "LEFT, LALT"). False for any other key.
bool format_setting(const char* key, char* out, std::size_t capacity);

// The --print-settings text, itself a valid settings file.
void print_settings(std::FILE* stream);

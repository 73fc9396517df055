// window_keys.cpp -- the window's own keys, and every other key press turned into typed codes for the menus
#include "host/window_keys.h"

#include <SDL_keycode.h>

#include <sys/stat.h>

#include <cstdio>

#include "host/live_switches.h"
#include "host/screenshots.h"
#include "host/window.h"
#include "settings/settings.h"

namespace {

constexpr int max_screenshot_count = 99999;  // past it the last name is written over

// Anything at the path, a file or not: lstat does not follow a link or open a FIFO.
bool path_exists(const char* path) {
    struct stat status;
    return lstat(path, &status) == 0;
}

constexpr int first_printable = 32;
constexpr int last_printable = 126;
constexpr int case_distance = 'a' - 'A';

// The characters Shift makes of the unlettered keys of a US keyboard, in pairs.
constexpr char shifted_pairs[][2] = {
    {'`', '~'}, {'1', '!'}, {'2', '@'}, {'3', '#'}, {'4', '$'}, {'5', '%'}, {'6', '^'},
    {'7', '&'}, {'8', '*'}, {'9', '('}, {'0', ')'}, {'-', '_'}, {'=', '+'}, {'[', '{'},
    {']', '}'}, {'\\', '|'}, {';', ':'}, {'\'', '"'}, {',', '<'}, {'.', '>'}, {'/', '?'},
};

int typed_character(int keycode, bool shift, bool caps) {
    bool letter = keycode >= 'a' && keycode <= 'z';
    if (letter) return caps != shift ? keycode - case_distance : keycode;
    if (shift)
        for (const auto& pair : shifted_pairs)
            if (pair[0] == keycode) return pair[1];
    return keycode;
}

void say(const char* what, int on) {
    std::printf("%s %s\n", what, on ? "on" : "off");
    std::fflush(stdout);
}

// The window keys' switches: their changes last for the run; the settings file keeps its values.
void toggle_fullscreen() { switch_fullscreen(!active_settings.fullscreen); }

void toggle_crt_look() {
    switch_crt_look(!active_settings.crt);
    say("CRT look", active_settings.crt);
}

void toggle_smooth_movement() {
    switch_smooth_movement(!active_settings.smooth);
    say("smooth movement", active_settings.smooth);
}

}  // namespace

int typed_code(int keycode, bool shift, bool caps) {
    if (keycode >= first_printable && keycode <= last_printable) return typed_character(keycode, shift, caps);
    if (keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER) return typed_enter;
    if (keycode == SDLK_ESCAPE) return typed_esc;
    if (keycode == SDLK_BACKSPACE) return typed_backspace;
    return typed_extended;
}

void take_screenshot() {
    // The count starts again with each run of the program; a name an earlier run's picture has is passed over,
    // so no picture is written over another.
    char name[24];  // "shot%03d.png" with room for any count
    do {
        ++host.screenshot_count;
        std::snprintf(name, sizeof name, "shot%03d.png", host.screenshot_count);
    } while (path_exists(name) && host.screenshot_count < max_screenshot_count);
    if (write_screen_png(name) != 0) return;
    std::printf("wrote %s\n", name);
    std::fflush(stdout);
}

void window_key(const host_key_event& key) {
    if (key.press) {
        // Full screen and the CRT look act once however long their keys are held; a held F12 or F4 takes one
        // picture or one switch, and its repeats are ordinary keys.
        bool first = !key.repeat;
        if (key.keycode == SDLK_F12 && first) return take_screenshot();
        if (key.keycode == SDLK_F11 || (key.alt && key.keycode == SDLK_RETURN)) {
            if (first) toggle_fullscreen();
            return;
        }
        if (key.alt && key.keycode == SDLK_c) {
            if (first) toggle_crt_look();
            return;
        }
        if (key.keycode == SDLK_F4 && first) return toggle_smooth_movement();
    }
    const input_plug* input = plugged_input();
    if (!input || !input->key) return;
    host_key_event delivered = key;
    delivered.typed = key.press ? typed_code(key.keycode, key.shift, key.caps) : 0;
    input->key(delivered);
}

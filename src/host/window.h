// window.h -- the game's window: the host record, opening and closing it, and its title
#pragma once

#include <cstddef>
#include <cstdint>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

constexpr int window_start_width = 960;   // three times the CGA frame across, the 16:10 shape kept
constexpr int window_start_height = 600;

// Everything the window holds. One instance, alive from open_host to close_host; zero before and after.
struct host_record {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* picture_texture = nullptr;   // 320x200, nearest-neighbour: the plain look
    SDL_Texture* filtered_texture = nullptr;  // 640x400, linear: the CRT look's 2xSaL picture
    SDL_Texture* mask_texture = nullptr;      // the CRT look's shadow mask, exactly the picture rectangle's size
    int mask_width = 0;
    int mask_height = 0;
    bool mask_failed = false;                 // a mask could not be made: the CRT look goes on without one
    bool sdl_started = false;
    const char* title = "";                   // the title open_host was given, before any "(modern)"
    int screenshot_count = 0;                 // the F12 pictures: shot001.png first
    bool stale = true;                        // the window's contents were lost (exposed, toggled, just opened):
                                              // the next presentation draws even an unchanged picture
    long presents = 0;                        // pictures actually presented since the window opened
    bool unfocused = false;                   // the window lost the keyboard's focus and has not had it back
};
extern host_record host;

// Opens SDL, the window, its renderer and textures and the sound, and plugs the window into the pump. The
// controllers are the input layer's: it opens them once the window is open and closes them before close_host.
// Returns 0, or -1 with "SDL_Init: ..." or "can't open a window: ..." in
// error_text; whatever was made stays for close_host.
int open_host(const char* title, char* error_text, std::size_t error_capacity);
// Unplugs the window and frees everything open_host made; SDL is shut down. Safe to call after a failed open.
void close_host();

// True while an open window has lost the keyboard's focus to another (it counts as focused until the window
// system says otherwise).
bool window_unfocused();

// The title names the rules that play: "(modern)" with modern physics, else "(smooth)" with smooth movement.
// The live switches of either call it; without a window it does nothing.
void set_window_title();

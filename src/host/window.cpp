// window.cpp -- the SDL window: opening and closing it, its title, and draining its events
#include "host/window.h"

#include <SDL.h>

#include <cstdio>

#include "host/clock.h"
#include "host/driver_pins.h"
#include "host/input_plug.h"
#include "host/presentation.h"
#include "host/pump.h"
#include "host/renderer_choice.h"
#include "host/smooth_textures.h"
#include "host/window_keys.h"
#include "settings/settings.h"
#include "sound/audio_device.h"
#include "sound/speaker.h"

host_record host;

namespace {

constexpr Uint32 sdl_parts = SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO;
constexpr int title_capacity = 128;

host_key_event key_event_of(const SDL_KeyboardEvent& event) {
    host_key_event key;
    key.press = event.type == SDL_KEYDOWN;
    key.repeat = event.repeat != 0;
    key.scancode = event.keysym.scancode;
    key.keycode = event.keysym.sym;
    key.alt = (event.keysym.mod & KMOD_ALT) != 0;
    key.shift = (event.keysym.mod & KMOD_SHIFT) != 0;
    key.caps = (event.keysym.mod & KMOD_CAPS) != 0;
    return key;
}

// Every pump: the window's events, then the controllers through the input layer's plug. SDL is asked for new
// events once (each SDL_PollEvent would ask again), as a pump happens every millisecond of every wait.
void drain_window_events() {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        switch (event.type) {
        case SDL_QUIT:
            request_quit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            window_key(key_event_of(event.key));
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                host.stale = true;
                request_redraw();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                host.unfocused = true;
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                host.unfocused = false;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The renderer lost what its textures held: everything is uploaded and drawn again.
            forget_presentation();
            host.stale = true;
            request_redraw();
            break;
        default:
            if (const input_plug* input = plugged_input(); input && input->device_event) input->device_event(event);
            break;
        }
    }
    if (const input_plug* input = plugged_input(); input && input->poll) input->poll();
}

// Waits for the window's next event, at most n ms; the event stays queued for the next drain. Where SDL can
// (a window system it can be woken from, no controller to poll) this sleeps until then rather than looking
// every millisecond.
void idle_for_events(int n) { SDL_WaitEventTimeout(nullptr, n); }

const window_pump window_half = {drain_window_events, present_picture, idle_for_events};

int window_failure(char* error_text, std::size_t error_capacity) {
    std::snprintf(error_text, error_capacity, "can't open a window: %s", SDL_GetError());
    return -1;
}

}  // namespace

int open_host(const char* title, char* error_text, std::size_t error_capacity) {
    host = {};
    host.title = title;
    if (SDL_Init(sdl_parts) != 0) {
        std::snprintf(error_text, error_capacity, "SDL_Init: %s", SDL_GetError());
        return -1;
    }
    host.sdl_started = true;

    // The plain look enlarges CGA pixels as sharp squares; the CRT look asks for linear scaling on its own texture.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // The window shows only once its renderer is made: an OpenGL renderer on X11 replaces the window it is
    // given by one of its own, which would otherwise appear, vanish and appear again.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN |
                   (active_settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    host.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window_start_width,
                                   window_start_height, flags);
    if (!host.window) return window_failure(error_text, error_capacity);
    host.renderer = make_renderer(host.window, active_settings.renderer, active_settings.vsync != 0);
    if (!host.renderer) return window_failure(error_text, error_capacity);
    pin_graphics_drivers();

    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(host.window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) set_refresh_rate(mode.refresh_rate);

    host.picture_texture = SDL_CreateTexture(host.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             screen_width, screen_height);
    if (!host.picture_texture) return window_failure(error_text, error_capacity);
    host.filtered_texture = SDL_CreateTexture(host.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                              screen_width * 2, screen_height * 2);
    if (!host.filtered_texture) return window_failure(error_text, error_capacity);
    SDL_SetTextureScaleMode(host.filtered_texture, SDL_ScaleModeLinear);

    SDL_ShowCursor(active_settings.fullscreen ? SDL_DISABLE : SDL_ENABLE);
    set_window_title();
    SDL_ShowWindow(host.window);
    open_audio_device();
    set_speaker_sound(active_settings.volume, active_settings.sound_filter != 0);
    start_clock();

    plug_window(&window_half);
    return 0;
}

bool window_unfocused() { return host.window != nullptr && host.unfocused; }

void close_host() {
    plug_window(nullptr);
    close_audio_device();
    forget_presentation();
    if (host.renderer) forget_sprite_textures();
    if (host.filtered_texture) SDL_DestroyTexture(host.filtered_texture);
    if (host.picture_texture) SDL_DestroyTexture(host.picture_texture);
    if (host.renderer) SDL_DestroyRenderer(host.renderer);
    if (host.window) SDL_DestroyWindow(host.window);
    if (host.sdl_started) SDL_Quit();
    host = {};
}

void set_window_title() {
    if (!host.window) return;
    char title[title_capacity];
    if (active_settings.physics == physics_modern)
        std::snprintf(title, sizeof title, "%s (modern)", host.title);
    else if (active_settings.smooth)
        std::snprintf(title, sizeof title, "%s (smooth)", host.title);
    else
        std::snprintf(title, sizeof title, "%s", host.title);
    SDL_SetWindowTitle(host.window, title);
}

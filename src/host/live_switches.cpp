// live_switches.cpp -- the rules, the picture's looks and the speaker switched live, the window following
#include "host/live_switches.h"

#include <SDL.h>

#include "host/pump.h"
#include "host/window.h"
#include "settings/settings.h"
#include "sound/speaker.h"

namespace {

// The whole picture is presented again at the next pump, even where none of its bytes changed.
void redraw_all() {
    host.stale = true;
    request_redraw();
}

}  // namespace

void switch_physics(int physics) {
    active_settings.physics = physics;
    set_window_title();
}

void switch_smooth_movement(bool on) {
    active_settings.smooth = on ? 1 : 0;
    if (!host.window) return;
    set_window_title();
    redraw_all();
}

void switch_crt_look(bool on) {
    active_settings.crt = on ? 1 : 0;
    if (!host.window) return;
    redraw_all();
}

void switch_fullscreen(bool on) {
    active_settings.fullscreen = on ? 1 : 0;
    if (!host.window) return;
    SDL_SetWindowFullscreen(host.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_ShowCursor(on ? SDL_DISABLE : SDL_ENABLE);
    redraw_all();
}

void switch_scale(int scale) {
    active_settings.scale = scale;
    if (host.window) redraw_all();
}

void switch_aspect(int aspect) {
    active_settings.aspect = aspect;
    if (host.window) redraw_all();
}

void switch_monitor(int monitor) {
    active_settings.monitor = monitor;
    if (host.window) redraw_all();
}

void switch_volume(int volume) {
    active_settings.volume = volume < 0 ? 0 : volume > 100 ? 100 : volume;
    set_speaker_sound(active_settings.volume, active_settings.sound_filter != 0);
}

void switch_sound_filter(bool on) {
    active_settings.sound_filter = on ? 1 : 0;
    set_speaker_sound(active_settings.volume, on);
}

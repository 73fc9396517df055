// screenshots.cpp -- the screen written as a PNG, with or without the CRT look, and the numbered "wait" shots
#include "host/screenshots.h"

#include <cstdint>
#include <cstdio>

#include "host/clock.h"
#include "host/crt_look.h"
#include "host/png_writer.h"
#include "picture/cga_screen.h"
#include "picture/monitor_looks.h"
#include "picture/screen_notes.h"
#include "settings/settings.h"

namespace {

constexpr int shot_scale = 2;  // 320x200 doubled to 640x400, the size of every picture the engine writes

// The screen in 32-bit pixels and its CRT picture; main thread only.
std::uint32_t screen_pixels[screen_width * screen_height];
std::uint32_t crt_pixels[doubled_width * doubled_height];
std::uint8_t noted_screen[cga_bytes];

const char* wait_shot_base = nullptr;
int wait_shot_count = 0;

}  // namespace

int write_screen_png(const char* path) {
    // The picture as the player sees it, with the engine's notes over it.
    const std::uint8_t* image = with_screen_notes(cga_screen, noted_screen, seconds_clock());
    cga_palette palette = shown_palette();
    if (!active_settings.crt) return write_scaled_png(path, palette, shot_scale, image);
    screen_to_rgb(image, screen_pixels, screen_width, palette);
    crt_picture(screen_pixels, crt_pixels);
    return write_png(path, crt_pixels, doubled_width, doubled_height);
}

void set_wait_shot_base(const char* text) {
    wait_shot_base = text;
    wait_shot_count = 0;
}

void take_wait_shot() {
    ++wait_shot_count;
    char name[shot_name_capacity];
    std::snprintf(name, sizeof name, "%s-%d.png", wait_shot_base ? wait_shot_base : "wait", wait_shot_count);
    if (write_screen_png(name) == 0) std::printf("wrote %s\n", name);
}

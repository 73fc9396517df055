// smooth_movement.h -- watching the classic step's drawing so that moving things can glide between steps
#pragma once

#include <cstdint>

#include "picture/cga_screen.h"

constexpr int max_drawn_sprites = 96;
constexpr int max_tracks = 64;
constexpr int track_history = 7;

// One masked draw of the current step.
struct drawn_sprite {
    const std::uint8_t* shape = nullptr;
    int bank_row = 0;
    int byte_column = 0;
    int tag = 0;                 // the draw_tag at the draw, 0 = none
    std::uint64_t hidden = 0;    // bit 4i + k: byte k of shape row i was covered later by an opaque tile
};

// The recent positions of one tagged sprite, in screen pixels.
struct sprite_track {
    int id = 0;
    float target_x = 0, target_y = 0;   // its position at the last captured step
    float shown_x = 0, shown_y = 0;     // where it is drawn now
    float history_x[track_history] = {};
    float history_y[track_history] = {};
    int count = 0;                      // positions in the history, oldest first
    std::uint8_t seen = 0;              // the last capture contained it
};

struct smooth_movement {
    std::uint8_t smooth_scene[cga_bytes] = {};  // the step's picture without its masked sprites
    drawn_sprite drawn_sprites[max_drawn_sprites];
    int drawn_sprite_count = 0;

    // The last captured step: the screen as shown, the screen with the scene in its play area, its sprites.
    std::uint8_t captured_screen[cga_bytes] = {};
    std::uint8_t captured_scene_screen[cga_bytes] = {};
    drawn_sprite captured_sprites[max_drawn_sprites];
    int captured_sprite_count = 0;
    bool frame_ready = false;           // once a step was captured, for the rest of the run

    sprite_track tracks[max_tracks];
    int track_count = 0;
    double last_time = 0;
};
extern smooth_movement smooth;

// The hooks of the page drawing: the start of a step, each masked and opaque draw, the end of the step.
void snapshot_scene();
void record_sprite(const std::uint8_t* shape, int a, int b);
void record_tile(const std::uint8_t* shape, int a, int b);
void capture_frame();

// Sprites start new tracks at their step positions: after a death, a new level, a restored game.
void forget_tracks();

// The bytes in which frame_page differs from the scene with the step's sprites drawn over it: 0 when the
// recording saw everything the step drew.
int check_scene();

// One moving thing of a smooth presentation: a captured sprite at its glided position, in screen pixels.
struct smooth_sprite {
    const std::uint8_t* shape = nullptr;
    std::uint64_t hidden = 0;
    float x = 0, y = 0;
    int tag = 0;
};

// Builds the picture to show `t` seconds after the clock started: the scene (the screen with the captured
// step's play area, no moving things) into `scene_out` and the sprites at their glided places into `list_out`
// (room for max_drawn_sprites). False when the real screen is to be shown instead: nothing captured yet, or
// something was drawn over the play area since the step (a dialog, a message, the next level).
bool build_smooth_frame(double t, std::uint8_t* scene_out, smooth_sprite* list_out, int& count_out);

// The CRT look's drawing of one sprite into a 320x200 picture of 0xAARRGGBB pixels, at whole CGA pixels and
// never over the status line.
void draw_sprite_rgb(const smooth_sprite& sprite, const cga_palette& palette, std::uint32_t* pixels);

// The 16x16 picture of a sprite, 0 where it is transparent (its mask, or bytes hidden behind a later tile).
void sprite_pixels(const std::uint8_t* shape, std::uint64_t hidden, const cga_palette& palette,
                   std::uint32_t (&out)[16 * 16]);

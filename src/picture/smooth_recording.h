// smooth_recording.h -- watching the classic step's drawing so that moving things can glide between steps
#pragma once

#include <cstdint>

#include "picture/cga_screen.h"
#include "picture/shapes.h"

constexpr int max_drawn_sprites = 96;
constexpr int max_tracks = 64;
constexpr int track_history = 7;

// One masked draw of the current step.
struct drawn_sprite {
    const std::uint8_t* shape = nullptr;
    int bank_row = 0;
    int byte_column = 0;
    int tag = no_draw_tag;       // the draw's tag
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

// The hooks of the page drawing, called by picture/shapes.cpp:
void snapshot_scene();  // at the start of a step, once frame_page is rebuilt
void record_sprite(const std::uint8_t* shape, int a, int b, int tag);  // at each accepted masked draw
void record_tile(const std::uint8_t* shape, int a, int b);  // at each accepted opaque draw into frame_page
void capture_frame();  // at the end of a step, once it is on the screen

// Sprites start new tracks at their step positions: after a death, a new level, a restored game.
void forget_tracks();

// The bytes in which frame_page differs from the scene with the step's sprites drawn over it: 0 when the
// recording saw everything the step drew. A scripted run calls it after each step to count the misses.
int check_scene();

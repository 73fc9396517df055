// smooth_presentation.h -- the glide between classic steps: the picture to show now, and sprites as pixels
#pragma once

#include <cstdint>

#include "picture/cga_screen.h"
#include "picture/smooth_recording.h"

// One moving thing of a smooth presentation: a captured sprite at its glided position, in screen pixels.
struct smooth_sprite {
    const std::uint8_t* shape = nullptr;
    std::uint64_t hidden = 0;
    float x = 0, y = 0;
    int tag = no_draw_tag;
};

// Before each frame the window shows with smooth movement on, during play. Builds the picture to show `t`
// seconds after the clock started: the scene (the screen with the captured step's play area, no moving things)
// into `scene_out` and the sprites at their glided places into `list_out` (room for max_drawn_sprites). False
// when the real screen is to be shown instead: nothing captured yet, or something was drawn over the play area
// since the step (a dialog, a message, the next level).
bool build_smooth_frame(double t, std::uint8_t* scene_out, smooth_sprite* list_out, int& count_out);

// The CRT look's drawing of one sprite, for each sprite of a smooth frame before the 2xSaL filter runs: into a
// 320x200 picture of 0xAARRGGBB pixels, at whole CGA pixels and never over the status line.
void draw_sprite_rgb(const smooth_sprite& sprite, const cga_palette& palette, std::uint32_t* pixels);

// The 16x16 picture of a sprite, 0 where it is transparent (its mask, or bytes hidden behind a later tile):
// when the CRT look draws a sprite and when the plain look makes a sprite's texture.
void sprite_pixels(const std::uint8_t* shape, std::uint64_t hidden, const cga_palette& palette,
                   std::uint32_t (&out)[16 * 16]);

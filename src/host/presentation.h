// presentation.h -- the picture shown in the window: the letterbox rectangle, the plain and CRT looks, the mask
#pragma once

#include <cstdint>

#include "host/pump.h"

// Where the 320x200 picture goes in an output of w x h pixels, centred, black bars on the other sides: as
// large as fits (scale_fit) or the largest whole multiple of its pixels that fits (scale_integer; as large as
// fits when not even one does), in the CGA frame's 16:10 shape with square pixels (aspect_square) or in a DOS
// monitor's 4:3 (aspect_4_3: whole multiples of 320x240, each CGA row stretched the nearest way).
struct picture_rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
picture_rect letterbox(int output_width, int output_height, int scale = 0, int aspect = 0);

// The shadow mask's colour at pixel (x, y) of the picture rectangle: red, green and blue stripes two pixels
// wide, each row shifted three pixels against the one above.
std::uint32_t mask_pixel(int x, int y);

// Where the picture comes from: the screen as the program drew it, or the smooth frame that glides the moving
// things of the last classic step, shown while smooth movement is on. A classic game says so when it starts
// and gives the screen back when it ends.
enum class picture_source { screen, smooth_frame };
void show_picture_source(picture_source source);

// The window's half of the pump when a picture is due: converts and presents it, or skips the presentation
// when nothing visible changed since the last one.
present_outcome present_picture();

// Frees the presentation's textures that depend on the picture rectangle (the mask), before the renderer goes.
void forget_presentation();

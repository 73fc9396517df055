// scale_2xsal.h -- 2xSaL: a 320x200 picture doubled to 640x400 with the staircases of its edges rounded off
#pragma once

#include <cstdint>

constexpr int doubled_width = 640;
constexpr int doubled_height = 400;

// Doubles a 320x200 picture of 0xAARRGGBB pixels (alpha ignored) to 640x400 with 2xSaL's smoothed edges: for
// each frame the window shows with the CRT look on, and for the CRT look's screenshots (crt_picture). It works
// in static buffers (nothing is allocated per call): main thread only. The bytes it gives are the same on every
// instruction set the engine is built for.
void scale_2xsal(const std::uint32_t* source, std::uint32_t* destination);
// The same for the output rows of source rows first to last only (2 first to 2 last + 1), the rest of
// `destination` left as it is: each output row reads the source rows above, at and below its own, so a picture
// changed in some rows is filtered again in those and the rows beside them, with the same bytes as a whole pass.
void scale_2xsal_rows(const std::uint32_t* source, std::uint32_t* destination, int first, int last);

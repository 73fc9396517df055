// crt_look.h -- the CRT look in software: 2xSaL doubling and the shadow mask, for pictures and screenshots
#pragma once

#include <cstdint>

constexpr int doubled_width = 640;
constexpr int doubled_height = 400;

// Both work in static buffers (nothing is allocated per call): main thread only. The bytes they give are the
// same on every instruction set the engine is built for.

// Doubles a 320x200 picture of 0xAARRGGBB pixels (alpha ignored) to 640x400 with 2xSaL's smoothed edges.
void scale_2xsal(const std::uint32_t* source, std::uint32_t* destination);

// scale_2xsal, then the red, green and blue stripes of the shadow mask over the result: the look of the
// screenshots taken with the CRT look on.
void crt_picture(const std::uint32_t* source, std::uint32_t* destination);

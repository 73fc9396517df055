// crt_look.h -- the CRT look in software: 2xSaL doubling and the shadow mask, for pictures and screenshots
#pragma once

#include <cstdint>

#include "host/scale_2xsal.h"

// scale_2xsal, then the red, green and blue stripes of the shadow mask over the result, into a 640x400
// picture: the look of the screenshots taken with the CRT look on. It works in static buffers (nothing is
// allocated per call): main thread only. The bytes it gives are the same on every instruction set the engine
// is built for.
void crt_picture(const std::uint32_t* source, std::uint32_t* destination);
// The same for the output rows of source rows first to last only, as scale_2xsal_rows.
void crt_picture_rows(const std::uint32_t* source, std::uint32_t* destination, int first, int last);

// shape_fixtures.h -- small shapes and page resets for the picture and smooth-movement tests
#pragma once

#include <cstdint>
#include <cstring>

#include "picture/shapes.h"
#include "picture/smooth_recording.h"

// Every pixel opaque in one colour (0-3).
struct solid_shape {
    std::uint8_t bytes[shape_size];
    explicit solid_shape(int colour) {
        std::uint8_t data = static_cast<std::uint8_t>(colour * 0x55);
        for (int i = 0; i < shape_size; i += 2) {
            bytes[i] = 0x00;
            bytes[i + 1] = data;
        }
    }
};

// Every pair (FF, 00): a shape that changes nothing when drawn masked.
struct clear_shape {
    std::uint8_t bytes[shape_size];
    clear_shape() {
        for (int i = 0; i < shape_size; i += 2) {
            bytes[i] = 0xFF;
            bytes[i + 1] = 0x00;
        }
    }
};

inline void reset_pictures() {
    std::memset(cga_screen, 0, sizeof cga_screen);
    std::memset(frame_page, 0, sizeof frame_page);
    std::memset(backdrop_page, 0, sizeof backdrop_page);
    std::memset(collision_probes, 0, sizeof collision_probes);
    smooth = {};
}

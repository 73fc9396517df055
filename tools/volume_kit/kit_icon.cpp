// kit_icon.cpp -- a volume picture enlarged pixel by pixel and written with the engine's PNG writer
#include "volume_kit/kit_icon.h"

#include <cstdint>
#include <vector>

#include "host/png_writer.h"
#include "volume_kit/kit_shapes.h"

// Checks the size and picture number, then builds a square image in memory by repeating each of
// the picture's 16x16 pixels and hands it to the PNG writer.
int write_kit_icon(const byte_buffer& igs, int picture, int size, const cga_palette& palette, const char* path,
                   std::string& error) {
    constexpr int side = 16;
    if (size < side || size % side != 0) {
        error = "an icon's size must be a multiple of 16, not " + std::to_string(size);
        return -1;
    }
    // Compares the picture's end with the buffer, so one cut short at the end of igs is refused
    // too.
    if (picture < 0 || static_cast<std::size_t>(picture + 1) * kit_shape_length > igs.size()) {
        error = "no picture " + std::to_string(picture);
        return -1;
    }
    const std::uint8_t* shape = igs.data() + static_cast<std::size_t>(picture) * kit_shape_length;
    int scale = size / side;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Whole division repeats pixels: at size 64 the scale is 4, so x 9, y 5 reads column
            // 2, row 1.
            int colour = kit_shape_colour(shape, y / scale, x / scale);
            pixels[static_cast<std::size_t>(y) * size + x] = palette_pixel(palette, colour < 0 ? 0 : colour);
        }
    if (write_png(path, pixels.data(), size, size) < 0) {
        error = std::string("can't write ") + path;
        return -1;
    }
    return 0;
}

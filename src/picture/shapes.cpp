// shapes.cpp -- drawing shapes into the level pages and the screen, and the probes the classic rules read
#include "picture/shapes.h"

#include <cstring>

#include "picture/smooth_recording.h"

std::uint8_t frame_page[cga_bytes];
std::uint8_t backdrop_page[cga_bytes];
std::uint8_t collision_probes[probe_count];

namespace {

constexpr int bank_rows_of_shape = 8;
constexpr int bytes_of_shape_row = 4;

bool accepted(int a, int b) {
    return a >= 0 && b >= 0 && a * cga_row_bytes + b <= last_page_index;
}

// The shape's 64 pairs onto an image at a linear index, in either mode.
template <bool masked>
void put_shape(std::uint8_t* image, const std::uint8_t* shape, int index) {
    for (int half = 0; half < 2; ++half) {
        std::uint8_t* bank = image + index + half * cga_bank_offset;
        const std::uint8_t* pairs = shape + half * shape_bank_half;
        for (int r = 0; r < bank_rows_of_shape; ++r) {
            for (int k = 0; k < bytes_of_shape_row; ++k) {
                std::uint8_t mask = pairs[8 * r + 2 * k];
                std::uint8_t data = pairs[8 * r + 2 * k + 1];
                std::uint8_t& to = bank[r * cga_row_bytes + k];
                to = masked ? static_cast<std::uint8_t>((to & mask) | data) : data;
            }
        }
    }
}

// A byte of the DOS model at an index relative to frame_page's first byte.
std::uint8_t frame_relative(int a, int b, int offset) {
    return segment_byte(static_cast<long>(frame_segment_offset) + a * cga_row_bytes + b + offset);
}

// Probe offsets from the shape's top-left byte: 80 per bank row down, 1 per byte right.
void read_probes(int a, int b, int first, const int* offsets, int count) {
    for (int i = 0; i < count; ++i) collision_probes[first + i] = frame_relative(a, b, offsets[i]);
}

}  // namespace

std::uint8_t segment_byte(long offset) {
    long in_backdrop = offset - backdrop_segment_offset;
    if (in_backdrop >= 0 && in_backdrop < page_modelled_bytes) return backdrop_page[in_backdrop];
    long in_frame = offset - frame_segment_offset;
    if (in_frame >= 0 && in_frame < page_modelled_bytes) return frame_page[in_frame];
    return 0;
}

void draw_masked(const std::uint8_t* shape, int a, int b, int tag) {
    if (!accepted(a, b)) return;
    record_sprite(shape, a, b, tag);
    put_shape<true>(frame_page, shape, a * cga_row_bytes + b);
}

void draw_opaque(const std::uint8_t* shape, int a, int b) {
    if (!accepted(a, b)) return;
    record_tile(shape, a, b);
    put_shape<false>(frame_page, shape, a * cga_row_bytes + b);
}

void draw_backdrop(const std::uint8_t* shape, int a, int b) {
    if (accepted(a, b)) put_shape<false>(backdrop_page, shape, a * cga_row_bytes + b);
}

void draw_on_screen(const std::uint8_t* shape, int a, int b) {
    if (a < 0 || b < 0 || a * cga_row_bytes + b + play_area_offset > last_page_index) return;
    put_shape<false>(cga_screen, shape, a * cga_row_bytes + b + play_area_offset);
}

void draw_probe_below(const std::uint8_t* shape, int a, int b, int tag) {
    static constexpr int offsets[] = {641, 642};
    read_probes(a, b, 0, offsets, 2);
    draw_masked(shape, a, b, tag);
}

void draw_probe_below_sides(const std::uint8_t* shape, int a, int b, int tag) {
    static constexpr int offsets[] = {640, 643, 319, 324};
    read_probes(a, b, 0, offsets, 4);
    draw_masked(shape, a, b, tag);
}

void draw_probe_far(const std::uint8_t* shape, int a, int b, int tag) {
    static constexpr int offsets[] = {-1120, 881, 882};
    read_probes(a, b, 0, offsets, 3);
    draw_masked(shape, a, b, tag);
}

void draw_probe_above_sides(const std::uint8_t* shape, int a, int b, int tag) {
    static constexpr int offsets[] = {-81, -76, 79, 84};
    read_probes(a, b, 0, offsets, 4);
    draw_masked(shape, a, b, tag);
}

void draw_probe_inner_sides(const std::uint8_t* shape, int a, int b, int tag) {
    static constexpr int offsets[] = {80, 83, -1, 4};
    read_probes(a, b, 0, offsets, 4);
    draw_masked(shape, a, b, tag);
}

void draw_probe_below_edges(const std::uint8_t* shape, int a, int b, int tag) {
    static constexpr int offsets[] = {640, 643, -1, 4};
    read_probes(a, b, 0, offsets, 4);
    draw_masked(shape, a, b, tag);
}

void draw_probe_sides(const std::uint8_t* shape, int a, int b, int tag) {
    static constexpr int offsets[] = {79, 84};
    read_probes(a, b, 4, offsets, 2);
    draw_masked(shape, a, b, tag);
}

void draw_probe_eight(const std::uint8_t* shape, int a, int b, int tag) {
    static constexpr int offsets[] = {400, 403, 641, 642, 561, 562, -79, -78};
    for (int i = 0; i < 8; ++i) collision_probes[8 + i] = frame_relative(a, b, offsets[i]) != 0 ? 1 : 0;
    draw_masked(shape, a, b, tag);
}

void draw_at_pixel(std::uint8_t* image, const std::uint8_t* shape, int x, int y) {
    constexpr int last_row = 194;  // the modern rules never draw into the bottom five rows
    // A row of the shape is 16 pixels of mask and data, two bits each: 32 bits of each, leftmost pixel in the
    // top bits. Shifted to the pixel's place in its byte they span five bytes of the image, which are then
    // masked and filled a byte at a time; bits past the shape's own keep what is there (mask 3, data 0). A
    // frame draws every thing this way, so it must not cost a pixel's worth of shifts for each of 256 pixels.
    const int first_byte = x >> 2;                  // rounded down for a negative x too
    const int shift = 8 - 2 * (x & 3);
    const std::uint64_t covered = std::uint64_t{0xFFFFFFFF} << shift;
    constexpr std::uint64_t five_bytes = 0xFFFFFFFFFF;
    for (int i = 0; i < 16; ++i) {
        int py = y + i;
        if (py < 0 || py > last_row) continue;
        const std::uint8_t* pairs = shape + (i & 1) * shape_bank_half + (i >> 1) * 8;
        std::uint64_t mask = 0, data = 0;
        for (int b = 0; b < 4; ++b) {
            mask = mask << 8 | pairs[b * 2];
            data = data << 8 | pairs[b * 2 + 1];
        }
        mask = (mask << shift | ~covered) & five_bytes;
        data = data << shift;
        std::uint8_t* row = image + cga_row_offset(py);
        for (int k = 0; k < 5; ++k) {
            int column = first_byte + k;
            if (column < 0 || column >= cga_row_bytes) continue;
            int down = 32 - 8 * k;
            row[column] = static_cast<std::uint8_t>((row[column] & (mask >> down)) | (data >> down));
        }
    }
}

void begin_frame() {
    std::memcpy(frame_page, backdrop_page, page_modelled_bytes - 1);  // the DOS game's copy stops one byte short
    snapshot_scene();
}

void end_frame() {
    // 96 bank rows fill screen rows 8-199; the DOS game copied 120 bytes more, into the bank's hidden tail.
    constexpr int copied_bytes = page_bank_rows * cga_row_bytes + 120;
    std::memcpy(cga_screen + play_area_offset, frame_page, copied_bytes);
    std::memcpy(cga_screen + cga_bank_offset + play_area_offset, frame_page + cga_bank_offset, copied_bytes);
    capture_frame();
}

// scale_2xsal.cpp -- 2xSaL: the 320x200 picture doubled to 640x400 with the staircases of its edges rounded off
#include "host/scale_2xsal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

// The filter, for output pixel (X, Y): five column taps floor((2X + d) / 4) and five row taps floor((2Y + d) / 4),
// d = -2, 0, 1, 2, 4, clamped to the picture, give 13 neighbours P(i, j). Three candidate colours are weighted
// means of pair averages, each pair weighted by w = 1 / (dist + 0.00001) with dist the sum of the channel
// differences; the candidates are blended by their likeness to the centre P(2, 2). All in single precision.
//
// Written plainly that is ten pair weights and 25 divisions for each of the 256 000 output pixels. The taps
// make most of that repeat: output columns 2x and 2x + 1 have the taps (x-1, x, x, x, x+1) and (x, x, x, x+1,
// x+1), and rows likewise, so the five column-tapped planes of a row are three views (x-1, x, x+1) of one padded
// plane, every pair of the formulas joins a source pixel to itself or to one of its eight neighbours, and each
// of the four outputs of a source pixel (even or odd column, even or odd row) has its own short form of the 13
// taps. Pair weights are worked out once for each pair of neighbouring source pixels (four divisions a source
// pixel) and shared by the outputs that use them: 16 divisions an output pixel instead of 25. Each row loop runs
// over the 320 source columns for one kind of output, so the compiler does 4, 8 or 16 output pixels at a time.
// Every sum still adds the same terms in the same order as the formulas, and w(A, B) = w(B, A) and A + B = B + A
// exactly, so the bytes are the formulas' own; the tests hold them to a pixel-by-pixel version. Exact division
// only, never a reciprocal.

#include "host/vector_versions.h"  // no fused multiply-adds; AVX-512 and AVX2 versions

namespace {

constexpr int source_width = 320;
constexpr int source_height = 200;
constexpr int tap_count = 5;
constexpr int tap_offsets[tap_count] = {-2, 0, 1, 2, 4};  // in quarter source pixels from 2X (2Y)
constexpr float distance_floor = 0.00001f;                // keeps the weight of two equal pixels finite
constexpr float equal_weight = 1.0f / (0.0f + distance_floor);  // w(A, A)

// A plane holds one channel of a source row; plane index plane_origin + x is column x, and the two cells beside
// the picture hold the clamped columns -1 and 320, so that the taps x-1 and x+1 are plain offsets.
constexpr int plane_origin = 8;
constexpr int plane_length = plane_origin + source_width + 8;

// The tap tables: source column (row) of each tap of each output column (row). Built on the first call.
int column_taps[doubled_width][tap_count];
int row_taps[doubled_height][tap_count];
int plane_columns[plane_length];  // the source column each plane cell is read from (columns -1 to 320)
float channel_value[256];         // byte / 255
bool tables_built = false;

// The row cache: a source row in float planes, in the slot of its row number mod 4. An output row pair
// reads the rows above, at and below its centre row; the next pair needs one more, which takes the oldest slot.
struct cached_row {
    int row = -1;  // the source row held, -1 for none
    alignas(32) float red[plane_length];
    alignas(32) float green[plane_length];
    alignas(32) float blue[plane_length];
};
cached_row row_cache[4];

// Pair weights between a row and the row below it, at plane index plane_origin + x: vertical joins (x, y) and
// (x, y+1); diagonal (x, y) and (x+1, y+1); anti (x+1, y) and (x, y+1), for x = -1 to 319 (vertical 0 to 319).
// The seam below one centre row is the seam above the next.
struct row_seam {
    alignas(32) float vertical[plane_length];
    alignas(32) float diagonal[plane_length];
    alignas(32) float anti[plane_length];
};
row_seam seams[2];
alignas(32) float across[plane_length];  // w((x, y), (x+1, y)) along the centre row, x = -1 to 319

alignas(32) std::uint32_t even_columns[source_width];  // the output pixels 2x of one output row
alignas(32) std::uint32_t odd_columns[source_width];   // and 2x + 1

struct colour {
    float r, g, b;
};

[[gnu::always_inline]] inline colour at(const cached_row& row, int i) {
    return {row.red[i], row.green[i], row.blue[i]};
}

[[gnu::always_inline]] inline colour add(colour a, colour b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}

[[gnu::always_inline]] inline float weight(colour a, colour b) {
    return 1.0f / (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) + distance_floor);
}

// A candidate from pair weights and pair sums (A + B), terms in the order of the pairs.
[[gnu::always_inline]] inline colour mean_of_2(float w1, colour a1, float w2, colour a2) {
    float divisor = 2.0f * (w1 + w2);
    return {(w1 * a1.r + w2 * a2.r) / divisor, (w1 * a1.g + w2 * a2.g) / divisor, (w1 * a1.b + w2 * a2.b) / divisor};
}

[[gnu::always_inline]] inline colour mean_of_4(float w1, colour a1, float w2, colour a2, float w3, colour a3, float w4,
                                               colour a4) {
    float divisor = 2.0f * (w1 + w2 + w3 + w4);
    return {(w1 * a1.r + w2 * a2.r + w3 * a3.r + w4 * a4.r) / divisor,
            (w1 * a1.g + w2 * a2.g + w3 * a3.g + w4 * a4.g) / divisor,
            (w1 * a1.b + w2 * a2.b + w3 * a3.b + w4 * a4.b) / divisor};
}

// value < 0 gives 0, else min(value, 1) x 255 + 0.5 truncated. Scaling first and clamping the result to
// 0.5-255.5 gives the same bytes (rounding is monotonic, and 1 x 255 + 0.5 is exact) without a branch.
[[gnu::always_inline]] inline std::uint32_t channel_byte(float value) {
    float scaled = std::min(std::max(value * 255.0f + 0.5f, 0.5f), 255.5f);
    return static_cast<std::uint32_t>(static_cast<int>(scaled));
}

// The three candidates weighted by their likeness to the centre.
[[gnu::always_inline]] inline std::uint32_t blend(colour centre, colour d1, colour d2, colour d3) {
    float v1 = weight(d1, centre), v2 = weight(d2, centre), v3 = weight(d3, centre);
    float v = v1 + v2 + v3;
    return 0xFF000000u | channel_byte((v1 * d1.r + v2 * d2.r + v3 * d3.r) / v) << 16 |
           channel_byte((v1 * d1.g + v2 * d2.g + v3 * d3.g) / v) << 8 |
           channel_byte((v1 * d1.b + v2 * d2.b + v3 * d3.b) / v);
}

int floor_quarter(int value) {
    return value >= 0 ? value / 4 : -((3 - value) / 4);
}

void build_tables() {
    for (int x = 0; x < doubled_width; ++x)
        for (int t = 0; t < tap_count; ++t)
            column_taps[x][t] = std::clamp(floor_quarter(2 * x + tap_offsets[t]), 0, source_width - 1);
    for (int y = 0; y < doubled_height; ++y)
        for (int t = 0; t < tap_count; ++t)
            row_taps[y][t] = std::clamp(floor_quarter(2 * y + tap_offsets[t]), 0, source_height - 1);
    // Output column 2x reads x-1, x and x+1 through taps 0, 2 and 4: the plane cells left of, at and right of x.
    for (int i = 0; i < plane_length; ++i) plane_columns[i] = 0;
    for (int x = 0; x < source_width; ++x) {
        plane_columns[plane_origin + x - 1] = column_taps[2 * x][0];
        plane_columns[plane_origin + x] = column_taps[2 * x][2];
        plane_columns[plane_origin + x + 1] = column_taps[2 * x][4];
    }
    for (int b = 0; b < 256; ++b) channel_value[b] = static_cast<float>(b) / 255.0f;
    tables_built = true;
}

const cached_row& fetch_row(const std::uint32_t* source, int row) {
    cached_row& slot = row_cache[row % 4];
    if (slot.row == row) return slot;
    const std::uint32_t* pixels = source + row * source_width;
    for (int i = plane_origin - 1; i <= plane_origin + source_width; ++i) {
        std::uint32_t pixel = pixels[plane_columns[i]];
        slot.red[i] = channel_value[pixel >> 16 & 0xFF];
        slot.green[i] = channel_value[pixel >> 8 & 0xFF];
        slot.blue[i] = channel_value[pixel & 0xFF];
    }
    slot.row = row;
    return slot;
}

void weigh_across(const cached_row& __restrict row) {
    for (int i = plane_origin; i < plane_origin + source_width; ++i) across[i] = weight(at(row, i), at(row, i + 1));
    const int left = plane_origin - 1;  // column -1 is column 0
    across[left] = weight(at(row, left), at(row, left + 1));
}

void weigh_seam(const cached_row& __restrict upper, const cached_row& __restrict lower,
                row_seam& __restrict seam) {
    for (int i = plane_origin; i < plane_origin + source_width; ++i) {
        seam.vertical[i] = weight(at(upper, i), at(lower, i));
        seam.diagonal[i] = weight(at(upper, i), at(lower, i + 1));
        seam.anti[i] = weight(at(upper, i + 1), at(lower, i));
    }
    const int left = plane_origin - 1;
    seam.diagonal[left] = weight(at(upper, left), at(lower, left + 1));
    seam.anti[left] = weight(at(upper, left + 1), at(lower, left));
}

// Output row 2y: the columns 2x take taps (x-1, x, x, x, x+1) both ways, 2x + 1 take (x, x, x, x+1, x+1) across.
void even_row(const cached_row& up, const cached_row& mid, const cached_row& down, const row_seam& above,
              const row_seam& below) {
    for (int x = 0; x < source_width; ++x) {
        const int i = plane_origin + x;
        colour s = at(mid, i), left = at(mid, i - 1), n = at(up, i), south = at(down, i);
        float w_left = across[i - 1], w_right = across[i], w_up = above.vertical[i], w_down = below.vertical[i];
        colour ss = add(s, s), ls = add(left, s), sr = add(s, at(mid, i + 1)), sn = add(s, n), so = add(s, south);
        // All four near diagonals are the centre itself.
        colour d1 = mean_of_2(equal_weight, ss, equal_weight, ss);
        colour d2 = mean_of_4(w_left, ls, w_right, sr, w_right, sr, w_left, ls);
        colour d3 = mean_of_4(w_down, so, w_up, sn, w_up, sn, w_down, so);
        even_columns[x] = blend(s, d1, d2, d3);
    }
    for (int x = 0; x < source_width; ++x) {
        const int i = plane_origin + x;
        colour s = at(mid, i), right = at(mid, i + 1);
        float w_right = across[i];
        colour sr = add(s, right);
        // The near diagonals are the centre and its right neighbour; so are all four outer side pixels.
        colour d1 = mean_of_2(w_right, sr, w_right, sr);
        colour d2 = mean_of_4(w_right, sr, w_right, sr, w_right, sr, w_right, sr);
        colour d3 = mean_of_4(below.diagonal[i], add(s, at(down, i + 1)), above.anti[i], add(s, at(up, i + 1)),
                              above.diagonal[i], add(at(up, i), right), below.anti[i], add(at(down, i), right));
        odd_columns[x] = blend(s, d1, d2, d3);
    }
}

// Output row 2y + 1: rows (y, y, y, y+1, y+1).
void odd_row(const cached_row& mid, const cached_row& down, const row_seam& below) {
    for (int x = 0; x < source_width; ++x) {
        const int i = plane_origin + x;
        colour s = at(mid, i), south = at(down, i);
        float w_down = below.vertical[i];
        colour so = add(s, south);
        // The near diagonals are the centre and the pixel below it; so are the outer top and bottom pixels.
        colour d1 = mean_of_2(w_down, so, w_down, so);
        colour d2 = mean_of_4(below.diagonal[i - 1], add(at(mid, i - 1), south), below.diagonal[i],
                              add(s, at(down, i + 1)), below.anti[i], add(south, at(mid, i + 1)), below.anti[i - 1],
                              add(at(down, i - 1), s));
        colour d3 = mean_of_4(w_down, so, w_down, so, w_down, so, w_down, so);
        even_columns[x] = blend(s, d1, d2, d3);
    }
    for (int x = 0; x < source_width; ++x) {
        const int i = plane_origin + x;
        colour s = at(mid, i);
        float w_diagonal = below.diagonal[i], w_anti = below.anti[i];
        colour sq = add(s, at(down, i + 1)), br = add(at(down, i), at(mid, i + 1));
        // The four near diagonals are the 2x2 block of source pixels; each candidate pairs its opposite corners.
        colour d1 = mean_of_2(w_diagonal, sq, w_anti, br);
        colour d2 = mean_of_4(w_diagonal, sq, w_diagonal, sq, w_anti, br, w_anti, br);
        colour d3 = mean_of_4(w_diagonal, sq, w_anti, br, w_diagonal, sq, w_anti, br);
        odd_columns[x] = blend(s, d1, d2, d3);
    }
}

void store_row(std::uint32_t* out) {
    for (int x = 0; x < source_width; ++x) {
        out[2 * x] = even_columns[x];
        out[2 * x + 1] = odd_columns[x];
    }
}

}  // namespace

void scale_2xsal(const std::uint32_t* source, std::uint32_t* destination) {
    scale_2xsal_rows(source, destination, 0, source_height - 1);
}

VECTOR_VERSIONS void scale_2xsal_rows(const std::uint32_t* source, std::uint32_t* destination, int first, int last) {
    if (!tables_built) build_tables();
    first = std::max(first, 0);
    last = std::min(last, source_height - 1);
    for (cached_row& slot : row_cache) slot.row = -1;  // a new picture
    row_seam* above = &seams[0];
    row_seam* below = &seams[1];
    for (int y = first; y <= last; ++y) {
        // Output rows 2y and 2y + 1 read the source rows y-1, y and y+1 through row taps 0, 2 and 4.
        const cached_row& up = fetch_row(source, row_taps[2 * y][0]);
        const cached_row& mid = fetch_row(source, row_taps[2 * y][2]);
        const cached_row& down = fetch_row(source, row_taps[2 * y][4]);
        // The seam above the first row: the one the row above would have left (the top row clamped onto itself).
        if (y == first) weigh_seam(up, mid, *above);
        weigh_seam(mid, down, *below);
        weigh_across(mid);
        even_row(up, mid, down, *above, *below);
        store_row(destination + (2 * y) * doubled_width);
        odd_row(mid, down, *below);
        store_row(destination + (2 * y + 1) * doubled_width);
        std::swap(above, below);
    }
}

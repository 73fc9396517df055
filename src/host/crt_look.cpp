// crt_look.cpp -- the CRT picture of the screenshots: 2xSaL, then the shadow mask's stripes applied in software
#include <algorithm>
#include <cstdint>

#include "host/crt_look.h"

#include "host/vector_versions.h"  // no fused multiply-adds; AVX-512 and AVX2 versions

namespace {

// Each pixel keeps one channel bright and dims the other two, like the phosphor stripes behind a shadow mask.
constexpr float strong_factor = 1.1653f;
constexpr float weak_factor = 0.7929f;

// The stripe of pixel (x, y) is ((stripe_phase + 3y + x) mod 6) div 2: 0 red, 1 green, 2 blue, two pixels wide,
// each row shifted by three pixels (half a period) against the one above; the top row begins blue, blue.
constexpr int stripe_phase = 4;

// The factor of each channel at each column, for the even rows (phase 4) and the odd rows (phase 1). Built on
// the first call.
float row_factors[2][3][doubled_width];
bool factors_built = false;

void build_factors() {
    for (int parity = 0; parity < 2; ++parity)
        for (int x = 0; x < doubled_width; ++x) {
            int stripe = (stripe_phase + 3 * parity + x) % 6 / 2;
            for (int channel = 0; channel < 3; ++channel)
                row_factors[parity][channel][x] = channel == stripe ? strong_factor : weak_factor;
        }
    factors_built = true;
}

// (byte / 255) x factor, clamped to 0-1, x 255 + 0.5, truncated. Scaling first and clamping the result to
// 0.5-255.5 gives the same bytes (rounding is monotonic, and 1 x 255 + 0.5 is exact) without a branch.
[[gnu::always_inline]] inline std::uint32_t masked_channel(std::uint32_t byte, float factor) {
    float value = static_cast<float>(static_cast<int>(byte)) / 255.0f * factor;
    return static_cast<std::uint32_t>(static_cast<int>(std::min(std::max(value * 255.0f + 0.5f, 0.5f), 255.5f)));
}

[[gnu::always_inline]] inline void mask_row(std::uint32_t* __restrict row, const float (&factors)[3][doubled_width]) {
    for (int x = 0; x < doubled_width; ++x) {
        std::uint32_t pixel = row[x];
        row[x] = 0xFF000000u | masked_channel(pixel >> 16 & 0xFF, factors[0][x]) << 16 |
                 masked_channel(pixel >> 8 & 0xFF, factors[1][x]) << 8 | masked_channel(pixel & 0xFF, factors[2][x]);
    }
}

VECTOR_VERSIONS void apply_mask(std::uint32_t* picture, int first_row, int last_row) {
    for (int y = first_row; y <= last_row; ++y) mask_row(picture + y * doubled_width, row_factors[y % 2]);
}

}  // namespace

void crt_picture(const std::uint32_t* source, std::uint32_t* destination) {
    crt_picture_rows(source, destination, 0, doubled_height / 2 - 1);
}

void crt_picture_rows(const std::uint32_t* source, std::uint32_t* destination, int first, int last) {
    if (!factors_built) build_factors();
    first = std::max(first, 0);
    last = std::min(last, doubled_height / 2 - 1);
    if (first > last) return;
    scale_2xsal_rows(source, destination, first, last);
    apply_mask(destination, 2 * first, 2 * last + 1);
}

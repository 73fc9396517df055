// reference_2xsal.h -- 2xSaL and the shadow mask written out pixel by pixel: the yardstick for the engine's fast code
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// Plain single-precision arithmetic, each product rounded before it is added, whatever the instruction set.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC optimize("fp-contract=off")
#endif

// Every output pixel looks up its five column and five row taps, gathers its 13 source pixels afresh and works
// out all ten pair weights, three candidates and the blend on its own: slow, and plainly the filter's
// definition. The tests hold the engine to it byte for byte; the benchmark measures the engine against it.
namespace reference {

constexpr int source_width = 320;
constexpr int source_height = 200;
constexpr int output_width = 640;
constexpr int output_height = 400;

struct colour {
    float r, g, b;
};

inline colour channels(std::uint32_t pixel) {
    return {static_cast<float>(pixel >> 16 & 0xFF) / 255.0f, static_cast<float>(pixel >> 8 & 0xFF) / 255.0f,
            static_cast<float>(pixel & 0xFF) / 255.0f};
}

inline float dist(colour a, colour b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

inline float w(colour a, colour b) {
    return 1.0f / (dist(a, b) + 0.00001f);
}

// The weighted mean of the pair averages: sum of w(A, B) * (A + B) over 2 * sum of w(A, B), pairs in order.
template <int n>
colour candidate(const colour (&a)[n], const colour (&b)[n]) {
    float sum_r = 0.0f, sum_g = 0.0f, sum_b = 0.0f, sum_w = 0.0f;
    for (int k = 0; k < n; ++k) {
        float weight = w(a[k], b[k]);
        sum_r += weight * (a[k].r + b[k].r);
        sum_g += weight * (a[k].g + b[k].g);
        sum_b += weight * (a[k].b + b[k].b);
        sum_w += weight;
    }
    float divisor = 2.0f * sum_w;
    return {sum_r / divisor, sum_g / divisor, sum_b / divisor};
}

inline std::uint32_t channel_byte(float value) {
    if (value < 0.0f) return 0;
    return static_cast<std::uint32_t>(std::min(value, 1.0f) * 255.0f + 0.5f);
}

inline int floor_quarter(int value) {
    return static_cast<int>(std::floor(static_cast<double>(value) / 4.0));
}

inline void scale_2xsal(const std::uint32_t* source, std::uint32_t* destination) {
    static const int d[5] = {-2, 0, 1, 2, 4};
    for (int y_out = 0; y_out < output_height; ++y_out) {
        for (int x_out = 0; x_out < output_width; ++x_out) {
            int column[5], row[5];
            for (int t = 0; t < 5; ++t) {
                column[t] = std::clamp(floor_quarter(2 * x_out + d[t]), 0, source_width - 1);
                row[t] = std::clamp(floor_quarter(2 * y_out + d[t]), 0, source_height - 1);
            }
            auto p = [&](int i, int j) { return channels(source[row[j] * source_width + column[i]]); };
            colour c = p(2, 2);
            colour d1 = candidate<2>({p(1, 1), p(3, 1)}, {p(3, 3), p(1, 3)});
            colour d2 = candidate<4>({p(0, 1), p(1, 1), p(1, 3), p(0, 3)}, {p(3, 3), p(4, 3), p(4, 1), p(3, 1)});
            colour d3 = candidate<4>({p(1, 1), p(1, 3), p(1, 0), p(1, 4)}, {p(3, 4), p(3, 0), p(3, 3), p(3, 1)});
            float v1 = w(d1, c), v2 = w(d2, c), v3 = w(d3, c);
            float v = v1 + v2 + v3;
            std::uint32_t r = channel_byte((v1 * d1.r + v2 * d2.r + v3 * d3.r) / v);
            std::uint32_t g = channel_byte((v1 * d1.g + v2 * d2.g + v3 * d3.g) / v);
            std::uint32_t b = channel_byte((v1 * d1.b + v2 * d2.b + v3 * d3.b) / v);
            destination[y_out * output_width + x_out] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
}

// The shadow mask over a 640x400 picture in place: stripe p = ((4 + 3y + x) mod 6) div 2 keeps channel p
// (0 red, 1 green, 2 blue) strong and dims the other two.
inline void shadow_mask(std::uint32_t* picture) {
    for (int y = 0; y < output_height; ++y) {
        for (int x = 0; x < output_width; ++x) {
            std::uint32_t& pixel = picture[y * output_width + x];
            int stripe = (4 + 3 * y + x) % 6 / 2;
            std::uint32_t result = 0xFF000000u;
            for (int channel = 0; channel < 3; ++channel) {
                int shift = 16 - 8 * channel;
                float value = static_cast<float>(pixel >> shift & 0xFF) / 255.0f;
                value *= channel == stripe ? 1.1653f : 0.7929f;
                value = std::clamp(value, 0.0f, 1.0f);
                result |= static_cast<std::uint32_t>(value * 255.0f + 0.5f) << shift;
            }
            pixel = result;
        }
    }
}

}  // namespace reference

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC pop_options
#endif

// smooth_presentation.cpp -- the glide between classic steps: the frame to show now, and sprites as pixels
#include "host/smooth_presentation.h"

#include <cmath>
#include <cstring>

#include "picture/shapes.h"

namespace {

constexpr double longest_frame_gap = 0.1;            // a stall moves things at most this long's worth at once
constexpr float classic_steps_per_second = 18.206512451171875f;
constexpr float history_divisor = 6;                 // whatever the history's length, so a young track starts slow
constexpr int play_area_end = page_bank_rows * cga_row_bytes + 120;  // both banks' play area, in bytes

bool play_area_unchanged() {
    for (int bank = 0; bank < 2; ++bank) {
        int from = bank * cga_bank_offset + play_area_offset;
        if (std::memcmp(cga_screen + from, smooth.captured_screen + from, play_area_end) != 0) return false;
    }
    return true;
}

// Moves one axis of a track's shown position toward its target: at the pace the history shows, faster while
// more than two steps' worth behind.
float glide(float shown, float target, const float* history, int count, float dt) {
    float average = 0;
    for (int i = 1; i < count; ++i) average += std::fabs(history[i] - history[i - 1]);
    average /= history_divisor;
    float d = target - shown;
    float distance = std::fabs(d);
    float speed = distance <= 2 * average ? average : 2 * (distance - 2 * average) + average;
    float step = speed * classic_steps_per_second * dt;
    if (step >= distance) return target;
    return d > 0 ? shown + step : shown - step;
}

const sprite_track* track_of(int id) {
    for (int i = 0; i < smooth.track_count; ++i)
        if (smooth.tracks[i].id == id) return &smooth.tracks[i];
    return nullptr;
}

}  // namespace

bool build_smooth_frame(double t, std::uint8_t* scene_out, smooth_sprite* list_out, int& count_out) {
    count_out = 0;
    double dt = t - smooth.last_time;
    if (dt < 0) dt = 0;
    if (dt > longest_frame_gap) dt = longest_frame_gap;
    smooth.last_time = t;
    // Anything drawn over the play area after the step (a dialog, a message, the next level's first picture)
    // shows as it is until the next step is captured.
    if (!smooth.frame_ready || !play_area_unchanged()) return false;

    float step_dt = static_cast<float>(dt);
    for (int i = 0; i < smooth.track_count; ++i) {
        sprite_track& track = smooth.tracks[i];
        track.shown_x = glide(track.shown_x, track.target_x, track.history_x, track.count, step_dt);
        track.shown_y = glide(track.shown_y, track.target_y, track.history_y, track.count, step_dt);
    }

    // The current status line and edges around the captured step's scene.
    std::memcpy(scene_out, cga_screen, cga_bytes);
    for (int bank = 0; bank < 2; ++bank) {
        int from = bank * cga_bank_offset + play_area_offset;
        std::memcpy(scene_out + from, smooth.captured_scene_screen + from, play_area_end);
    }

    for (int s = 0; s < smooth.captured_sprite_count; ++s) {
        const drawn_sprite& drawn = smooth.captured_sprites[s];
        smooth_sprite& out = list_out[count_out++];
        out.shape = drawn.shape;
        out.hidden = drawn.hidden;
        out.tag = drawn.tag;
        const sprite_track* track = drawn.tag != no_draw_tag ? track_of(drawn.tag) : nullptr;
        if (track) {
            out.x = track->shown_x;
            out.y = track->shown_y;
        } else {
            out.x = 4.0f * static_cast<float>(drawn.byte_column);
            out.y = 2.0f * static_cast<float>(drawn.bank_row) + play_area_row;
        }
    }
    return true;
}

void sprite_pixels(const std::uint8_t* shape, std::uint64_t hidden, const cga_palette& palette,
                   std::uint32_t (&out)[16 * 16]) {
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 16; ++j) {
            const std::uint8_t* pair = shape + (i & 1) * shape_bank_half + (i >> 1) * 8 + (j >> 2) * 2;
            int shift = (3 - (j & 3)) * 2;
            int mask = pair[0] >> shift & 3;
            int data = pair[1] >> shift & 3;
            bool transparent = (hidden >> (4 * i + (j >> 2)) & 1) || (mask != 0 && data == 0);
            out[i * 16 + j] = transparent ? 0 : palette_pixel(palette, data);
        }
    }
}

void draw_sprite_rgb(const smooth_sprite& sprite, const cga_palette& palette, std::uint32_t* pixels) {
    std::uint32_t image[16 * 16];
    sprite_pixels(sprite.shape, sprite.hidden, palette, image);
    // Whole CGA pixels: the 2xSaL filter then runs over the result.
    int x0 = static_cast<int>(std::floor(sprite.x + 0.5f));
    int y0 = static_cast<int>(std::floor(sprite.y + 0.5f));
    for (int i = 0; i < 16; ++i) {
        int y = y0 + i;
        if (y < play_area_row || y >= screen_height) continue;
        for (int j = 0; j < 16; ++j) {
            int x = x0 + j;
            if (x < 0 || x >= screen_width || image[i * 16 + j] == 0) continue;
            pixels[y * screen_width + x] = image[i * 16 + j];
        }
    }
}

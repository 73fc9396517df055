// smooth_recording.cpp -- the recording side of smooth movement: the scene, the sprites of a step, their tracks
#include "picture/smooth_recording.h"

#include <cmath>
#include <cstring>

#include "picture/shapes.h"

// Drawing hooks build two records of a step: a page with the background and opaque tiles but no
// masked sprites, and a list of the masked draws with the bytes later tiles covered. The capture
// copies both, with the screen, and matches tagged sprites to tracks that live on between steps.
// All of it shares this one global, so a step must take the snapshot first, record its draws in
// their real order, and capture last.
smooth_movement smooth;

namespace {

// A shape has 16 rows of 4 bytes, so 64 set bits mean nothing of it shows.
constexpr std::uint64_t all_hidden = ~std::uint64_t{0};
constexpr float largest_glide_x = 16;   // pixels across one step may move and still glide
constexpr float largest_glide_y = 24;   // pixels down

// The bytes of the play area in the cga_screen layout: rows 8-199 of both banks and the hidden tails after them.
constexpr int play_area_bytes = page_bank_rows * cga_row_bytes + 120;

// Shapes hold pairs of an AND mask and an OR value; FF with 00 leaves every screen byte as it was.
bool changes_nothing(const std::uint8_t* shape) {
    for (int i = 0; i < shape_size; i += 2)
        if (shape[i] != 0xFF || shape[i + 1] != 0x00) return false;
    return true;
}

float pixel_x(const drawn_sprite& s) {
    return 4.0f * static_cast<float>(s.byte_column);
}

// The two banks interleave, so one bank row spans two screen lines: bank row 10 lies 20 lines
// below the play area's top.
float pixel_y(const drawn_sprite& s) {
    return 2.0f * static_cast<float>(s.bank_row) + play_area_row;
}

void restart_track(sprite_track& track, int id, float x, float y) {
    track.id = id;
    track.target_x = track.shown_x = x;
    track.target_y = track.shown_y = y;
    track.history_x[0] = x;
    track.history_y[0] = y;
    track.count = 1;
    track.seen = 1;
}

// Leaves shown_x and shown_y alone, so the drawn position can trail the new target.
void follow_track(sprite_track& track, float x, float y) {
    if (track.count == track_history) {
        // A full history drops its oldest entry: positions 1-6 move to 0-5 and the new one lands
        // at 6. The ranges overlap, hence memmove.
        std::memmove(track.history_x, track.history_x + 1, sizeof(float) * (track_history - 1));
        std::memmove(track.history_y, track.history_y + 1, sizeof(float) * (track_history - 1));
        --track.count;
    }
    track.history_x[track.count] = x;
    track.history_y[track.count] = y;
    ++track.count;
    track.target_x = x;
    track.target_y = y;
    track.seen = 1;
}

void update_tracks() {
    for (int i = 0; i < smooth.track_count; ++i) smooth.tracks[i].seen = 0;
    for (int s = 0; s < smooth.captured_sprite_count; ++s) {
        const drawn_sprite& sprite = smooth.captured_sprites[s];
        if (sprite.tag == no_draw_tag) continue;
        float x = pixel_x(sprite);
        float y = pixel_y(sprite);
        sprite_track* track = nullptr;
        for (int i = 0; i < smooth.track_count && !track; ++i)
            if (smooth.tracks[i].id == sprite.tag) track = &smooth.tracks[i];
        if (track) {
            // Seen is already set when this tag was matched earlier in the same capture. From x =
            // 100, a move to 116 glides and one to 120 restarts.
            bool glides = !track->seen && std::fabs(x - track->target_x) <= largest_glide_x &&
                          std::fabs(y - track->target_y) <= largest_glide_y;
            // A long jump, or a second sprite with the same tag in one step, starts the track again there.
            if (glides) {
                follow_track(*track, x, y);
            } else {
                restart_track(*track, sprite.tag, x, y);
            }
        } else if (smooth.track_count < max_tracks) {
            // Tracks of vanished sprites still hold their slots here, so with a full table a new
            // tag goes untracked this step.
            restart_track(smooth.tracks[smooth.track_count++], sprite.tag, x, y);
        }
    }
    int kept = 0;
    // Compacts in place; kept never passes i, so no unread track is overwritten. A tag absent for
    // one step loses its history.
    for (int i = 0; i < smooth.track_count; ++i)
        if (smooth.tracks[i].seen) smooth.tracks[kept++] = smooth.tracks[i];
    smooth.track_count = kept;
}

}  // namespace

void snapshot_scene() {
    std::memcpy(smooth.smooth_scene, frame_page, cga_bytes);
    smooth.drawn_sprite_count = 0;
}

void record_sprite(const std::uint8_t* shape, int a, int b, int tag) {
    if (smooth.drawn_sprite_count >= max_drawn_sprites || changes_nothing(shape)) return;
    // Only the shape pointer is stored, so the bytes must stay valid while the recorded or
    // captured list is in use.
    smooth.drawn_sprites[smooth.drawn_sprite_count++] = {shape, a, b, tag, 0};
}

void record_tile(const std::uint8_t* shape, int a, int b) {
    int index = a * cga_row_bytes + b;
    for (int half = 0; half < 2; ++half)
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < 4; ++k)
                smooth.smooth_scene[index + half * cga_bank_offset + r * cga_row_bytes + k] =
                    shape[half * shape_bank_half + 8 * r + 2 * k + 1];

    // Sprites drawn earlier in the step lose the bytes the tile covers, in both banks.
    int kept = 0;
    for (int s = 0; s < smooth.drawn_sprite_count; ++s) {
        drawn_sprite& sprite = smooth.drawn_sprites[s];
        for (int r = 0; r < 8; ++r) {
            for (int k = 0; k < 4; ++k) {
                // The sprite byte's offset from the tile's corner. With 80-byte rows, two rows
                // down and one byte right gives 161: row 2, column 1, covered. One byte left gives
                // -1 or 79, both rejected.
                int rel = (sprite.bank_row + r - a) * cga_row_bytes + (sprite.byte_column + k - b);
                if (rel >= 0 && rel < 8 * cga_row_bytes && rel % cga_row_bytes < 4)
                    sprite.hidden |= std::uint64_t{1} << (8 * r + k) | std::uint64_t{1} << (8 * r + k + 4);
            }
        }
        if (sprite.hidden != all_hidden) smooth.drawn_sprites[kept++] = sprite;
    }
    smooth.drawn_sprite_count = kept;
}

void capture_frame() {
    std::memcpy(smooth.captured_screen, cga_screen, cga_bytes);
    std::memcpy(smooth.captured_scene_screen, cga_screen, cga_bytes);
    for (int bank = 0; bank < 2; ++bank)
        std::memcpy(smooth.captured_scene_screen + bank * cga_bank_offset + play_area_offset,
                    smooth.smooth_scene + bank * cga_bank_offset, play_area_bytes);
    std::memcpy(smooth.captured_sprites, smooth.drawn_sprites, sizeof(drawn_sprite) * smooth.drawn_sprite_count);
    smooth.captured_sprite_count = smooth.drawn_sprite_count;
    smooth.frame_ready = true;
    // Reads the captured sprites, so it must follow their copy.
    update_tracks();
}

void forget_tracks() {
    smooth.track_count = 0;
}

int check_scene() {
    static std::uint8_t work[cga_bytes];
    std::memcpy(work, smooth.smooth_scene, cga_bytes);
    for (int s = 0; s < smooth.drawn_sprite_count; ++s) {
        const drawn_sprite& sprite = smooth.drawn_sprites[s];
        int index = sprite.bank_row * cga_row_bytes + sprite.byte_column;
        for (int i = 0; i < 16; ++i) {
            for (int k = 0; k < 4; ++k) {
                // Row i = 5 is row 2 of the second bank, with its hidden flags in bits 20-23.
                if (sprite.hidden >> (4 * i + k) & 1) continue;
                const std::uint8_t* pair = sprite.shape + (i & 1) * shape_bank_half + (i >> 1) * 8 + 2 * k;
                std::uint8_t& to = work[index + (i & 1) * cga_bank_offset + (i >> 1) * cga_row_bytes + k];
                to = static_cast<std::uint8_t>((to & pair[0]) | pair[1]);
            }
        }
    }
    int differing = 0;
    for (int i = 0; i < cga_bytes; ++i) differing += work[i] != frame_page[i];
    return differing;
}

// presentation.cpp -- converting the picture and showing it in the window, plain or with the CRT look
#include "host/presentation.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "host/clock.h"
#include "host/crt_look.h"
#include "host/smooth_presentation.h"
#include "host/smooth_textures.h"
#include "host/window.h"
#include "picture/cga_screen.h"
#include "picture/monitor_looks.h"
#include "picture/screen_notes.h"
#include "settings/settings.h"

namespace {

// The shadow mask's three colours: one channel doubled to 0x95 x 2 / 255 (about 1.17 times), the other two
// dimmed to 0x65 x 2 / 255 (about 0.79 times) by the blend mode that multiplies twice the mask by the picture.
constexpr std::uint32_t mask_colours[3] = {0xFF956565, 0xFF659565, 0xFF656595};

// The CRT look's work: the converted picture, the copy 2xSaL last ran on, and its 640x400 result.
std::uint32_t converted[screen_width * screen_height];
std::uint32_t filtered_source[screen_width * screen_height];
bool filtered_source_kept = false;
std::uint32_t doubled[doubled_width * doubled_height];

picture_source shown_from = picture_source::screen;

// The smooth-movement picture of the current presentation.
std::uint8_t smooth_image[cga_bytes];
// The picture with the engine's notes over it, when one is shown.
std::uint8_t noted_image[cga_bytes];
smooth_sprite smooth_list[max_drawn_sprites];
int smooth_count = 0;

// What the last presentation showed. When the next one would show the same (same bytes, palette, look, output
// size and smooth sprites, and the window kept its contents) it is skipped: an idle game costs next to nothing.
struct shown_picture {
    bool valid = false;
    std::uint8_t image[cga_bytes] = {};
    cga_palette palette = {};
    int crt = 0;
    int scale = 0;
    int aspect = 0;
    int output_width = 0;
    int output_height = 0;
    bool smooth = false;
    smooth_sprite sprites[max_drawn_sprites];
    int sprite_count = 0;
};
shown_picture shown;

bool same_sprite(const smooth_sprite& a, const smooth_sprite& b) {
    return a.shape == b.shape && a.hidden == b.hidden && a.x == b.x && a.y == b.y;
}

bool same_as_shown(const std::uint8_t* image, const cga_palette& palette, int output_width, int output_height,
                   bool smooth_showing) {
    if (!shown.valid || host.stale) return false;
    if (shown.crt != active_settings.crt || shown.smooth != smooth_showing) return false;
    if (shown.scale != active_settings.scale || shown.aspect != active_settings.aspect) return false;
    if (shown.output_width != output_width || shown.output_height != output_height) return false;
    if (std::memcmp(&shown.palette, &palette, sizeof palette) != 0) return false;
    if (std::memcmp(shown.image, image, cga_bytes) != 0) return false;
    if (smooth_showing) {
        if (shown.sprite_count != smooth_count) return false;
        for (int i = 0; i < smooth_count; ++i)
            if (!same_sprite(shown.sprites[i], smooth_list[i])) return false;
    }
    return true;
}

void remember_shown(const std::uint8_t* image, const cga_palette& palette, int output_width, int output_height,
                    bool smooth_showing) {
    shown.valid = true;
    std::memcpy(shown.image, image, cga_bytes);
    shown.palette = palette;
    shown.crt = active_settings.crt;
    shown.scale = active_settings.scale;
    shown.aspect = active_settings.aspect;
    shown.output_width = output_width;
    shown.output_height = output_height;
    shown.smooth = smooth_showing;
    shown.sprite_count = smooth_showing ? smooth_count : 0;
    for (int i = 0; i < shown.sprite_count; ++i) shown.sprites[i] = smooth_list[i];
}

// Makes the mask texture for a rectangle of w x h output pixels. A renderer that cannot blend with the custom
// mode (SDL's software renderer, for one) gets no mask texture, once and for the rest of the run: the mask is
// then laid over the doubled picture before it is uploaded, as in the screenshots.
void build_mask(int w, int h) {
    if (host.mask_texture) SDL_DestroyTexture(host.mask_texture);
    host.mask_texture = nullptr;
    host.mask_width = 0;
    host.mask_height = 0;
    SDL_Texture* texture = SDL_CreateTexture(host.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    std::uint32_t* pixels = texture ? new (std::nothrow) std::uint32_t[static_cast<std::size_t>(w) * h] : nullptr;
    SDL_BlendMode multiply_twice = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_SRC_COLOR, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    if (!pixels || SDL_SetTextureBlendMode(texture, multiply_twice) != 0) {
        delete[] pixels;
        if (texture) SDL_DestroyTexture(texture);
        host.mask_failed = true;
        filtered_source_kept = false;  // the doubled picture is made again, with the mask in it
        return;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = mask_pixel(x, y);
    SDL_UpdateTexture(texture, nullptr, pixels, w * 4);
    delete[] pixels;
    host.mask_texture = texture;
    host.mask_width = w;
    host.mask_height = h;
}

// The black bars beside the picture's rectangle, which the picture then covers: a whole-window clear would
// write every pixel of the rectangle twice, which SDL's software renderer pays for at each present.
void clear_around(const SDL_Rect& rect) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(host.renderer, &w, &h);
    const SDL_Rect bars[4] = {
        {0, 0, w, rect.y},                                          // above
        {0, rect.y + rect.h, w, h - rect.y - rect.h},               // below
        {0, rect.y, rect.x, rect.h},                                // left
        {rect.x + rect.w, rect.y, w - rect.x - rect.w, rect.h},     // right
    };
    SDL_SetRenderDrawColor(host.renderer, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(host.renderer, &bar);
}

bool row_changed(int y) {
    const std::size_t at = static_cast<std::size_t>(y) * screen_width;
    return std::memcmp(converted + at, filtered_source + at, screen_width * sizeof converted[0]) != 0;
}

// 2xSaL (and the mask, where the renderer cannot blend it) again for the rows of the picture that changed since
// the last time and the rows beside them, which read them, in runs, each uploaded on its own: a game's picture
// changes in a few bands where things move.
void filter_changed_rows() {
    bool redo[screen_height];
    for (int y = 0; y < screen_height; ++y) redo[y] = !filtered_source_kept;
    if (filtered_source_kept) {
        for (int y = 0; y < screen_height; ++y) {
            if (!row_changed(y)) continue;
            for (int near = std::max(y - 1, 0); near <= std::min(y + 1, screen_height - 1); ++near) redo[near] = true;
        }
    }
    for (int first = 0; first < screen_height;) {
        if (!redo[first]) {
            ++first;
            continue;
        }
        int last = first;
        while (last + 1 < screen_height && redo[last + 1]) ++last;
        if (host.mask_failed)
            crt_picture_rows(converted, doubled, first, last);
        else
            scale_2xsal_rows(converted, doubled, first, last);
        const SDL_Rect rows = {0, 2 * first, doubled_width, 2 * (last - first + 1)};
        SDL_UpdateTexture(host.filtered_texture, &rows, doubled + rows.y * doubled_width, doubled_width * 4);
        first = last + 1;
    }
    std::memcpy(filtered_source, converted, sizeof converted);
    filtered_source_kept = true;
}

// The CRT look: the picture doubled with 2xSaL (again only where it changed), scaled smoothly to the
// rectangle, the shadow mask over it at the window's own pixels -- or, where the renderer cannot blend it, laid
// over the doubled picture in software.
void present_crt(const std::uint8_t* image, const cga_palette& palette, const SDL_Rect& rect, bool smooth_showing) {
    if (!host.mask_failed && (!host.mask_texture || host.mask_width != rect.w || host.mask_height != rect.h))
        build_mask(rect.w, rect.h);
    screen_to_rgb(image, converted, screen_width, palette);
    if (smooth_showing)
        for (int i = 0; i < smooth_count; ++i) draw_sprite_rgb(smooth_list[i], palette, converted);
    filter_changed_rows();
    clear_around(rect);
    SDL_RenderCopy(host.renderer, host.filtered_texture, nullptr, &rect);
    if (host.mask_texture) SDL_RenderCopy(host.renderer, host.mask_texture, nullptr, &rect);
    SDL_RenderPresent(host.renderer);
}

// The plain look: the CGA pixels enlarged as they are, the smooth sprites drawn over them as small textures.
// False when the picture's texture could not be had this time.
bool present_plain(const std::uint8_t* image, const cga_palette& palette, const SDL_Rect& rect,
                   bool smooth_showing) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(host.picture_texture, nullptr, &pixels, &pitch) != 0) return false;
    screen_to_rgb(image, static_cast<std::uint32_t*>(pixels), pitch / 4, palette);
    SDL_UnlockTexture(host.picture_texture);
    clear_around(rect);
    SDL_RenderCopy(host.renderer, host.picture_texture, nullptr, &rect);
    if (smooth_showing) draw_smooth_sprites(host.renderer, rect, smooth_list, smooth_count, palette);
    SDL_RenderPresent(host.renderer);
    return true;
}

}  // namespace

picture_rect letterbox(int output_width, int output_height, int scale, int aspect) {
    const long long shape_w = screen_width;
    const long long shape_h = aspect == aspect_4_3 ? screen_width * 3 / 4 : screen_height;
    long long w = output_width;
    long long h = output_height;
    picture_rect r;
    const long long multiple = std::min(w / shape_w, h / shape_h);
    if (scale == scale_integer && multiple >= 1) {
        r.width = static_cast<int>(shape_w * multiple);
        r.height = static_cast<int>(shape_h * multiple);
    } else if (w * shape_h > h * shape_w) {  // wider than the shape: bars left and right
        r.width = static_cast<int>(h * shape_w / shape_h);
        r.height = output_height;
    } else {                                 // taller: bars above and below
        r.width = output_width;
        r.height = static_cast<int>(w * shape_h / shape_w);
    }
    r.x = (output_width - r.width) / 2;
    r.y = (output_height - r.height) / 2;
    return r;
}

void show_picture_source(picture_source source) { shown_from = source; }

std::uint32_t mask_pixel(int x, int y) { return mask_colours[((x + 3 * y + 4) % 6) / 2]; }

present_outcome present_picture() {
    if (!host.renderer) return present_outcome::skipped;
    bool smooth_showing = false;
    if (active_settings.smooth && shown_from == picture_source::smooth_frame)
        smooth_showing = build_smooth_frame(seconds_clock(), smooth_image, smooth_list, smooth_count);
    const std::uint8_t* image =
        with_screen_notes(smooth_showing ? smooth_image : cga_screen, noted_image, seconds_clock());
    cga_palette palette = shown_palette();

    int output_width = 0;
    int output_height = 0;
    if (SDL_GetRendererOutputSize(host.renderer, &output_width, &output_height) != 0)
        return present_outcome::skipped;
    if (same_as_shown(image, palette, output_width, output_height, smooth_showing)) return present_outcome::skipped;

    picture_rect r = letterbox(output_width, output_height, active_settings.scale, active_settings.aspect);
    SDL_Rect rect = {r.x, r.y, r.width, r.height};
    if (active_settings.crt) {
        present_crt(image, palette, rect, smooth_showing);
    } else if (!present_plain(image, palette, rect, smooth_showing)) {
        return present_outcome::skipped;  // tried again at the next chance
    }
    remember_shown(image, palette, output_width, output_height, smooth_showing);
    host.stale = false;
    ++host.presents;
    return smooth_showing ? present_outcome::moving : present_outcome::still;
}

void forget_presentation() {
    if (host.mask_texture) SDL_DestroyTexture(host.mask_texture);
    host.mask_texture = nullptr;
    host.mask_width = 0;
    host.mask_height = 0;
    filtered_source_kept = false;
    shown.valid = false;
}

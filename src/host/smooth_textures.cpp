// smooth_textures.cpp -- the plain look's moving things: each sprite a small cached texture over the picture
#include "host/smooth_textures.h"

#include <SDL.h>

#include <cstring>

namespace {

constexpr int max_cached_textures = 160;

struct cached_texture {
    const std::uint8_t* shape;
    std::uint64_t hidden;
    SDL_Texture* texture;
};

// Textures are made once per (shape, hidden bytes) and kept while the palette stays the same, so a steady
// scene creates none.
struct texture_cache {
    cached_texture entries[max_cached_textures];
    int count = 0;
    cga_palette palette{};
};
texture_cache cache;

SDL_Texture* sprite_texture(SDL_Renderer* renderer, const smooth_sprite& sprite, const cga_palette& palette) {
    if (std::memcmp(&palette, &cache.palette, sizeof palette) != 0 || cache.count == max_cached_textures) {
        forget_sprite_textures();
        cache.palette = palette;
    }
    for (int i = 0; i < cache.count; ++i)
        if (cache.entries[i].shape == sprite.shape && cache.entries[i].hidden == sprite.hidden)
            return cache.entries[i].texture;

    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
    if (!texture) return nullptr;  // that sprite goes undrawn this time
    std::uint32_t pixels[16 * 16];
    sprite_pixels(sprite.shape, sprite.hidden, palette, pixels);
    SDL_UpdateTexture(texture, nullptr, pixels, 16 * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    cache.entries[cache.count++] = {sprite.shape, sprite.hidden, texture};
    return texture;
}

}  // namespace

void draw_smooth_sprites(SDL_Renderer* renderer, const SDL_Rect& picture, const smooth_sprite* list, int count,
                         const cga_palette& palette) {
    float sx = static_cast<float>(picture.w) / screen_width;
    float sy = static_cast<float>(picture.h) / screen_height;
    // The status line (the top 8 CGA rows) is never drawn over.
    int status_rows = static_cast<int>(sy * 8 + 0.5f);
    SDL_Rect clip = {picture.x, picture.y + status_rows, picture.w, picture.h - status_rows};
    SDL_RenderSetClipRect(renderer, &clip);
    for (int i = 0; i < count; ++i) {
        SDL_Texture* texture = sprite_texture(renderer, list[i], palette);
        if (!texture) continue;
        // Fractions of a CGA pixel: this is what makes the glide smooth on a large window.
        SDL_FRect where = {static_cast<float>(picture.x) + list[i].x * sx,
                           static_cast<float>(picture.y) + list[i].y * sy, 16 * sx, 16 * sy};
        SDL_RenderCopyF(renderer, texture, nullptr, &where);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

void forget_sprite_textures() {
    for (int i = 0; i < cache.count; ++i) SDL_DestroyTexture(cache.entries[i].texture);
    cache.count = 0;
}

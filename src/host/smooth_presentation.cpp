// smooth_presentation.cpp -- IN PROGRESS
#include "host/smooth_movement.h"
#include "host/smooth_textures.h"

bool build_smooth_frame(double, std::uint8_t*, smooth_sprite*, int& count_out) { count_out = 0; return false; }
void draw_sprite_rgb(const smooth_sprite&, const cga_palette&, std::uint32_t*) {}
void sprite_pixels(const std::uint8_t*, std::uint64_t, const cga_palette&, std::uint32_t (&out)[16 * 16]) {
    for (auto& p : out) p = 0;
}
void draw_smooth_sprites(SDL_Renderer*, const SDL_Rect&, const smooth_sprite*, int, const cga_palette&) {}
void forget_sprite_textures() {}

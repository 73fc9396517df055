// smooth_textures.h -- the plain look's moving things: sprites as small textures drawn over the picture
#pragma once

#include "host/smooth_presentation.h"

struct SDL_Renderer;
struct SDL_Rect;

// Draws the sprites over the picture rectangle at fractions of a CGA pixel, never over the status line. The
// textures are cached by shape and hidden bytes and made again when the palette changes.
void draw_smooth_sprites(SDL_Renderer* renderer, const SDL_Rect& picture, const smooth_sprite* list, int count,
                         const cga_palette& palette);
// Destroys every cached texture: before the renderer goes.
void forget_sprite_textures();

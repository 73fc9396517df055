// renderer_choice.h -- which renderer draws the window: the graphics card's, or SDL's own software renderer
#pragma once

struct SDL_Window;
struct SDL_Renderer;

// True when an OpenGL renderer string names a rasterizer that runs on the processor (Mesa's llvmpipe,
// softpipe and swrast, and the like): a "GPU" renderer there is slower to start and larger than SDL's own
// software renderer, and no faster.
bool is_software_rasterizer(const char* gl_renderer);

// The renderer for the window as display.renderer chooses: renderer_gpu the first accelerated one SDL offers
// (its software one when there is none), renderer_software SDL's software renderer, renderer_auto the
// accelerated one unless the machine has no graphics device (no DRM render node: decided before any OpenGL is
// loaded) or its OpenGL runs on the processor. With `vsync` each present waits for the display's refresh. Null
// when no renderer can be made.
SDL_Renderer* make_renderer(SDL_Window* window, int choice, bool vsync);

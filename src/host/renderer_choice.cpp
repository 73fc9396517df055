// renderer_choice.cpp -- the renderer made for the window, and the software rasterizers told from graphics cards
#include "host/renderer_choice.h"

#include <SDL.h>

#include <dirent.h>

#include <cctype>
#include <cstring>

#include "settings/settings.h"

namespace {

constexpr unsigned gl_renderer_name = 0x1F01;  // GL_RENDERER

// The names Mesa and others give their processor-run rasterizers, compared without regard to case.
const char* const software_names[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"};

bool contains_folded(const char* text, const char* word) {
    const std::size_t length = std::strlen(word);
    for (; *text; ++text) {
        std::size_t i = 0;
        while (i < length && text[i] &&
               std::tolower(static_cast<unsigned char>(text[i])) == static_cast<unsigned char>(word[i]))
            ++i;
        if (i == length) return true;
    }
    return false;
}

// The OpenGL renderer string of an OpenGL or OpenGL ES renderer just made (its context is current); null for
// any other kind of renderer.
const char* gl_renderer_of(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return nullptr;
    using get_string = const unsigned char* (*)(unsigned);
    auto gl_get_string = reinterpret_cast<get_string>(SDL_GL_GetProcAddress("glGetString"));
    return gl_get_string ? reinterpret_cast<const char*>(gl_get_string(gl_renderer_name)) : nullptr;
}

// Whether the machine has a graphics device a driver serves (a DRM render node): without one every OpenGL is
// drawn by the processor, and loading it only costs time and memory.
bool has_render_node(const char* folder) {
    DIR* dir = opendir(folder);
    if (!dir) return false;
    bool found = false;
    while (const dirent* entry = readdir(dir))
        if (std::strncmp(entry->d_name, "renderD", 7) == 0) found = true;
    closedir(dir);
    return found;
}

}  // namespace

bool is_software_rasterizer(const char* gl_renderer) {
    if (!gl_renderer) return false;
    for (const char* name : software_names)
        if (contains_folded(gl_renderer, name)) return true;
    return false;
}

SDL_Renderer* make_renderer(SDL_Window* window, int choice, bool vsync) {
    SDL_Renderer* renderer = nullptr;
    if (choice == renderer_auto && !has_render_node("/dev/dri")) choice = renderer_software;
    if (choice != renderer_software) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (renderer && choice == renderer_auto && is_software_rasterizer(gl_renderer_of(renderer))) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    if (!renderer) {
        // SDL would otherwise show the software renderer's picture through an OpenGL texture of the window's
        // (loading the very rasterizer auto meant to avoid, or the OpenGL that just failed); the window system's
        // own framebuffer shows it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    // Asked of the renderer made rather than in its flags: a renderer that cannot wait for the refresh is still
    // taken, and presents as fast as the pump asks.
    if (renderer) SDL_RenderSetVSync(renderer, vsync ? 1 : 0);
    return renderer;
}

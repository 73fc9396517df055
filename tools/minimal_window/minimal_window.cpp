// minimal_window.cpp -- the least an SDL program does to show a 320x200 picture: the yardstick of the window's cost
//
// quil-minimal-window SECONDS RATE [software|auto]
//
// Opens a 960x600 window and, RATE times a second for SECONDS, writes a changing 320x200 picture into a streaming
// texture, copies it enlarged over the window and presents it. The presents are paced by the program's own clock,
// not the display's, so the rate is the one asked for. "software" (the default) takes SDL's software renderer,
// "auto" SDL's first choice.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: quil-minimal-window SECONDS RATE [software|auto]\n", stderr);
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const int rate = std::atoi(argv[2]);
    const bool software = argc < 4 || std::strcmp(argv[3], "auto") != 0;
    if (seconds <= 0 || rate <= 0) {
        std::fputs("quil-minimal-window: SECONDS and RATE must be above 0\n", stderr);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    // The software renderer draws into the window system's own framebuffer, as quil's does.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 600, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : 0) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_STREAMING, 320, 200)
                                    : nullptr;
    if (!texture) {
        std::fprintf(stderr, "quil-minimal-window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    const Uint64 end = start + static_cast<Uint64>(seconds * static_cast<double>(frequency));
    Uint64 next = start;
    bool quit = false;
    for (std::uint32_t frame = 0; !quit; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) quit = true;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
            for (int y = 0; y < 200; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
                for (int x = 0; x < 320; ++x) row[x] = ((x + frame) / 16 + y / 16) % 2 ? 0xFF55FFFFu : 0xFF000000u;
            }
            SDL_UnlockTexture(texture);
        }
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        next += frequency / static_cast<Uint64>(rate);
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= end) break;
        if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

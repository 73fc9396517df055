// dummy_window.h -- the tests' window on SDL's dummy video driver: a desktop of 1024x768, the software renderer
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/pump.h"
#include "host/window.h"
#include "picture/cga_screen.h"
#include "settings/settings.h"

// Opens the window from the plain look in a window, on a black screen; closes it and puts the settings back after.
class WindowOnDummyDriver : public ::testing::Test {
protected:
    void SetUp() override {
        reset_pump();
        active_settings = {};
        active_settings.crt = 0;
        active_settings.smooth = 0;
        active_settings.fullscreen = 0;
        cga_palette_state = {};
        std::memset(cga_screen, 0, sizeof cga_screen);
        char error[300];
        ASSERT_EQ(open_host("Catacombs of Quil", error, sizeof error), 0) << error;
    }
    void TearDown() override {
        close_host();
        reset_pump();
        active_settings = {};
        cga_palette_state = {};
        std::memset(cga_screen, 0, sizeof cga_screen);
    }

    // The window's pixels as the renderer last drew them.
    static std::vector<std::uint32_t> read_window(int& w, int& h) {
        SDL_GetRendererOutputSize(host.renderer, &w, &h);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
        SDL_RenderReadPixels(host.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
        return pixels;
    }
};

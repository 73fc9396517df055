// window_presentation_test.cpp -- the letterbox, the shadow mask, and presentation through a real SDL window
#include "host/presentation.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/clock.h"
#include "host/crt_look.h"
#include "host/dummy_window.h"
#include "host/live_switches.h"
#include "host/pump.h"
#include "host/window.h"
#include "picture/cga_screen.h"
#include "settings/settings.h"

namespace {

TEST(WindowPresentation, ThePictureKeepsItsShapeInAnyOutput) {
    struct row {
        int w, h;
        int x, y, width, height;
    } rows[] = {
        {1920, 1080, 96, 0, 1728, 1080},
        {1000, 1000, 0, 187, 1000, 625},
        {960, 600, 0, 0, 960, 600},     // exactly 16:10
        {1024, 768, 0, 64, 1024, 640},
        {321, 200, 0, 0, 320, 200},     // one column too wide: the odd column stays on the right
        {3, 1, 1, 0, 1, 1},             // integer arithmetic truncates toward zero
        {1, 1, 0, 0, 1, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.w << "x" << r.h);
        picture_rect rect = letterbox(r.w, r.h);
        EXPECT_EQ(rect.x, r.x);
        EXPECT_EQ(rect.y, r.y);
        EXPECT_EQ(rect.width, r.width);
        EXPECT_EQ(rect.height, r.height);
    }
}

// Whole multiples of the CGA pixels, and the DOS monitor's 4:3 shape: 320x240 a multiple, each CGA row 1.2 times
// as tall as a column is wide.
TEST(WindowPresentation, IntegerScaleAndTheFourThreeShapeAtSeveralSizes) {
    struct row {
        int w, h, scale, aspect;
        int x, y, width, height;
    } rows[] = {
        {1920, 1080, scale_integer, aspect_square, 160, 40, 1600, 1000},   // 5 times
        {1920, 1080, scale_integer, aspect_4_3, 320, 60, 1280, 960},      // 4 times 320x240
        {1920, 1080, scale_fit, aspect_4_3, 240, 0, 1440, 1080},
        {1024, 768, scale_integer, aspect_square, 32, 84, 960, 600},
        {1024, 768, scale_fit, aspect_4_3, 0, 0, 1024, 768},
        {1280, 720, scale_integer, aspect_4_3, 160, 0, 960, 720},         // 3 times: 720 is exactly 3 x 240
        {639, 399, scale_integer, aspect_square, 159, 99, 320, 200},      // once: the rest is black
        {300, 200, scale_integer, aspect_square, 0, 6, 300, 187},         // not even once: as large as fits
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.w << "x" << r.h << " scale " << r.scale << " aspect " << r.aspect);
        picture_rect rect = letterbox(r.w, r.h, r.scale, r.aspect);
        EXPECT_EQ(rect.x, r.x);
        EXPECT_EQ(rect.y, r.y);
        EXPECT_EQ(rect.width, r.width);
        EXPECT_EQ(rect.height, r.height);
    }
}

TEST(WindowPresentation, TheMaskRunsInStripesShiftedHalfAPeriodEachRow) {
    constexpr std::uint32_t r = 0xFF956565, g = 0xFF659565, b = 0xFF656595;
    const std::uint32_t first_rows[2][12] = {
        {b, b, r, r, g, g, b, b, r, r, g, g},
        {r, g, g, b, b, r, r, g, g, b, b, r},
    };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 12; ++x) {
            SCOPED_TRACE(testing::Message() << "x " << x << " y " << y);
            EXPECT_EQ(mask_pixel(x, y), first_rows[y % 2][x]);   // two rows make the whole pattern
            EXPECT_EQ(mask_pixel(x + 600, y + 1000), mask_pixel(x, y));
        }
}

TEST_F(WindowOnDummyDriver, PresentsAtMost70TimesASecondAndOnlyWhatChanged) {
    pump_and_present();
    ASSERT_EQ(host.presents, 1);

    // A change right after a presentation waits for its turn. (On a machine stalled past 1/70 s between the two
    // pumps the turn has come; the check is then tried again.)
    bool checked = false;
    for (int attempt = 0; attempt < 5 && !checked; ++attempt) {
        request_redraw();
        pump_and_present();
        long before = host.presents;
        std::uint64_t start = clock_counts();
        cga_screen[attempt] ^= 0xFF;
        pump_and_present();
        if (clock_counts() - start >= clock_frequency() / present_hz) continue;
        EXPECT_EQ(host.presents, before);
        checked = true;
    }
    ASSERT_TRUE(checked);
    request_redraw();  // the change that waited shows now
    pump_and_present();

    struct row {
        const char* what;
        void (*change)();
        long added;
    } rows[] = {
        {"nothing changed", [] {}, 0},
        {"a byte of the picture", [] { cga_screen[9000] = 0x55; }, 1},
        {"the palette", [] { cga_palette_state.background_colour = 1; }, 1},
        {"the look", [] { active_settings.crt = 1; }, 1},
        {"nothing again", [] {}, 0},
        {"the window exposed", [] {
             SDL_Event event = {};
             event.type = SDL_WINDOWEVENT;
             event.window.event = SDL_WINDOWEVENT_EXPOSED;
             event.window.windowID = SDL_GetWindowID(host.window);
             SDL_PushEvent(&event);
         }, 1},
        {"the window's size", [] { SDL_SetWindowSize(host.window, 700, 700); }, 1},
    };
    testing::internal::CaptureStderr();
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        long before = host.presents;
        r.change();
        request_redraw();  // past the rate limit: the change alone decides
        pump_and_present();
        EXPECT_EQ(host.presents, before + r.added);
    }
    std::string err = testing::internal::GetCapturedStderr();
    // The software renderer cannot blend the shadow mask: it is laid over the doubled picture instead, without
    // a word.
    EXPECT_TRUE(host.mask_failed);
    EXPECT_EQ(err, "");
}

// SDL's software renderer cannot blend the mask over the window: the CRT look lays it over the doubled picture
// before the upload, so a 640x400 window shows exactly the CRT picture of the screenshots.
TEST_F(WindowOnDummyDriver, OnTheSoftwareRendererTheCrtLookIsTheScreenshotsPicture) {
    for (int i = 0; i < cga_bytes; ++i) cga_screen[i] = static_cast<std::uint8_t>(i * 7 + (i >> 6));
    active_settings.crt = 1;
    active_settings.scale = scale_fit;
    active_settings.aspect = aspect_square;
    SDL_SetWindowSize(host.window, doubled_width, doubled_height);
    // The whole picture, then pictures changed in a few bands (the top row, rows 90-91 and 93, the bottom
    // row), which are filtered again only there and beside them.
    const std::vector<std::vector<int>> changed_rows = {{}, {0, 90, 91, 93, 199}, {100}};
    for (const std::vector<int>& rows : changed_rows) {
        SCOPED_TRACE(rows.size());
        for (int y : rows)
            for (int x = 0; x < cga_row_bytes; x += 3) cga_screen[cga_row_offset(y) + x] ^= 0x5A;
        request_redraw();
        pump_and_present();
        int w = 0, h = 0;
        const std::vector<std::uint32_t> pixels = read_window(w, h);
        ASSERT_EQ(w, doubled_width);
        ASSERT_EQ(h, doubled_height);
        std::vector<std::uint32_t> converted(screen_width * screen_height), expected(doubled_width * doubled_height);
        screen_to_rgb(cga_screen, converted.data(), screen_width, current_palette());
        crt_picture(converted.data(), expected.data());
        int different = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) different += (pixels[i] | 0xFF000000u) != expected[i];
        EXPECT_EQ(different, 0);
    }
}

TEST_F(WindowOnDummyDriver, FullScreenLetterboxesThePictureBetweenBlackBars) {
    std::memset(cga_screen, 0xFF, sizeof cga_screen);   // colour 3 everywhere
    std::uint32_t colour_3 = palette_pixel(current_palette(), 3);
    switch_fullscreen(true);
    pump_and_present();

    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels = read_window(w, h);
    ASSERT_EQ(w, 1024);
    ASSERT_EQ(h, 768);
    picture_rect rect = letterbox(w, h, active_settings.scale, active_settings.aspect);
    ASSERT_GT(rect.width, 0);
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * w + x] | 0xFF000000u; };
    // The picture's corners and middle are drawn; just outside each of its edges, and the output's corners, black.
    const int right = rect.x + rect.width - 1, bottom = rect.y + rect.height - 1;
    for (auto [x, y] : {std::pair{rect.x, rect.y}, {right, bottom}, {w / 2, h / 2}}) EXPECT_EQ(at(x, y), colour_3);
    if (rect.y > 0) {
        EXPECT_EQ(at(w / 2, rect.y - 1), 0xFF000000u);
    }
    if (bottom < h - 1) {
        EXPECT_EQ(at(w / 2, bottom + 1), 0xFF000000u);
    }
    if (rect.x > 0) {
        EXPECT_EQ(at(rect.x - 1, h / 2), 0xFF000000u);
    }
    if (right < w - 1) {
        EXPECT_EQ(at(right + 1, h / 2), 0xFF000000u);
    }
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, h - 1}}) EXPECT_EQ(at(x, y), 0xFF000000u);

    switch_fullscreen(false);
    EXPECT_EQ(active_settings.fullscreen, 0);
    EXPECT_EQ(SDL_GetWindowFlags(host.window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

TEST_F(WindowOnDummyDriver, TheTitleNamesTheRulesThatPlay) {
    struct row {
        int physics, smooth;
        const char* title;
    } rows[] = {
        {physics_modern, 1, "Catacombs of Quil (modern)"},
        {physics_classic, 1, "Catacombs of Quil (smooth)"},
        {physics_classic, 0, "Catacombs of Quil"},
    };
    for (const row& r : rows) {
        active_settings.physics = r.physics;
        active_settings.smooth = r.smooth;
        set_window_title();
        EXPECT_STREQ(SDL_GetWindowTitle(host.window), r.title);
    }
}

TEST_F(WindowOnDummyDriver, ClosingTheWindowIsAQuitRequest) {
    EXPECT_TRUE(has_window());
    SDL_Event event = {};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    pump_and_present();
    EXPECT_TRUE(quit_requested());
    close_host();
    EXPECT_FALSE(has_window());
    EXPECT_EQ(host.window, nullptr);
}

}  // namespace

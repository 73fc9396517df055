// live_switches_test.cpp -- each live switch sets its setting, and an open window follows it at once
#include "host/live_switches.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "host/dummy_window.h"
#include "host/presentation.h"
#include "host/pump.h"
#include "host/window.h"
#include "settings/settings.h"

namespace {

TEST(LiveSwitches, WithoutAWindowOnlyTheSettingChanges) {
    struct row {
        const char* what;
        void (*flip)();
        settings after;  // preset, physics, smooth, crt, fullscreen, quick taps
    } rows[] = {
        {"physics", [] { switch_physics(physics_classic); }, {preset_modern, physics_classic, 1, 1, 1, 1}},
        {"smooth movement", [] { switch_smooth_movement(false); }, {preset_modern, physics_modern, 0, 1, 1, 1}},
        {"CRT look", [] { switch_crt_look(false); }, {preset_modern, physics_modern, 1, 0, 1, 1}},
        {"full screen", [] { switch_fullscreen(false); }, {preset_modern, physics_modern, 1, 1, 0, 1}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        active_settings = {};
        r.flip();
        EXPECT_EQ(std::memcmp(&active_settings, &r.after, sizeof r.after), 0);
        EXPECT_EQ(host.window, nullptr);
    }
    active_settings = {};
}

// Switched one after the other in an open window: the title names the rules, full screen and the cursor follow,
// and the picture is presented again at the very next pump whenever the look may have changed, even when none of
// its bytes did.
TEST_F(WindowOnDummyDriver, EachSwitchReachesTheWindowAtOnce) {
    active_settings.physics = physics_classic;
    show_picture_source(picture_source::screen);
    set_window_title();
    pump_and_present();
    ASSERT_EQ(host.presents, 1);

    struct row {
        const char* what;
        void (*flip)();
        const char* title;
        bool full_screen;
        long presented;  // at the next pump
    } rows[] = {
        {"smooth movement on", [] { switch_smooth_movement(true); }, "Catacombs of Quil (smooth)", false, 1},
        {"modern physics", [] { switch_physics(physics_modern); }, "Catacombs of Quil (modern)", false, 0},
        {"the CRT look on", [] { switch_crt_look(true); }, "Catacombs of Quil (modern)", false, 1},
        {"full screen", [] { switch_fullscreen(true); }, "Catacombs of Quil (modern)", true, 1},
        {"classic physics", [] { switch_physics(physics_classic); }, "Catacombs of Quil (smooth)", true, 0},
        {"smooth movement off", [] { switch_smooth_movement(false); }, "Catacombs of Quil", true, 1},
        {"the CRT look off", [] { switch_crt_look(false); }, "Catacombs of Quil", true, 1},
        {"back to the window", [] { switch_fullscreen(false); }, "Catacombs of Quil", false, 1},
    };
    testing::internal::CaptureStderr();  // the software renderer's note that the CRT look goes without its mask
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        const long before = host.presents;
        r.flip();
        pump_and_present();
        EXPECT_EQ(host.presents - before, r.presented);
        EXPECT_STREQ(SDL_GetWindowTitle(host.window), r.title);
        EXPECT_EQ((SDL_GetWindowFlags(host.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP,
                  r.full_screen);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), r.full_screen ? SDL_DISABLE : SDL_ENABLE);
    }
    testing::internal::GetCapturedStderr();
}

}  // namespace

// monitor_looks_test.cpp -- the CGA colours on green, amber and white phosphor monitors
#include "picture/monitor_looks.h"

#include <gtest/gtest.h>

#include "settings/settings.h"

namespace {

// Palette 1 bright on a blue background: colours of every brightness the monitors have to tell apart.
cga_palette palette_one_bright() {
    cga_palette palette;
    palette.colours[0] = {0x00, 0x00, 0xAA};  // blue
    palette.colours[1] = {0x55, 0xFF, 0xFF};  // light cyan
    palette.colours[2] = {0xFF, 0x55, 0xFF};  // light magenta
    palette.colours[3] = {0xFF, 0xFF, 0xFF};  // white
    return palette;
}

bool same(const rgb_triple& a, const rgb_triple& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Each colour's brightness in thousandths (blue 76, light cyan 800, light magenta 608, white 1000) scales the
// phosphor: worked by hand from 0.299 R + 0.587 G + 0.114 B.
TEST(MonitorLooks, EachColourIsThePhosphorAtItsBrightness) {
    struct row {
        int monitor;
        rgb_triple expected[4];
    } rows[] = {
        {monitor_green, {{4, 19, 0}, {52, 204, 0}, {39, 155, 0}, {0x41, 0xFF, 0x00}}},
        {monitor_amber, {{19, 13, 0}, {204, 140, 0}, {155, 107, 0}, {0xFF, 0xB0, 0x00}}},
        {monitor_white, {{18, 18, 19}, {192, 192, 204}, {145, 145, 155}, {0xF0, 0xF0, 0xFF}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.monitor);
        const cga_palette shown = through_monitor(palette_one_bright(), r.monitor);
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(c);
            EXPECT_TRUE(same(shown.colours[c], r.expected[c]))
                << int(shown.colours[c].r) << "," << int(shown.colours[c].g) << "," << int(shown.colours[c].b);
        }
    }
    // The colour monitor, and a value no monitor has, leave the palette as it is.
    for (int monitor : {monitor_colour, 9}) {
        const cga_palette shown = through_monitor(palette_one_bright(), monitor);
        for (int c = 0; c < 4; ++c) EXPECT_TRUE(same(shown.colours[c], palette_one_bright().colours[c]));
    }
}

}  // namespace

// monitor_looks.cpp -- the green, amber and white phosphors
#include "picture/monitor_looks.h"

#include "settings/settings.h"

namespace {

// P1 green, P3 amber and P4 white, as such monitors glowed at full brightness.
constexpr rgb_triple phosphors[] = {{0x41, 0xFF, 0x00}, {0xFF, 0xB0, 0x00}, {0xF0, 0xF0, 0xFF}};

}  // namespace

rgb_triple phosphor_colour(int monitor) {
    if (monitor < monitor_green || monitor > monitor_white) return {0xFF, 0xFF, 0xFF};
    return phosphors[monitor - monitor_green];
}

cga_palette through_monitor(const cga_palette& palette, int monitor) {
    if (monitor < monitor_green || monitor > monitor_white) return palette;
    const rgb_triple glow = phosphor_colour(monitor);
    cga_palette shown = palette;
    for (rgb_triple& colour : shown.colours) {
        // Brightness in thousandths of full: 299 + 587 + 114 = 1000.
        const int brightness = (299 * colour.r + 587 * colour.g + 114 * colour.b) / 255;
        colour.r = static_cast<std::uint8_t>(glow.r * brightness / 1000);
        colour.g = static_cast<std::uint8_t>(glow.g * brightness / 1000);
        colour.b = static_cast<std::uint8_t>(glow.b * brightness / 1000);
    }
    return shown;
}

cga_palette shown_palette() { return through_monitor(current_palette(), active_settings.monitor); }

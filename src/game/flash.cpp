// flash.cpp -- the background flash of an event: the CGA background colour for a moment
#include "game/flash.h"

#include "host/clock.h"
#include "host/pump.h"
#include "picture/cga_screen.h"

namespace {

constexpr int flash_ms = 40;  // how long a background flash stays visible

}  // namespace

void flash(int colour) {
    cga_palette_state.background_colour = colour;
    request_redraw();
    wait_ms(flash_ms);
    cga_palette_state.background_colour = 0;
    request_redraw();
}

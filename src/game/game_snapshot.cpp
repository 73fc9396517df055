// game_snapshot.cpp -- taking the game as a value and putting it back
#include "game/game_snapshot.h"

#include <cstring>

#include "host/pump.h"
#include "picture/smooth_recording.h"

namespace {

// The map level_copy was taken from, when it is one of the volume's; null before a level began.
std::uint8_t* copied_map(const game_state& state) {
    if (!state.volume || state.level_copy_of < 0 || state.level_copy_of >= level_count) return nullptr;
    return state.volume->levels[state.level_copy_of];
}

}  // namespace

void take_snapshot(game_snapshot& snapshot) {
    snapshot.state = game;
    if (const std::uint8_t* map = copied_map(game)) std::memcpy(snapshot.live_map, map, level_cells);
    std::memcpy(snapshot.screen, cga_screen, cga_bytes);
    std::memcpy(snapshot.frame, frame_page, cga_bytes);
    std::memcpy(snapshot.backdrop, backdrop_page, cga_bytes);
    std::memcpy(snapshot.probes, collision_probes, probe_count);
    snapshot.palette = cga_palette_state.number;
    snapshot.bright = cga_palette_state.bright;
    snapshot.background_colour = cga_palette_state.background_colour;
}

void put_snapshot(const game_snapshot& snapshot) {
    // Only the level being played differs from the volume's map; it goes back to how it began before the
    // snapshot's own level takes its changes.
    if (std::uint8_t* map = copied_map(game)) std::memcpy(map, game.level_copy, level_cells);
    game = snapshot.state;
    if (std::uint8_t* map = copied_map(game)) std::memcpy(map, snapshot.live_map, level_cells);
    std::memcpy(cga_screen, snapshot.screen, cga_bytes);
    std::memcpy(frame_page, snapshot.frame, cga_bytes);
    std::memcpy(backdrop_page, snapshot.backdrop, cga_bytes);
    std::memcpy(collision_probes, snapshot.probes, probe_count);
    cga_palette_state.number = snapshot.palette;
    cga_palette_state.bright = snapshot.bright;
    cga_palette_state.background_colour = snapshot.background_colour;
    // The things glide from where they are now, not from where another game had them.
    forget_tracks();
    request_redraw();
}

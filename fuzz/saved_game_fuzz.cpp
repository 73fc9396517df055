// saved_game_fuzz.cpp -- any bytes as a saved game (QUILn.SV1 and .SV2) restored with R during a game: the
// restored level begins, or the game ends when the level is past the last, never a crash
//
// The input's first byte splits it: its low six bits give the length of SV1 (cut to what follows), the rest is
// SV2; bit 6 set leaves SV1 out, bit 7 set leaves SV2 out.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_support.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/in_game_keys.h"
#include "game/play_session.h"
#include "game/session.h"
#include "input/dos_keyboard.h"
#include "volume/volume_image.h"

namespace {

constexpr std::uint8_t sv1_length_bits = 0x3F;
constexpr std::uint8_t no_sv1 = 0x40;
constexpr std::uint8_t no_sv2 = 0x80;

bool put_file(const std::string& path, bool present, const std::uint8_t* data, std::size_t size) {
    if (!present) {
        std::remove(path.c_str());
        return true;
    }
    return write_fuzz_file(path, data, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    volume_image& volume = fuzz_kit_volume();
    static const std::string sv1 = fuzz_folder() + "QUIL1.SV1";
    static const std::string sv2 = fuzz_folder() + "QUIL1.SV2";
    const std::uint8_t split = data[0];
    const std::size_t sv1_size = std::min<std::size_t>(split & sv1_length_bits, size - 1);
    if (!put_file(sv1, !(split & no_sv1), data + 1, sv1_size) ||
        !put_file(sv2, !(split & no_sv2), data + 1 + sv1_size, size - 1 - sv1_size))
        return 0;

    // A scripted game on level 7, as `--script` plays one: R asks nothing and restores at once.
    static const game_hooks no_hooks;
    game = {};
    start_session(volume, 6, 4, no_hooks);
    session.scripted = true;
    input_mode.play_input = false;
    begin_session_level();
    dos_keys.last_scan_code = dos_r;
    in_game_keys();
    if (game.progress.level <= last_level) begin_session_level();
    finish_session();
    return 0;
}

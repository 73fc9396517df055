// save_slot_fuzz.cpp -- any bytes as a save slot: refused with a message, or a game that plays on for a while
// under its rules; never a crash, an overread or a hang
//
// A slot is some 90 KB, most of it pictures, behind a check: random bytes would never reach the game's values. So
// an input's first byte says how to take it. Bit 0 clear: the rest is the file as it stands. Bit 0 set: the rest
// changes a slot the target made from a real game -- three bytes give an offset into it, the bytes after them are
// written over it from there; bit 1 set cuts the slot where they end. Either way the check is made whole again
// (bit 2 set leaves it as it is) and the slot is read as the kit volume's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "files/little_endian.h"
#include "frontend/save_slots.h"
#include "fuzz_support.h"
#include "game/game_snapshot.h"
#include "game/game_state.h"
#include "game/play_session.h"
#include "game/replay_file.h"
#include "game/session.h"
#include "game/step_pass.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "settings/settings.h"
#include "volume/volume_image.h"

namespace {

constexpr std::uint8_t patch_mode = 1, cut_after_patch = 2, keep_check = 4;
constexpr int passes_played = 60;

const game_hooks no_hooks;

// Level 3 of the kit volume, played a little under the rules given and kept as a slot.
std::vector<std::uint8_t> real_slot(volume_image& volume, bool modern) {
    active_settings.physics = modern ? physics_modern : physics_classic;
    game = {};
    start_session(volume, 2, 5, no_hooks);
    session.scripted = true;
    begin_session_level();
    rules_in_play().begin();
    for (int n = 0; n < 40; ++n) {
        game.keys = {};
        game.keys.right = 1;
        game.keys.jump = n % 20 == 0;
        step_pass(rules_in_play(), pass_keys::held, pass_pace::unpaced);
    }
    auto snapshot = std::make_unique<game_snapshot>();
    take_snapshot(*snapshot);
    finish_session();
    slot_summary summary;
    summary.level = 2;
    summary.modern = modern;
    return encode_save_slot(summary, *snapshot, replay_volume_hash(volume));
}

void make_check_whole(std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 8) return;
    const std::uint64_t hash = replay_hash(bytes.data(), bytes.size() - 8);
    for (int i = 0; i < 8; ++i) bytes[bytes.size() - 8 + i] = static_cast<std::uint8_t>(hash >> (8 * i));
}

// A game read from a slot, played on with keys the input chooses.
void play_on(volume_image& volume, const game_snapshot& snapshot, const std::uint8_t* keys, std::size_t key_count) {
    game = {};
    start_session(volume, snapshot.state.progress.level, 5, no_hooks);
    session.scripted = true;
    put_snapshot(snapshot);
    for (int n = 0; n < passes_played; ++n) {
        const std::uint8_t k = key_count ? keys[n % key_count] : 0;
        game.keys = {};
        game.keys.left = k & 1;
        game.keys.right = (k >> 1) & 1;
        game.keys.jump = (k >> 2) & 1;
        game.keys.fire = (k >> 3) & 1;
        const pass_result pass = step_pass(rules_in_play(), pass_keys::held, pass_pace::unpaced);
        if (pass.end == pass_end::finish || game.progress.level > last_level) break;
        if (pass.end == pass_end::restart) begin_session_level();
    }
    finish_session();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // As after the window closed: the game's own waits (a death, a sound) return at once.
    request_quit();
    volume_image& volume = fuzz_kit_volume();
    static const std::uint64_t volume_hash = replay_volume_hash(volume);
    static const std::vector<std::uint8_t> slots[2] = {real_slot(volume, false), real_slot(volume, true)};
    const std::uint8_t how = data[0];
    std::vector<std::uint8_t> bytes;
    const std::uint8_t* keys = data;
    std::size_t key_count = size;
    if (how & patch_mode) {
        if (size < 4) return 0;
        // Bit 3 picks the slot of the modern rules.
        bytes = slots[(how >> 3) & 1];
        const std::size_t offset = static_cast<std::size_t>(get_le(data + 1, 3)) % bytes.size();
        std::size_t end = offset;
        for (std::size_t i = 4; i < size && end < bytes.size(); ++i) bytes[end++] = data[i];
        if (how & cut_after_patch) bytes.resize(end);
        keys = data + 4;
        key_count = size - 4;
    } else {
        bytes.assign(data + 1, data + size);
    }
    if (!(how & keep_check)) make_check_whole(bytes);

    slot_summary summary;
    auto snapshot = std::make_unique<game_snapshot>();
    char error[slot_error_capacity] = "";
    const int read = decode_save_slot("fuzz.qsl", bytes.data(), bytes.size(), volume, volume_hash, summary,
                                      snapshot.get(), error, sizeof error);
    if (read < 0) {
        if (error[0] == '\0') std::abort();  // a refusal always says why
        return 0;
    }
    if (summary.status != slot_status::ready) std::abort();
    play_on(volume, *snapshot, keys, key_count);
    return 0;
}

// replay_file_fuzz.cpp -- any bytes as a replay file (--replay): refused with a message, or read to its last
// pass and, when it belongs to the kit's volume and is short, played; never a crash
//
// Each input is tried twice: as it is, and with its length and hash made whole again, so that the fields behind
// the check are reached as well.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "game/game_state.h"
#include "game/replay_file.h"
#include "game/replay_playback.h"
#include "volume/volume_image.h"

namespace {

constexpr std::size_t check_length = 12;        // the file's length, then the hash of what comes before it
constexpr std::uint32_t longest_played = 200;   // passes: a replay's waits are real ones, like a script's

void try_replay(const std::uint8_t* data, std::size_t size) {
    replay_contents contents;
    char error[300] = "";
    if (replay_decode("fuzz.qrp", data, size, contents, error, sizeof error) != 0) {
        if (error[0] == '\0') std::abort();  // a refusal always says why
        return;
    }
    // A file that was read has exactly the passes it says, and a summary that ends inside its field.
    if (std::memchr(contents.footer.summary, '\0', sizeof contents.footer.summary) == nullptr) std::abort();
    replay_cursor cursor;
    start_replay_cursor(cursor, contents);
    replay_pass pass;
    std::uint64_t passes = 0;
    while (next_replay_pass(cursor, pass)) ++passes;
    if (passes != contents.pass_count) std::abort();

    volume_image& volume = fuzz_kit_volume();
    if (contents.header.volume_hash != replay_volume_hash(volume) || contents.pass_count > longest_played) return;
    static const std::string path = fuzz_folder() + "fuzz.qrp";
    if (!write_fuzz_file(path, data, size)) return;
    replay_session(volume, path.c_str(), error, sizeof error);
    game = {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try_replay(data, size);
    if (size < check_length) return 0;
    std::vector<std::uint8_t> whole(data, data + size);
    const std::uint32_t length = static_cast<std::uint32_t>(size);
    for (int i = 0; i < 4; ++i) whole[size - check_length + i] = static_cast<std::uint8_t>(length >> (8 * i));
    const std::uint64_t hash = replay_hash(whole.data(), size - 8);
    for (int i = 0; i < 8; ++i) whole[size - 8 + i] = static_cast<std::uint8_t>(hash >> (8 * i));
    try_replay(whole.data(), whole.size());
    return 0;
}

// best_times_fuzz.cpp -- any bytes as a best-times file: refused with a message, or read as twenty levels' times
// that write back to the same bytes; never a crash
//
// Each input is tried twice: as it is, and with its check made whole again, so that the times behind the check
// are reached as well; and each for the volume the bytes name, so that they are read and not taken as another's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frontend/best_times.h"
#include "game/replay_file.h"

namespace {

constexpr std::size_t hash_at = 9;  // the volume's hash, after the magic and the version

void try_times(const std::uint8_t* data, std::size_t size) {
    std::uint64_t volume_hash = 0;
    if (size >= hash_at + 8) std::memcpy(&volume_hash, data + hash_at, 8);  // little-endian, as the file is
    best_times times;
    char error[best_times_error_capacity] = "";
    const int read = decode_best_times("fuzz.qbt", data, size, volume_hash, times, error, sizeof error);
    if (read < 0) {
        if (error[0] == '\0') std::abort();  // a refusal always says why
        return;
    }
    // Times read write back as the same bytes.
    const std::vector<std::uint8_t> again = encode_best_times(times);
    if (read == 0 && (again.size() != size || std::memcmp(again.data(), data, size) != 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try_times(data, size);
    if (size < 8) return 0;
    std::vector<std::uint8_t> whole(data, data + size);
    const std::uint64_t hash = replay_hash(whole.data(), size - 8);
    for (int i = 0; i < 8; ++i) whole[size - 8 + i] = static_cast<std::uint8_t>(hash >> (8 * i));
    try_times(whole.data(), whole.size());
    return 0;
}

// best_times.cpp -- the best-times file: a small checked file of this program's own, written whole
#include "frontend/best_times.h"

#include <cstdio>
#include <cstring>

#include "files/little_endian.h"
#include "game/replay_file.h"
#include "settings/player_files.h"
#include "settings/whole_file.h"
#include "volume/dos_exe.h"
#include "volume/volume_image.h"

namespace {

// The layout, little-endian: the magic, the version (1 byte), the volume's hash (8), then per level and rule set
// the best time in hundredths of a second (4 each, 0 for none), and the hash of everything before it (8).
constexpr char best_times_magic[8] = {'Q', 'U', 'I', 'L', 'B', 'E', 'S', 'T'};
// 8 + 1 + 8 + 20 * 2 * 4 + 8 = 185 bytes. The decoder accepts no other length, so a change to the
// table's size changes the format.
constexpr std::size_t best_times_length = sizeof best_times_magic + 1 + 8 + best_time_levels * 2 * 4 + 8;
constexpr std::size_t best_times_read_limit = 4096;

}  // namespace

std::vector<std::uint8_t> encode_best_times(const best_times& times) {
    std::vector<std::uint8_t> out(best_times_magic, best_times_magic + sizeof best_times_magic);
    put_le(out, best_times_version, 1);
    put_le(out, times.volume_hash, 8);
    for (const auto& level : times.centiseconds)
        for (std::uint32_t time : level) put_le(out, time, 4);
    // The hash is taken before its own 8 bytes are appended, so it covers the first 177 bytes,
    // just what the decoder hashes again.
    put_le(out, replay_hash(out.data(), out.size()), 8);
    return out;
}

// The table is emptied before any check, so on 1 or -1 the caller holds no times, only the hash of
// the volume it asked for.
int decode_best_times(const char* name, const std::uint8_t* bytes, std::size_t length, std::uint64_t volume_hash,
                      best_times& times, char* error_text, std::size_t error_capacity) {
    times = {};
    times.volume_hash = volume_hash;
    const std::size_t head = sizeof best_times_magic + 1;
    // The length is tested first, so neither the magic nor the version byte is read past the end
    // of a short or empty buffer.
    const bool ours = length >= head && std::memcmp(bytes, best_times_magic, sizeof best_times_magic) == 0;
    // Looked at before length and hash: a newer layout may differ in both and would otherwise be
    // called damaged.
    if (ours && bytes[sizeof best_times_magic] > best_times_version) {
        std::snprintf(error_text, error_capacity, "the best times in %s were written by a newer version of quil",
                      name);
        return -1;
    }
    // The length test must stay ahead of the hash test, as `length - 8` would wrap round for a
    // shorter buffer.
    if (!ours || bytes[sizeof best_times_magic] != best_times_version || length != best_times_length ||
        get_le(bytes + length - 8, 8) != replay_hash(bytes, length - 8)) {
        std::snprintf(error_text, error_capacity, "the best times in %s are damaged", name);
        return -1;
    }
    const std::uint8_t* at = bytes + head;
    if (get_le(at, 8) != volume_hash) return 1;
    at += 8;
    for (auto& level : times.centiseconds)
        for (std::uint32_t& time : level) {
            time = static_cast<std::uint32_t>(get_le(at, 4));
            at += 4;
        }
    return 0;
}

bool best_times_path(const volume_image& volume, char* out, std::size_t capacity) {
    char folder[player_path_capacity];
    if (!player_data_folder(volume.folder, folder, sizeof folder)) return false;
    // snprintf returns the length it needed, so a result of `capacity` or more means a cut-off
    // path, which is refused.
    const int written = std::snprintf(out, capacity, "%s%s-times.qbt", folder, volume.base_name);
    return written > 0 && static_cast<std::size_t>(written) < capacity;
}

int read_best_times(const volume_image& volume, best_times& times, char* error_text, std::size_t error_capacity) {
    times = {};
    times.volume_hash = replay_volume_hash(volume);
    char path[player_path_capacity];
    if (!best_times_path(volume, path, sizeof path)) return 0;
    // Tells a missing file from a bad one: an empty buffer would decode as damaged.
    std::FILE* probe = std::fopen(path, "rb");
    if (!probe) return 0;  // none kept yet
    std::fclose(probe);
    const byte_buffer bytes = read_entire_file(path, best_times_read_limit);
    // The hash goes in by value, so it outlasts the decoder's clearing of `times`. Another
    // volume's file (1) becomes 0 here, and the next write replaces it.
    return decode_best_times(path, bytes.data(), bytes.size(), times.volume_hash, times, error_text,
                             error_capacity) < 0
               ? -1
               : 0;
}

bool offer_best_time(best_times& times, int level, bool modern, long centiseconds) {
    // Zero is refused because it marks an empty entry, and the upper bound keeps the cast to 32
    // bits exact.
    if (level < 0 || level >= best_time_levels || centiseconds <= 0 || centiseconds > 0xFFFFFFFFL) return false;
    std::uint32_t& best = times.centiseconds[level][modern ? 1 : 0];
    // A tie is no improvement: against a best of 4210, 4210 returns false and 4209 is stored. Only
    // the table in memory changes; saving it takes write_best_times.
    if (best != 0 && best <= static_cast<std::uint32_t>(centiseconds)) return false;
    best = static_cast<std::uint32_t>(centiseconds);
    return true;
}

int write_best_times(const volume_image& volume, const best_times& times, char* error_text,
                     std::size_t error_capacity) {
    char path[player_path_capacity];
    if (!best_times_path(volume, path, sizeof path) || !make_parent_folders(path)) {
        std::snprintf(error_text, error_capacity, "no data folder to keep the best times in");
        return -1;
    }
    const std::vector<std::uint8_t> bytes = encode_best_times(times);
    return write_whole_file(path, bytes.data(), bytes.size(), error_text, error_capacity);
}

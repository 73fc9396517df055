// save_slots.cpp -- the save-slot file: the slot's summary and picture, then the game, checked as a whole
#include "frontend/save_slots.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "files/little_endian.h"
#include "files/regular_file.h"
#include "game/replay_file.h"
#include "game/snapshot_file.h"
#include "picture/shapes.h"
#include "settings/player_files.h"
#include "settings/whole_file.h"
#include "volume/dos_exe.h"
#include "volume/volume_image.h"

namespace {

// The layout, little-endian: the magic, the version (1 byte), the volume's hash (8), the level (1), the rules (1),
// the shots (2), the score (4), the date (8), whether the game was taken back (1), the picture, the game's length
// (4) and the game (snapshot_file), then the hash of everything before it (8).
constexpr char slot_magic[8] = {'Q', 'U', 'I', 'L', 'S', 'L', 'O', 'T'};
constexpr std::size_t version_at = sizeof slot_magic;
// The 8 skipped here are the volume hash between the version byte and the summary, so the summary
// starts at 8 + 1 + 8 = 17. These offsets must follow the order in which encode_save_slot writes,
// because decode_save_slot reads by them.
constexpr std::size_t summary_at = version_at + 1 + 8;
constexpr std::size_t summary_length = 1 + 1 + 2 + 4 + 8 + 1 + thumbnail_bytes;
// The 4 is the game's length field. With a picture of 4000 bytes the summary takes 4017, so the
// length lies at 4034 and the game starts at 4038.
constexpr std::size_t snapshot_at = summary_at + summary_length + 4;
constexpr std::size_t check_length = 8;
constexpr std::uint64_t slot_read_limit = 1u << 20;
constexpr int most_slot_shots = 0xFFFF;

// Sets the status, formats the reason and returns -1, so that a caller can refuse in a single
// return statement. The message is used as the format string and must hold exactly one %s, which
// takes the name.
int refuse(slot_summary& summary, slot_status status, const char* message, const char* name, char* error_text,
           std::size_t error_capacity) {
    summary.status = status;
    std::snprintf(error_text, error_capacity, message, name);
    return -1;
}

}  // namespace

void make_thumbnail(const std::uint8_t* screen, std::uint8_t* thumbnail) {
    // The pixels are ORed in below, so the bytes must start at zero.
    std::memset(thumbnail, 0, thumbnail_bytes);
    for (int y = 0; y < thumbnail_height; ++y)
        for (int x = 0; x < thumbnail_width; ++x) {
            // Takes the top left pixel of each 2x2 block; the other three are dropped, not
            // averaged.
            const int colour = image_pixel(screen, 2 * x, 2 * y);
            // The leftmost of four pixels goes into the top two bits. For x = 5 that is byte 1 of
            // the row, shifted left by (3 - 1) * 2 = 4.
            thumbnail[y * thumbnail_row_bytes + x / 4] |= static_cast<std::uint8_t>(colour << ((3 - (x & 3)) * 2));
        }
}

// Appends the fields one after another with no padding, so the order of the calls is the file
// format. A change of order or width needs the same change in the offsets above and in
// decode_save_slot, and a new save_slot_version. The summary's status is not written: decoding
// works it out afresh.
std::vector<std::uint8_t> encode_save_slot(const slot_summary& summary, const game_snapshot& snapshot,
                                           std::uint64_t volume_hash) {
    std::vector<std::uint8_t> out(slot_magic, slot_magic + sizeof slot_magic);
    put_le(out, save_slot_version, 1);
    put_le(out, volume_hash, 8);
    put_le(out, static_cast<std::uint64_t>(summary.level), 1);
    put_le(out, summary.modern ? 1 : 0, 1);
    put_le(out, static_cast<std::uint64_t>(summary.shots), 2);
    put_le(out, static_cast<std::uint64_t>(summary.score), 4);
    put_le(out, static_cast<std::uint64_t>(summary.date), 8);
    put_le(out, summary.taken_back ? 1 : 0, 1);
    out.insert(out.end(), summary.thumbnail, summary.thumbnail + thumbnail_bytes);
    std::vector<std::uint8_t> game_bytes;
    // Encoded into a buffer of its own because the length has to stand before the game.
    encode_snapshot(snapshot, game_bytes);
    put_le(out, game_bytes.size(), 4);
    out.insert(out.end(), game_bytes.begin(), game_bytes.end());
    // The hash is computed over the bytes present before the call appends it, so it covers
    // everything but itself.
    put_le(out, replay_hash(out.data(), out.size()), 8);
    return out;
}

// Goes from the outside in: magic and version, hash, volume, field ranges, then the game itself. A
// refusal after the fields are read leaves them filled in the summary, so callers must go by the
// status before using them.
int decode_save_slot(const char* name, const std::uint8_t* bytes, std::size_t length, volume_image& volume,
                     std::uint64_t volume_hash, slot_summary& summary, game_snapshot* snapshot, char* error_text,
                     std::size_t error_capacity) {
    summary = {};
    // The length test comes first: it makes both the magic and the version byte readable.
    const bool ours = length > version_at && std::memcmp(bytes, slot_magic, sizeof slot_magic) == 0;
    // Tested before the hash, since a later version may lay out the file differently and would
    // then be reported as damaged.
    if (ours && bytes[version_at] > save_slot_version)
        return refuse(summary, slot_status::newer, "the saved game in %s was written by a newer version of quil",
                      name, error_text, error_capacity);
    const char* const damaged = "the saved game in %s is damaged";
    // The hash first: every field read after it is the one that was written.
    if (!ours || bytes[version_at] != save_slot_version || length < snapshot_at + check_length ||
        get_le(bytes + length - check_length, 8) != replay_hash(bytes, length - check_length))
        return refuse(summary, slot_status::damaged, damaged, name, error_text, error_capacity);
    if (get_le(bytes + version_at + 1, 8) != volume_hash)
        return refuse(summary, slot_status::foreign, "the saved game in %s belongs to another volume", name,
                      error_text, error_capacity);

    const std::uint8_t* at = bytes + summary_at;
    summary.level = at[0];
    const int rules = at[1];
    summary.modern = rules == 1;
    summary.shots = static_cast<int>(get_le(at + 2, 2));
    summary.score = static_cast<long>(get_le(at + 4, 4));
    summary.date = static_cast<std::int64_t>(get_le(at + 8, 8));
    const int taken_back = at[16];
    summary.taken_back = taken_back == 1;
    std::memcpy(summary.thumbnail, at + 17, thumbnail_bytes);
    // The last four bytes before the game, at offset 4034.
    const std::uint64_t game_length = get_le(bytes + snapshot_at - 4, 4);
    // The game must fill exactly the space between its length field and the hash, and have the
    // size this program's snapshots have. The level comes from an unsigned byte, so only its upper
    // bound needs a test.
    if (summary.level > last_level || rules > 1 || taken_back > 1 || summary.shots > most_slot_shots ||
        game_length != length - snapshot_at - check_length || game_length != snapshot_file_length())
        return refuse(summary, slot_status::damaged, damaged, name, error_text, error_capacity);
    // With a null snapshot the game's bytes are not decoded, so a slot can be ready in a listing
    // and still be refused when it is loaded.
    if (snapshot && !decode_snapshot(bytes + snapshot_at, game_length, volume, *snapshot))
        return refuse(summary, slot_status::damaged, damaged, name, error_text, error_capacity);
    summary.status = slot_status::ready;
    return 0;
}

bool save_slot_path(const volume_image& volume, int slot, char* out, std::size_t capacity) {
    // Keeps the number to 0-9, so the name made from it fits its buffer.
    if (slot < 0 || slot >= slot_total) return false;
    char folder[player_path_capacity];
    if (!player_data_folder(volume.folder, folder, sizeof folder)) return false;
    char name[16];
    if (slot == autosave_slot)
        std::snprintf(name, sizeof name, "auto");
    else
        std::snprintf(name, sizeof name, "slot%d", slot);
    const int written = std::snprintf(out, capacity, "%s%s-%s.qsl", folder, volume.base_name, name);
    // snprintf returns the length the whole path needs, so a path cut short to fit the buffer
    // counts as a failure.
    return written > 0 && static_cast<std::size_t>(written) < capacity;
}

int read_save_slot(volume_image& volume, int slot, slot_summary& summary, game_snapshot* snapshot,
                   char* error_text, std::size_t error_capacity) {
    // The cleared summary has the status empty, which is what the early return below leaves in it.
    summary = {};
    char path[player_path_capacity];
    if (!save_slot_path(volume, slot, path, sizeof path) || !file_opens(path)) {
        std::snprintf(error_text, error_capacity, "slot %d is empty", slot);
        return -1;
    }
    // The read is limited to 1 MiB (1 << 20 bytes).
    const byte_buffer bytes = read_entire_file(path, slot_read_limit);
    // The path serves as the name, so it is what the error texts show for the file.
    return decode_save_slot(path, bytes.data(), bytes.size(), volume, replay_volume_hash(volume), summary, snapshot,
                            error_text, error_capacity);
}

int write_save_slot(const volume_image& volume, int slot, const game_snapshot& snapshot, bool taken_back,
                    char* error_text, std::size_t error_capacity) {
    char path[player_path_capacity];
    // The path must be built first; its folders are then made if needed, before the file is
    // written.
    if (!save_slot_path(volume, slot, path, sizeof path) || !make_parent_folders(path)) {
        std::snprintf(error_text, error_capacity, "no data folder to keep the saved game in");
        return -1;
    }
    // These fields repeat what the snapshot holds, so that the slot list can show them without
    // decoding the game.
    slot_summary summary;
    summary.level = snapshot.state.progress.level;
    summary.modern = snapshot.state.modern;
    summary.shots = snapshot.state.progress.shots;
    summary.score = snapshot.state.progress.score;
    summary.date = static_cast<std::int64_t>(std::time(nullptr));
    summary.taken_back = taken_back;
    // Made from the snapshot's screen, not the live one, which may be showing a menu.
    make_thumbnail(snapshot.screen, summary.thumbnail);
    // The same hash function is used in read_save_slot; decoding compares the two to recognise the
    // volume.
    const std::vector<std::uint8_t> bytes = encode_save_slot(summary, snapshot, replay_volume_hash(volume));
    return write_whole_file(path, bytes.data(), bytes.size(), error_text, error_capacity);
}

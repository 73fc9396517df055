// volume_image.cpp -- loading a volume: unpack QUILn.EXE, find its level data and data segment, read QUILn.IGS
#include "volume/volume_image.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "files/regular_file.h"
#include "volume/lzexe.h"

namespace {

// mov ax, seg levels / mov es, ax / mov al, es:[bx+25h]: the game reading a tile of the level data.
constexpr std::uint8_t level_read[] = {0xB8, 0, 0, 0x8E, 0xC0, 0x26, 0x8A, 0x87, 0x25, 0x00};
constexpr std::size_t level_read_length = sizeof level_read;
// push ds / mov ax, seg data / mov ds, ax: the game's routines setting up their data segment.
constexpr std::uint8_t data_setup[] = {0x1E, 0xB8, 0, 0, 0x8E, 0xD8};
constexpr std::size_t data_setup_length = sizeof data_setup;
constexpr std::size_t data_setup_reach = 1536;    // how far before the level read the setup is looked for

constexpr std::size_t level_action_at = 12;       // per-level terminal codes in the level segment
constexpr std::size_t levels_at = 0x25;           // the displacement of the level read: the first map
constexpr std::size_t level_segment_length = levels_at + level_count * level_cells;  // 4837

constexpr const char* not_the_game = "can't find the level data in the EXE (is this Catacombs of Quil?)";

// Compares the pattern at `at`, with the two bytes of the segment value (pattern positions
// `segment_at` and `segment_at + 1`) taken as wildcards.
bool matches(const byte_buffer& image, std::size_t at, const std::uint8_t* pattern, std::size_t length,
             std::size_t segment_at) {
    for (std::size_t i = 0; i < length; ++i) {
        if (i == segment_at || i == segment_at + 1) continue;
        if (image[at + i] != pattern[i]) return false;
    }
    return true;
}

std::uint64_t segment_value(const byte_buffer& image, std::size_t at) {
    return (image[at] | static_cast<std::uint64_t>(image[at + 1]) << 8) * 16;
}

// Every failed load leaves the record without an image; the reason is already in the caller's buffer.
int fail(volume_image& record) {
    free_volume_image(record);
    return -1;
}

// The executable's load module, packed or plain. Returns 0, or -1 with the reason.
int read_load_module(const char* path, byte_buffer& image, char* error_text, std::size_t error_capacity) {
    byte_buffer file = read_entire_file(path, exe_read_limit);
    if (file.empty()) {
        std::snprintf(error_text, error_capacity, "can't read %s", path);
        return -1;
    }
    if (file.size() < 32 || file[0] != 'M' || file[1] != 'Z') {
        std::snprintf(error_text, error_capacity, "%s is not a DOS executable", path);
        return -1;
    }
    if (is_lzexe(file.data(), file.size()))
        return lzexe_unpack(file.data(), file.size(), image, error_text, error_capacity);
    return mz_load_module(file.data(), file.size(), path, image, error_text, error_capacity);
}

// Finds the level segment and the data segment. Returns 0, or -1 with the reason.
int find_segments(volume_image& record, char* error_text, std::size_t error_capacity) {
    const byte_buffer& image = record.image;
    std::size_t length = image.size();
    std::size_t level_at = 0;
    bool found = false;
    for (std::size_t at = 0; at + level_read_length <= length; ++at) {
        if (matches(image, at, level_read, level_read_length, 1)) {
            level_at = at;
            found = true;
            break;
        }
    }
    // A match at offset 0 leaves no room for the data-segment setup that precedes it in the game's code.
    if (!found || level_at == 0) {
        std::snprintf(error_text, error_capacity, "%s", not_the_game);
        return -1;
    }
    record.level_base = segment_value(image, level_at + 1);

    // The setup's last byte ends just before `end`; the nearest one to the level read wins.
    bool data_found = false;
    std::size_t lowest_end = std::max<std::size_t>(data_setup_length,
                                                   level_at > data_setup_reach - 1 ? level_at - (data_setup_reach - 1) : 0);
    for (std::size_t end = level_at; end >= lowest_end; --end) {
        if (matches(image, end - data_setup_length, data_setup, data_setup_length, 2)) {
            record.data_segment = segment_value(image, end - data_setup_length + 2);
            data_found = true;
            break;
        }
    }
    if (!data_found || record.data_segment == 0 || record.data_segment >= length ||
        length < record.level_base + level_segment_length) {
        std::snprintf(error_text, error_capacity, "can't find the data segment in the EXE");
        return -1;
    }
    return 0;
}

// The data segment's window of the image: [begin, end).
void data_window(const volume_image& record, std::size_t& begin, std::size_t& end) {
    begin = record.data_segment;
    end = std::min<std::uint64_t>(record.image.size(), record.data_segment + data_segment_window);
    if (begin > end) begin = end;
}

// The first string of the window that starts with `text` (and, with `whole`, ends where it ends).
const char* find_string(const volume_image& record, const char* text, bool whole) {
    std::size_t begin, end;
    data_window(record, begin, end);
    std::size_t text_length = std::strlen(text);
    std::size_t compared = whole ? text_length + 1 : text_length;
    const std::uint8_t* bytes = record.image.data();
    for (std::size_t i = begin; i < end; ++i) {
        if (i != begin && bytes[i - 1] != 0) continue;
        // A prefix must leave a byte after it in the window; a whole string needs room for its zero.
        bool fits = whole ? i + compared <= end : i + compared < end;
        if (fits && std::memcmp(bytes + i, text, compared) == 0) return reinterpret_cast<const char*>(bytes + i);
    }
    return nullptr;
}

}  // namespace

void volume_name_parts(const char* path, char (&folder)[1024], char (&base_name)[16], int& volume_number) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':') name = p + 1;
    std::snprintf(folder, sizeof folder, "%.*s", static_cast<int>(name - path), path);
    std::size_t n = 0;
    for (; n < sizeof base_name - 1 && name[n] && name[n] != '.'; ++n)
        base_name[n] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[n])));
    base_name[n] = '\0';
    char last = n ? base_name[n - 1] : '\0';
    volume_number = last >= '0' && last <= '9' ? last - '0' : 1;
}

int load_volume_image(volume_image& record, const char* path, char* error_text, std::size_t error_capacity) {
    free_volume_image(record);
    record = {};
    volume_name_parts(path, record.folder, record.base_name, record.volume_number);

    if (read_load_module(path, record.image, error_text, error_capacity) < 0) return fail(record);
    if (find_segments(record, error_text, error_capacity) < 0) return fail(record);

    const std::uint8_t* level_segment = record.image.data() + record.level_base;
    std::memcpy(record.levels, level_segment + levels_at, sizeof record.levels);
    std::memcpy(record.level_action, level_segment + level_action_at, sizeof record.level_action);

    char igs_path[volume_path_capacity];
    volume_file_path(record, "IGS", igs_path, sizeof igs_path);
    // Only the pictures' part of the file is read: a longer file is cut, however long it is.
    std::FILE* igs = open_regular_file(igs_path, any_length);
    std::size_t igs_length = igs ? std::fread(record.companion, 1, sizeof record.companion, igs) : 0;
    bool igs_failed = !igs || std::ferror(igs) != 0 || igs_length == 0;
    if (igs) std::fclose(igs);
    if (igs_failed) {
        std::memset(record.companion, 0, sizeof record.companion);
        std::snprintf(error_text, error_capacity, "can't read %s", igs_path);
        return fail(record);
    }
    return 0;
}

void free_volume_image(volume_image& record) {
    byte_buffer().swap(record.image);
}

void volume_file_path(const volume_image& record, const char* extension, char* out, std::size_t capacity) {
    char name[32];
    std::snprintf(name, sizeof name, "%s.%s", record.base_name, extension);
    std::size_t folder_length = std::strlen(record.folder);
    char last = folder_length ? record.folder[folder_length - 1] : '/';
    const char* separator = last == '/' || last == '\\' ? "" : "/";
    int written = std::snprintf(out, capacity, "%s%s%s", record.folder, separator, name);
    if (written < 0 || static_cast<std::size_t>(written) >= capacity) out[0] = '\0';
}

const std::uint8_t* ds_pointer(const volume_image& record, std::uint32_t offset, std::size_t length) {
    std::uint64_t at = record.data_segment + offset;
    if (at + length > record.image.size()) return nullptr;
    return record.image.data() + at;
}

const char* find_text_prefix(const volume_image& record, const char* text) {
    return find_string(record, text, false);
}

const char* find_text(const volume_image& record, const char* text) {
    return find_string(record, text, true);
}

const char* next_text(const volume_image& record, const char* text) {
    if (!text) return nullptr;
    const std::uint8_t* bytes = record.image.data();
    std::size_t at = reinterpret_cast<const std::uint8_t*>(text) - bytes;
    std::size_t end = std::min<std::uint64_t>(record.image.size(), record.data_segment + data_segment_window);
    while (at < end && bytes[at] != 0) ++at;
    ++at;  // past the terminating zero
    if (at >= end) return nullptr;
    return reinterpret_cast<const char*>(bytes + at);
}

// routine_locator.cpp -- the byte patterns that find the text-screen routines, and the per-volume cache of them
#include "frontend/routine_locator.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "volume/volume_image.h"

namespace {

constexpr int any = -1;  // a pattern byte that matches every byte (addresses the linker filled in)

// The start of the routine that selects a font: the first routine of the game's graphics library.
constexpr int font_pattern[] = {0x55, 0x8B, 0xEC, 0x1E, 0xB8, any,  any,  0x8E, 0xD8, 0xFA,
                                0x8B, 0x46, 0x06, 0x33, 0xDB, 0x8E, 0xC3, 0xBB, 0x7C};
// The start of the routine that draws a shape.
constexpr int shape_pattern[] = {0x55, 0x8B, 0xEC, 0x83, 0xEC, 0x08, 0x1E, 0xB8, any,  any,  0x8E, 0xD8, 0xC4, 0x1E,
                                 any,  any,  0x8C, 0x46, 0xFC, 0x89, 0x5E, 0xFA, 0x8A, 0x46, 0x0A, 0x04, 0x08};
// push ds; mov ax, seg; mov ds, ax: how the notice routine (like most of the game's routines) begins.
constexpr int notice_start_pattern[] = {0x1E, 0xB8, any, any, 0x8E, 0xD8};
constexpr int notice_start_reach = 63;  // how far before the notice's first string reference its start may lie
constexpr int notice_reference_length = 5;  // push ds; mov ax, offset; push ax
constexpr std::size_t code_segment_reach = 65535;  // the notice routine shares the font routine's code segment
constexpr std::size_t least_code_after_font = 4;
constexpr char notice_heading[] = "*** SPECIAL NOTICE ***";

// The main menu's key test before each screen: cmp byte [key], k1; je +7; cmp byte [key], k2; jne +4;
// push cs; call near ShowX. The call's displacement is the last two bytes.
constexpr int dispatch_length = 18;
constexpr int dispatch_key1 = 4;
constexpr int dispatch_key2 = 11;
constexpr int dispatch_pattern[dispatch_length] = {0x80, 0x3E, any,  any,  any,  0x74, 0x07, 0x80, 0x3E,
                                                   any,  any,  any,  0x75, 0x04, 0x0E, 0xE8, any,  any};

struct byte_span {
    const std::uint8_t* bytes;
    std::size_t length;
};

bool matches_at(byte_span image, std::size_t at, const int* pattern, std::size_t count) {
    if (at > image.length || image.length - at < count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (pattern[i] != any && image.bytes[at + i] != pattern[i]) return false;
    return true;
}

// The first offset from `from` where the pattern lies wholly before `end`; -1 when none.
long find_pattern(byte_span image, std::size_t from, std::size_t end, const int* pattern, std::size_t count) {
    end = std::min(end, image.length);
    for (std::size_t at = from; at < end && end - at >= count; ++at)
        if (matches_at({image.bytes, end}, at, pattern, count)) return static_cast<long>(at);
    return -1;
}

// The image offset of the routine the menu calls for the key pair, or false when the menu has no such test.
bool find_dispatch(byte_span image, int key1, int key2, std::int64_t& routine) {
    int pattern[dispatch_length];
    std::memcpy(pattern, dispatch_pattern, sizeof pattern);
    pattern[dispatch_key1] = key1;
    pattern[dispatch_key2] = key2;
    const long at = find_pattern(image, 0, image.length, pattern, dispatch_length);
    if (at < 0) return false;
    const std::uint8_t* call = image.bytes + at + dispatch_length - 2;
    const auto displacement = static_cast<std::int16_t>(call[0] | call[1] << 8);
    routine = at + dispatch_length + displacement;
    return true;
}

bool search(const volume_image& volume, located_routines& found) {
    const byte_span image = {volume.image.data(), volume.image.size()};
    if (image.length < std::size(font_pattern)) return false;
    const long font = find_pattern(image, 0, image.length, font_pattern, std::size(font_pattern));
    if (font <= 0) return false;  // at offset 0 there is no code base before it
    found.code_base = static_cast<std::size_t>(font) - 1;
    const long shape = find_pattern(image, 0, image.length, shape_pattern, std::size(shape_pattern));
    if (shape < 0) return false;
    found.shape_routine = static_cast<std::size_t>(shape);

    const char* heading = find_text(volume, notice_heading);
    if (!heading) return false;
    const std::size_t heading_offset =
        static_cast<std::size_t>(reinterpret_cast<const std::uint8_t*>(heading) - image.bytes) - volume.data_segment;
    const std::size_t end = std::min(image.length, static_cast<std::size_t>(font) + code_segment_reach);
    if (end < static_cast<std::size_t>(font) + least_code_after_font) return false;
    const int reference[notice_reference_length] = {0x1E, 0xB8, static_cast<int>(heading_offset & 0xFF),
                                                    static_cast<int>(heading_offset >> 8 & 0xFF), 0x50};
    const long m = find_pattern(image, found.code_base, end, reference, notice_reference_length);
    if (m < 0) return false;
    bool started = false;
    for (long at = m; at >= 0 && at >= m - notice_start_reach && !started; --at) {
        if (matches_at(image, static_cast<std::size_t>(at), notice_start_pattern, std::size(notice_start_pattern))) {
            found.notice_routine = static_cast<std::size_t>(at);
            started = true;
        }
    }
    if (!started) return false;

    return find_dispatch(image, 'S', 's', found.story) && find_dispatch(image, 'I', 'i', found.instructions) &&
           find_dispatch(image, 'o', 'O', found.ordering);
}

// What the cache was filled from. The engine reloads one record in place for each volume it plays, so the
// record's address alone does not name a volume: its image buffer, size and name are compared too.
struct volume_identity {
    const volume_image* record = nullptr;
    const std::uint8_t* image = nullptr;
    std::size_t image_length = 0;
    std::uint64_t data_segment = 0;
    int volume_number = 0;
    char base_name[sizeof volume_image::base_name] = {};
    char folder[sizeof volume_image::folder] = {};
};

struct locator_cache {
    bool filled = false;
    volume_identity volume;
    located_routines routines;
};
locator_cache cache;

volume_identity identity_of(const volume_image& volume) {
    volume_identity id;
    id.record = &volume;
    id.image = volume.image.data();
    id.image_length = volume.image.size();
    id.data_segment = volume.data_segment;
    id.volume_number = volume.volume_number;
    std::memcpy(id.base_name, volume.base_name, sizeof id.base_name);
    std::memcpy(id.folder, volume.folder, sizeof id.folder);
    return id;
}

bool same_volume(const volume_identity& a, const volume_identity& b) {
    return a.record == b.record && a.image == b.image && a.image_length == b.image_length &&
           a.data_segment == b.data_segment && a.volume_number == b.volume_number &&
           std::strncmp(a.base_name, b.base_name, sizeof a.base_name) == 0 &&
           std::strncmp(a.folder, b.folder, sizeof a.folder) == 0;
}

}  // namespace

const located_routines* locate_routines(const volume_image& volume, const char* routine_name) {
    const volume_identity id = identity_of(volume);
    if (!cache.filled || !same_volume(cache.volume, id)) {
        cache.filled = true;
        cache.volume = id;
        cache.routines = {};
        cache.routines.routines_found = search(volume, cache.routines);
    }
    if (!cache.routines.routines_found) {
        std::fprintf(stderr, "quil: can't find %s in the EXE\n", routine_name);
        return nullptr;
    }
    return &cache.routines;
}

void forget_located_routines() { cache = {}; }

// text_screens_fuzz.cpp -- any bytes as an unpacked executable, and as the routines of a well-formed one: the
// routine search and the interpreter must finish or stop with a message, never crash or read outside the image
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frontend/routine_locator.h"
#include "frontend/text_screens.h"
#include "host/pump.h"
#include "picture/text.h"
#include "sound/speaker.h"
#include "volume/volume_image.h"

namespace {

// A window that never shows anything, closed from the start: every key wait answers at once and takes no
// picture, and with a sound being recorded every delay only moves its timeline.
void drain_nothing() {}
present_outcome show_nothing() { return present_outcome::still; }
const window_pump closed_window = {drain_nothing, show_nothing};

void put(byte_buffer& image, std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    if (image.size() < at + bytes.size()) image.resize(at + bytes.size(), 0x90);
    std::memcpy(image.data() + at, bytes.begin(), bytes.size());
}

// The code base at 16, the font and shape routines' first bytes, the notice routine and its reference, and
// the menu's three key tests calling into `code` at its first three bytes; then the data segment with the
// notice's heading and a few strings, so that the routines' calls find something to draw.
void build_scaffold(volume_image& volume, const std::uint8_t* code, std::size_t size) {
    constexpr std::size_t c = 16;
    constexpr std::size_t routine = c + 0x200;
    constexpr std::uint16_t heading = 0x600;
    byte_buffer& image = volume.image;
    image.assign(routine, 0x90);
    put(image, c + 1, {0x55, 0x8B, 0xEC, 0x1E, 0xB8, 0x34, 0x12, 0x8E, 0xD8, 0xFA, 0x8B, 0x46, 0x06, 0x33, 0xDB,
                       0x8E, 0xC3, 0xBB, 0x7C});
    put(image, c + 0x61, {0x1E, 0xB8, 0x34, 0x12, 0x8E, 0xD8});
    put(image, c + 0xA0, {0x1E, 0xB8, heading & 0xFF, heading >> 8, 0x50});
    put(image, c + 0xC0, {0x55, 0x8B, 0xEC, 0x83, 0xEC, 0x08, 0x1E, 0xB8, 0x34, 0x12, 0x8E, 0xD8, 0xC4, 0x1E,
                          0x56, 0x78, 0x8C, 0x46, 0xFC, 0x89, 0x5E, 0xFA, 0x8A, 0x46, 0x0A, 0x04, 0x08});
    const std::uint8_t keys[3][2] = {{'S', 's'}, {'I', 'i'}, {'o', 'O'}};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t p = c + 0x100 + 32 * i;
        const auto displacement = static_cast<std::uint16_t>(routine + i - (p + 18));
        put(image, p, {0x80, 0x3E, 0x10, 0x00, keys[i][0], 0x74, 0x07, 0x80, 0x3E, 0x10, 0x00, keys[i][1], 0x75,
                       0x04, 0x0E, 0xE8, static_cast<std::uint8_t>(displacement & 0xFF),
                       static_cast<std::uint8_t>(displacement >> 8)});
    }
    image.insert(image.end(), code, code + size);
    image.resize((image.size() + 15) / 16 * 16, 0);
    volume.data_segment = image.size();
    image.resize(image.size() + heading - 1, 0x81);  // glyph rows of the two fonts, and more
    image.push_back(0);
    static const char texts[] = "*** SPECIAL NOTICE ***\0ONE\0TWO\0THREE\0FOUR\0FIVE\0SIX\0SEVEN\0KEY";
    image.insert(image.end(), texts, texts + sizeof texts);
}

void run_all_screens(const volume_image& volume) {
    forget_located_routines();
    forget_volume_font();
    for (int (*show)(const volume_image&) : {show_story, show_instructions, show_ordering_info}) {
        begin_sound_recording();
        show(volume);
    }
    forget_volume_font();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static volume_image volume;
    static const bool window_closed = [] {
        plug_window(&closed_window);
        request_quit();
        for (int i = 0; i < companion_size; ++i) volume.companion[i] = static_cast<std::uint8_t>(i * 7);
        return true;
    }();
    (void)window_closed;

    // The bytes as the whole image, the data segment at the paragraph their first two bytes name.
    volume.image.assign(data, data + size);
    volume.data_segment = size >= 2 ? static_cast<std::uint64_t>(data[0] | data[1] << 8) * 16 : 0;
    run_all_screens(volume);

    // The bytes as the three routines of an image the search accepts.
    build_scaffold(volume, data, size);
    run_all_screens(volume);
    return 0;
}

// routine_image.h -- small unpacked executables holding the text-screen routines, written like a listing
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "picture/shapes.h"
#include "volume/volume_image.h"
#include "volume_kit/kit_font.h"

// A routine's bytes as in a listing. A value from `near_to(n)` up stands for the two displacement bytes of a
// near call that reaches c + n from where the routine is placed.
using listing = std::vector<int>;
constexpr int near_fixup = 0x100000;
constexpr int near_to(int target_from_c) { return near_fixup + target_from_c; }
inline listing operator+(listing a, const listing& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Where the parts lie, counted from the code base c (the byte before the font routine).
constexpr std::size_t routine_code_base = 16;       // image offset of c: messages count from here, not from 0
constexpr int routine_notice_at = 0x61;             // push ds; mov ax, seg; mov ds, ax
constexpr int routine_reference_at = 0xA0;          // push ds; mov ax, offset "*** SPECIAL NOTICE ***"; push ax:
                                                    // 63 bytes after the routine's start, the farthest allowed
constexpr int routine_shape_at = 0xC0;
constexpr int routine_dispatch_at = 0x100;          // the menu's three key tests, 32 bytes apart
constexpr int routine_story_at = 0x200;             // ShowStory, then ShowInstructions and ShowOrderingInfo

constexpr int to_font = near_to(1);
constexpr int to_text = near_to(40);
constexpr int to_clear = near_to(1137);
constexpr int to_palette0 = near_to(2614);
constexpr int to_palette1 = near_to(2727);
constexpr int to_shape = near_to(routine_shape_at);
constexpr int to_notice = near_to(routine_notice_at);

constexpr std::uint8_t routine_font_pattern[] = {0x55, 0x8B, 0xEC, 0x1E, 0xB8, 0x34, 0x12, 0x8E, 0xD8, 0xFA,
                                                 0x8B, 0x46, 0x06, 0x33, 0xDB, 0x8E, 0xC3, 0xBB, 0x7C};
constexpr std::uint8_t routine_shape_pattern[] = {0x55, 0x8B, 0xEC, 0x83, 0xEC, 0x08, 0x1E, 0xB8, 0x34,
                                                  0x12, 0x8E, 0xD8, 0xC4, 0x1E, 0x56, 0x78, 0x8C, 0x46,
                                                  0xFC, 0x89, 0x5E, 0xFA, 0x8A, 0x46, 0x0A, 0x04, 0x08};

// The data segment: the kit's two fonts at 6 and 422, then these strings (the notice's nine first).
inline const std::vector<std::string>& routine_texts() {
    static const std::vector<std::string> texts = {
        "*** SPECIAL NOTICE ***", "LINE ONE", "LINE TWO", "LINE THREE", "LINE FOUR", "LINE FIVE", "LINE SIX",
        "LINE SEVEN", "PRESS A KEY", "HELLO", "THE STORY"};
    return texts;
}
constexpr int hello_text = 9;
constexpr int story_text = 10;

// The data-segment offset of routine_texts()[index] in a routine_image: after the glyph table and a zero.
inline int routine_text_offset(int index) {
    int offset = static_cast<int>(kit_glyph_table_at + kit_glyph_table_length) + 1;
    for (int i = 0; i < index; ++i)
        offset += static_cast<int>(routine_texts()[static_cast<std::size_t>(i)].size()) + 1;
    return offset;
}

// The code segment from image offset 0 up to the three routines, with c at routine_code_base: the font
// routine's and the shape routine's first bytes, the notice routine's start and its reference to the heading
// at data-segment offset `heading`, the menu's key tests, then the routines. `placed` receives the routines'
// offsets in the block.
struct routine_code {
    byte_buffer bytes;
    std::size_t story = 0, instructions = 0, ordering = 0;

    routine_code(const listing& story_code, const listing& instructions_code, const listing& ordering_code,
                 std::uint32_t heading) {
        bytes.assign(routine_code_base + routine_story_at, 0x90);
        put(at(1), routine_font_pattern, sizeof routine_font_pattern);
        put(at(routine_shape_at), routine_shape_pattern, sizeof routine_shape_pattern);
        const std::uint8_t notice_start[] = {0x1E, 0xB8, 0x34, 0x12, 0x8E, 0xD8};
        put(at(routine_notice_at), notice_start, sizeof notice_start);
        const std::uint8_t reference[] = {0x1E, 0xB8, static_cast<std::uint8_t>(heading & 0xFF),
                                          static_cast<std::uint8_t>(heading >> 8), 0x50};
        put(at(routine_reference_at), reference, sizeof reference);
        story = place(story_code);
        instructions = place(instructions_code);
        ordering = place(ordering_code);
        dispatch(0, 'S', 's', story);
        dispatch(1, 'I', 'i', instructions);
        dispatch(2, 'o', 'O', ordering);
        bytes.resize((bytes.size() + 15) / 16 * 16, 0x90);
    }

    // The offset of c + n.
    static std::size_t at(int n) { return routine_code_base + static_cast<std::size_t>(n); }

private:
    void put(std::size_t offset, const std::uint8_t* source, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) bytes[offset + i] = source[i];
    }
    // Appends a routine on a 16-byte boundary with its near calls resolved; returns its offset.
    std::size_t place(const listing& code) {
        bytes.resize((bytes.size() + 15) / 16 * 16, 0x90);
        const std::size_t start = bytes.size();
        for (int value : code) {
            if (value < near_fixup) {
                bytes.push_back(static_cast<std::uint8_t>(value));
                continue;
            }
            const long target = static_cast<long>(routine_code_base) + (value - near_fixup);
            const long displacement = target - static_cast<long>(bytes.size() + 2);
            bytes.push_back(static_cast<std::uint8_t>(displacement & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(displacement >> 8 & 0xFF));
        }
        return start;
    }
    // cmp byte [key], k1; je +7; cmp byte [key], k2; jne +4; push cs; call near routine
    void dispatch(int index, std::uint8_t k1, std::uint8_t k2, std::size_t routine) {
        const std::size_t p = at(routine_dispatch_at + 32 * index);
        const long displacement = static_cast<long>(routine) - static_cast<long>(p + 18);
        const std::uint8_t key_test[] = {0x80, 0x3E, 0x10, 0x00, k1,   0x74, 0x07, 0x80, 0x3E,
                                         0x10, 0x00, k2,   0x75, 0x04, 0x0E, 0xE8,
                                         static_cast<std::uint8_t>(displacement & 0xFF),
                                         static_cast<std::uint8_t>(displacement >> 8 & 0xFF)};
        put(p, key_test, sizeof key_test);
    }
};

// A whole unpacked executable: the code above, then the data segment (the kit's fonts at 6 and 422, a zero,
// routine_texts()), and a companion file whose shape n is opaque with every byte n + 1.
struct routine_image {
    volume_image volume;
    std::size_t story = 0, instructions = 0, ordering = 0;  // image offsets of the three routines

    explicit routine_image(const listing& story_code, const listing& instructions_code = {0xCB},
                           const listing& ordering_code = {0xCB}) {
        const routine_code code(story_code, instructions_code, ordering_code,
                                static_cast<std::uint32_t>(routine_text_offset(0)));
        story = code.story;
        instructions = code.instructions;
        ordering = code.ordering;
        byte_buffer& image = volume.image;
        image = code.bytes;
        volume.data_segment = image.size();
        image.resize(image.size() + kit_glyph_table_at, 0);
        const byte_buffer glyphs = kit_default_glyphs();
        image.insert(image.end(), glyphs.begin(), glyphs.end());
        image.push_back(0);
        for (const std::string& text : routine_texts()) {
            image.insert(image.end(), text.begin(), text.end());
            image.push_back(0);
        }
        image.resize(image.size() + 16, 0);
        for (int n = 0; n < 130; ++n)
            for (int i = 0; i < shape_size; i += 2) {
                volume.companion[n * shape_size + i] = 0;
                volume.companion[n * shape_size + i + 1] = static_cast<std::uint8_t>(n + 1);
            }
    }

    static std::size_t at(int n) { return routine_code::at(n); }
};

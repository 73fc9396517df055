// kit_load_module.cpp -- lays a kit volume out as a DOS program: code segment, data segment, level segment
#include <algorithm>
#include <cstring>

#include "volume_kit/kit_font.h"
#include "volume_kit/volume_kit.h"

namespace {

constexpr std::size_t paragraph = 16;

// Stand-in code between the sequences the engine looks for: a small routine, repeated as far as needed. It
// holds neither sequence, so the only matches are the ones placed on purpose.
constexpr std::uint8_t filler_routine[] = {
    0x55,              // push bp
    0x8B, 0xEC,        // mov bp, sp
    0x83, 0xEC, 0x02,  // sub sp, 2
    0x8B, 0x46, 0x04,  // mov ax, [bp+4]
    0x03, 0x46, 0x06,  // add ax, [bp+6]
    0x89, 0x46, 0xFE,  // mov [bp-2], ax
    0x8B, 0xE5,        // mov sp, bp
    0x5D,              // pop bp
    0xC3,              // ret
    0x90, 0x90,        // nop, nop
};

void put_filler(byte_buffer& code, std::size_t count) {
    kit_put_filler(code, count);
}

void put_bytes(byte_buffer& out, const byte_buffer& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void put_word(byte_buffer& out, std::size_t at, std::size_t value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8 & 0xFF);
}

void pad_to_paragraph(byte_buffer& out) {
    out.resize((out.size() + paragraph - 1) / paragraph * paragraph, 0);
}

// push ds; mov ax, DATA; mov ds, ax -- the segment word is filled in once the layout is known.
std::size_t put_ds_sequence(byte_buffer& code) {
    static const std::uint8_t sequence[kit_ds_sequence_length] = {
        0x1E,              // push ds
        0xB8, 0x00, 0x00,  // mov ax, seg data
        0x8E, 0xD8,        // mov ds, ax
    };
    std::size_t at = code.size();
    code.insert(code.end(), sequence, sequence + sizeof sequence);
    return at;
}

// mov ax, LEVELS; mov es, ax; mov al, es:[bx+0025h] -- reads a level's tile code.
std::size_t put_level_sequence(byte_buffer& code) {
    static const std::uint8_t sequence[kit_level_sequence_length] = {
        0xB8, 0x00, 0x00,              // mov ax, seg levels
        0x8E, 0xC0,                    // mov es, ax
        0x26, 0x8A, 0x87, 0x25, 0x00,  // mov al, es:[bx+0025h]
    };
    std::size_t at = code.size();
    code.insert(code.end(), sequence, sequence + sizeof sequence);
    return at;
}

struct code_places {
    std::size_t ds_sequence = 0;
    std::size_t level_sequence = 0;
    std::size_t code_before = 0;
    std::size_t code_after = 0;
    std::size_t routines = 0;
};

code_places build_code(const kit_volume& volume, const byte_buffer& routines, byte_buffer& code) {
    const kit_layout& layout = volume.layout;
    code_places places;
    auto ds_part = [&] {
        if (layout.with_ds_sequence)
            places.ds_sequence = put_ds_sequence(code);
        else
            put_filler(code, kit_ds_sequence_length);
    };
    auto level_part = [&] {
        if (layout.with_level_sequence)
            places.level_sequence = put_level_sequence(code);
        else
            put_filler(code, kit_level_sequence_length);
    };
    if (layout.level_sequence_first) {
        level_part();
        places.code_before = code.size();
        put_bytes(code, volume.code_before);
        put_filler(code, layout.code_lead);
        ds_part();
    } else {
        places.code_before = code.size();
        put_bytes(code, volume.code_before);
        put_filler(code, layout.code_lead);
        ds_part();
        put_filler(code, std::max<std::size_t>(layout.ds_to_level, 1) - 1);
        level_part();
    }
    code.push_back(0xC3);  // ret: the end of the routine that read the level
    places.code_after = code.size();
    put_bytes(code, volume.code_after);
    places.routines = routines.empty() ? 0 : code.size();
    put_bytes(code, routines);
    return places;
}

}  // namespace

void kit_put_filler(byte_buffer& code, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) code.push_back(filler_routine[i % sizeof filler_routine]);
}

std::size_t kit_text_offset(const kit_volume& volume, std::size_t index) {
    std::size_t at = kit_glyph_table_at + volume.glyphs.size() + 1;
    for (std::size_t i = 0; i < index && i < volume.texts.size(); ++i) at += volume.texts[i].size() + 1;
    return at;
}

byte_buffer build_load_module(const kit_volume& volume, kit_module_map* map) {
    // The text screens' routines push the data-segment offsets of their texts, which follow the volume's own.
    std::vector<std::string> texts = volume.texts;
    kit_routine_map routine_map;
    byte_buffer routines;
    if (volume.with_routines)
        routines = kit_routines(volume.screens, volume.routine_fault, texts,
                                kit_glyph_table_at + volume.glyphs.size() + 1, routine_map);
    byte_buffer module;
    code_places places = build_code(volume, routines, module);
    pad_to_paragraph(module);

    // Data segment: six bytes of the game's own variables (zero here), the glyph table, a zero byte so that
    // the first text begins a string, then the texts and an empty one.
    std::size_t data_segment = module.size();
    module.resize(data_segment + kit_glyph_table_at, 0);
    put_bytes(module, volume.glyphs);
    module.push_back(0);
    std::size_t texts_at = module.size() - data_segment;
    for (const std::string& text : texts) {
        module.insert(module.end(), text.begin(), text.end());
        module.push_back(0);
    }
    module.push_back(0);  // an empty string after the last text, so no text runs on into the level segment
    pad_to_paragraph(module);

    // Level segment: its head, the level actions at +12, and the maps at +37.
    std::size_t level_base = module.size();
    module.resize(level_base + kit_level_segment_length, 0);
    std::memcpy(module.data() + level_base, volume.level_head, kit_level_action_at);
    std::memcpy(module.data() + level_base + kit_level_action_at, volume.level_action, kit_level_count);
    std::memcpy(module.data() + level_base + kit_levels_at, volume.levels, sizeof volume.levels);
    pad_to_paragraph(module);

    const kit_layout& layout = volume.layout;
    auto segment_word = [](long forced, std::size_t offset) {
        return forced >= 0 ? static_cast<std::size_t>(forced) : offset / paragraph;
    };
    if (layout.with_ds_sequence)
        put_word(module, places.ds_sequence + 2, segment_word(layout.ds_paragraph, data_segment));
    if (layout.with_level_sequence)
        put_word(module, places.level_sequence + 1, segment_word(layout.level_paragraph, level_base));
    for (std::size_t at : routine_map.segment_words) put_word(module, places.routines + at, data_segment / paragraph);

    if (map) {
        map->ds_sequence = places.ds_sequence;
        map->level_sequence = places.level_sequence;
        map->code_before = places.code_before;
        map->code_after = places.code_after;
        map->data_segment = data_segment;
        map->level_base = level_base;
        map->texts = texts_at;
        map->routines = places.routines;
        map->routine_map = routine_map;
        map->length = module.size();
    }
    return module;
}

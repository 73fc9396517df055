// broken_volumes.cpp -- how each damaged volume is made from a good one
#include "volume_kit/broken_volumes.h"

#include "volume_kit/lzexe_encoder.h"
#include "volume_kit/volume_kit.h"

// Builds volumes damaged in one chosen way and lists the message expected for each.
// broken_executable has three routes to a file: changed_layout alters the kit_volume before the
// build, some cases cut or patch the finished file or load module, and others wrap a hand-made
// LZEXE stream. write_broken_volume stores the executable and, save for missing_igs, the IGS file
// beside it.
const broken_case broken_cases[] = {
    {broken_kind::tiny_file, "tiny_file", "%s is not a DOS executable", "EXE"},
    {broken_kind::no_mz_signature, "no_mz_signature", "%s is not a DOS executable", "EXE"},
    {broken_kind::bad_header_size, "bad_header_size", "%s has a bad MZ header", "EXE"},
    {broken_kind::loader_outside_file, "loader_outside_file", "LZEXE loader is outside the file", ""},
    {broken_kind::empty_stream, "empty_stream", "compressed data ran into the loader", ""},
    {broken_kind::stream_into_loader, "stream_into_loader", "compressed data ran into the loader", ""},
    {broken_kind::back_reference, "back_reference", "back-reference before start of image", ""},
    {broken_kind::oversized_image, "oversized_image", "decompressed image is implausibly large", ""},
    {broken_kind::no_level_sequence, "no_level_sequence",
     "can't find the level data in the EXE (is this Catacombs of Quil?)", ""},
    {broken_kind::level_sequence_at_zero, "level_sequence_at_zero",
     "can't find the level data in the EXE (is this Catacombs of Quil?)", ""},
    {broken_kind::ds_sequence_too_far, "ds_sequence_too_far", "can't find the data segment in the EXE", ""},
    {broken_kind::no_ds_sequence, "no_ds_sequence", "can't find the data segment in the EXE", ""},
    {broken_kind::ds_paragraph_zero, "ds_paragraph_zero", "can't find the data segment in the EXE", ""},
    {broken_kind::ds_outside_image, "ds_outside_image", "can't find the data segment in the EXE", ""},
    {broken_kind::image_too_short, "image_too_short", "can't find the data segment in the EXE", ""},
    {broken_kind::missing_igs, "missing_igs", "can't read %s", "IGS"},
};
const int broken_case_count = sizeof broken_cases / sizeof broken_cases[0];

namespace {

constexpr std::size_t image_limit = 0x400000;  // the most the engine unpacks

mz_fields stream_program() {
    mz_fields program;
    program.ss = 0x1000;
    return program;
}

// A packed file around a hand-written stream.
byte_buffer packed_file(const lzexe_stream& stream, std::size_t unpacked_length) {
    return lzexe_executable(stream.bytes, unpacked_length, stream_program(), "LZ91");
}

// The good executable of volume `number`, with its layout changed by `change`.
template <typename change_fn>
byte_buffer changed_layout(int number, bool packed, change_fn change) {
    kit_volume volume = make_kit_volume(number);
    volume.packed = packed;
    // The change has to come before the build, which works from the altered volume; `packed` is
    // set earlier still, so a change could override it.
    change(volume);
    return build_executable(volume);
}

// Packs the whole module as literals and leaves out lzexe_put_end. The fill touches only the
// unused high bits of the control word: with 5 bits used, 0xFFFF << 5 cut to 16 bits is 0xFFE0, so
// the five already placed keep their values.
byte_buffer stream_without_end(int number) {
    kit_volume volume = make_kit_volume(number);
    byte_buffer module = build_load_module(volume);
    lzexe_stream stream;
    lzexe_stream_begin(stream);
    for (std::uint8_t value : module) lzexe_put_literal(stream, value);
    // The control word's unused bits ask for literals, so the decoder reads on through the padding
    // until it reaches the loader.
    stream.control |= 0xFFFFu << stream.control_bits & 0xFFFFu;
    lzexe_flush_control(stream);
    return packed_file(stream, module.size());
}

// One literal puts the output at position 1, so the copy from two bytes back would start at 1 - 2
// = -1. The length 3 is that literal plus the two copied bytes.
byte_buffer reference_before_start() {
    lzexe_stream stream;
    lzexe_stream_begin(stream);
    lzexe_put_literal(stream, 'A');
    lzexe_put_match(stream, -2, 2);
    lzexe_put_end(stream);
    return packed_file(stream, 3);
}

// A match at distance 1 repeats the byte just written, so a single zero grows into a long run
// while the stream stays small. The loop ends at the first length above image_limit, which is
// therefore passed by at most one match.
byte_buffer oversized() {
    lzexe_stream stream;
    lzexe_stream_begin(stream);
    lzexe_put_literal(stream, 0);
    while (stream.output_length <= image_limit) lzexe_put_match(stream, -1, lzexe_max_match);
    lzexe_put_end(stream);
    return packed_file(stream, stream.output_length);
}

}  // namespace

// `number` has no effect on empty_stream, back_reference and oversized_image, whose streams hold
// no volume data. A value outside the enumeration gives an empty buffer.
byte_buffer broken_executable(broken_kind kind, int number, bool packed) {
    switch (kind) {
    case broken_kind::tiny_file: {
        byte_buffer file = changed_layout(number, false, [](kit_volume&) {});
        file.resize(31);
        return file;
    }
    case broken_kind::no_mz_signature: {
        byte_buffer file = changed_layout(number, packed, [](kit_volume&) {});
        file[0] = 'Z';
        file[1] = 'M';
        return file;
    }
    case broken_kind::bad_header_size: {
        byte_buffer file = changed_layout(number, false, [](kit_volume&) {});
        // The word at offset 8 counts the header in 16-byte paragraphs. Rounding up makes it reach
        // the file's end: 1000 bytes give 1015 / 16 = 63 paragraphs, or 1008 bytes.
        mz_set_word(file, 8, static_cast<std::uint16_t>((file.size() + 15) / 16));
        return file;
    }
    case broken_kind::loader_outside_file: {
        byte_buffer file = changed_layout(number, true, [](kit_volume&) {});
        // Header paragraphs (offset 8) plus the initial CS (offset 22) give the loader's place in
        // the file: 2 and 0x300 make 0x302 * 16 = 0x3020. The cut then leaves the loader's words
        // one byte short.
        std::size_t loader = (mz_word(file, 8) + mz_word(file, 22)) * std::size_t{16};
        file.resize(loader + lzexe_loader_words_length - 1);
        return file;
    }
    case broken_kind::empty_stream:
        return lzexe_executable(byte_buffer(), 0, stream_program(), "LZ91");
    case broken_kind::stream_into_loader:
        return stream_without_end(number);
    case broken_kind::back_reference:
        return reference_before_start();
    case broken_kind::oversized_image:
        return oversized();
    case broken_kind::no_level_sequence:
        return changed_layout(number, packed, [](kit_volume& v) { v.layout.with_level_sequence = false; });
    case broken_kind::level_sequence_at_zero:
        return changed_layout(number, packed, [](kit_volume& v) { v.layout.level_sequence_first = true; });
    case broken_kind::ds_sequence_too_far:
        return changed_layout(number, packed,
                              [](kit_volume& v) { v.layout.ds_to_level = kit_farthest_ds_sequence + 1; });
    case broken_kind::no_ds_sequence:
        return changed_layout(number, packed, [](kit_volume& v) { v.layout.with_ds_sequence = false; });
    case broken_kind::ds_paragraph_zero:
        return changed_layout(number, packed, [](kit_volume& v) { v.layout.ds_paragraph = 0; });
    case broken_kind::ds_outside_image:
        return changed_layout(number, packed, [](kit_volume& v) {
            kit_module_map map;
            // This build serves only to learn the image's length. A length of 0x12340 gives
            // paragraph 0x1234, which begins right where the image ends.
            build_load_module(v, &map);
            v.layout.ds_paragraph = static_cast<long>(map.length / 16);
        });
    case broken_kind::image_too_short: {
        kit_volume volume = make_kit_volume(number);
        volume.packed = packed;
        kit_module_map map;
        byte_buffer module = build_load_module(volume, &map);
        // The cut has to follow the build, because map.level_base is known only then.
        module.resize(map.level_base + kit_level_segment_length - 1);
        return build_executable_from_module(volume, module);
    }
    case broken_kind::missing_igs:
        return changed_layout(number, packed, [](kit_volume&) {});
    }
    return {};
}

int write_broken_volume(broken_kind kind, const std::string& folder, int number, std::string& error,
                        std::string* exe_path, bool packed) {
    if (make_kit_folder(folder, error) < 0) return -1;
    std::string exe = kit_file_path(folder, number, "EXE");
    if (write_kit_file(exe, broken_executable(kind, number, packed), error) < 0) return -1;
    // An IGS file already in the folder is not removed, so missing_igs needs a folder without one.
    if (kind != broken_kind::missing_igs &&
        write_kit_file(kit_file_path(folder, number, "IGS"), make_kit_volume(number).igs, error) < 0)
        return -1;
    if (exe_path) *exe_path = exe;
    return 0;
}

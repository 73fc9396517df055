// broken_screens.cpp -- how each volume with damaged text-screen routines is made from a good one
#include "volume_kit/broken_screens.h"

#include <cstdio>

#include "volume_kit/kit_8086.h"
#include "volume_kit/volume_kit.h"

// Makes executables whose text-screen routines are damaged in one chosen way, together with the
// message expected for that damage. The damage enters at one of three places: a routine fault
// chosen by fault_of, a change to the kit_volume in broken_volume, or, for runs_off_image, an edit
// of the finished load module in off_the_end. broken_screen_executable takes the positions in its
// messages from the kit_module_map filled by the build. write_broken_screen_volume puts the result
// on disk with the other files of the volume.
const broken_screen_case broken_screen_cases[] = {
    {broken_screen_kind::no_font_pattern, "no_font_pattern", true},
    {broken_screen_kind::font_pattern_at_zero, "font_pattern_at_zero", true},
    {broken_screen_kind::no_shape_pattern, "no_shape_pattern", true},
    {broken_screen_kind::no_notice_string, "no_notice_string", true},
    {broken_screen_kind::no_notice_reference, "no_notice_reference", true},
    {broken_screen_kind::no_notice_start, "no_notice_start", true},
    {broken_screen_kind::no_story_dispatch, "no_story_dispatch", true},
    {broken_screen_kind::no_instructions_dispatch, "no_instructions_dispatch", true},
    {broken_screen_kind::no_ordering_dispatch, "no_ordering_dispatch", true},
    {broken_screen_kind::too_many_pushes, "too_many_pushes", false},
    {broken_screen_kind::unsupported_instruction, "unsupported_instruction", false},
    {broken_screen_kind::unexpected_call, "unexpected_call", false},
    {broken_screen_kind::runs_off_image, "runs_off_image", false},
    {broken_screen_kind::short_text_call, "short_text_call", false},
};
const int broken_screen_case_count = sizeof broken_screen_cases / sizeof broken_screen_cases[0];

namespace {

// Kinds that fall to the default are damaged elsewhere: font_pattern_at_zero and no_notice_string
// in broken_volume, runs_off_image in off_the_end. A new routine fault needs its own case here, or
// the volume is built with good routines.
kit_routine_fault fault_of(broken_screen_kind kind) {
    switch (kind) {
    case broken_screen_kind::no_font_pattern: return kit_routine_fault::no_font_pattern;
    case broken_screen_kind::no_shape_pattern: return kit_routine_fault::no_shape_pattern;
    case broken_screen_kind::no_notice_reference: return kit_routine_fault::no_notice_reference;
    case broken_screen_kind::no_notice_start: return kit_routine_fault::no_notice_start;
    case broken_screen_kind::no_story_dispatch: return kit_routine_fault::no_story_dispatch;
    case broken_screen_kind::no_instructions_dispatch: return kit_routine_fault::no_instructions_dispatch;
    case broken_screen_kind::no_ordering_dispatch: return kit_routine_fault::no_ordering_dispatch;
    case broken_screen_kind::too_many_pushes: return kit_routine_fault::too_many_pushes;
    case broken_screen_kind::unsupported_instruction: return kit_routine_fault::unsupported_instruction;
    case broken_screen_kind::unexpected_call: return kit_routine_fault::unexpected_call;
    case broken_screen_kind::short_text_call: return kit_routine_fault::short_text_call;
    default: return kit_routine_fault::none;
    }
}

kit_volume broken_volume(broken_screen_kind kind, int number, bool packed) {
    kit_volume volume = make_kit_volume(number);
    volume.packed = packed;
    volume.routine_fault = fault_of(kind);
    if (kind == broken_screen_kind::font_pattern_at_zero) {
        // This is an extra copy of the pattern, placed ahead of the font routine, so that a search
        // from the start of the image meets it first.
        volume.code_before.assign(kit_font_pattern, kit_font_pattern + kit_font_pattern_length);
        volume.code_before.push_back(0xCB);  // retf
    }
    if (kind == broken_screen_kind::no_notice_string)
        for (std::string& text : volume.texts)
            if (text == kit_notice_title) text = "*** NOTICE ***";
    return volume;
}

// `format` must hold exactly one %zx, which the std::size_t parameter matches whatever integer
// type the caller's map field has.
std::string run_message(const char* format, std::size_t value) {
    char text[120];
    std::snprintf(text, sizeof text, format, value);
    return std::string("ShowStory: ") + text;
}

// "can't run the instruction at %zx (%02x %02x %02x)" for the three bytes at `at` (an image offset).
std::string instruction_message(const byte_buffer& module, std::size_t base, std::size_t at) {
    // At least three bytes of the module must remain from `at` on, and `at` must not lie below
    // `base`, or the unsigned difference would wrap.
    char text[120];
    std::snprintf(text, sizeof text, "ShowStory: can't run the instruction at %zx (%02x %02x %02x)", at - base,
                  module[at], module[at + 1], module[at + 2]);
    return text;
}

// ShowStory moved to the end of the image: a routine that sets up DS and pushes, with no far return, and the
// story key's near call turned towards it.
byte_buffer off_the_end(byte_buffer module, const kit_module_map& map) {
    kit_8086 tail;
    kit_8086_push_bp(tail);
    kit_8086_mov_bp_sp(tail);
    kit_8086_mov_ax(tail, 7);
    kit_8086_push_ax(tail);
    kit_8086_pop_si(tail);
    kit_8086_mov_bp_sp(tail);
    // The tail's offset is the module's size before the tail is added, so it has to be taken ahead
    // of the insert.
    std::size_t at = module.size();
    module.insert(module.end(), tail.bytes.begin(), tail.bytes.end());
    // A near call counts its displacement from the byte after it, so the word to patch is the two
    // bytes just before call_end. With the tail at 0x3000 and call_end at 0x1200 the word is
    // 0x1E00, stored low byte first as 00 1E.
    std::size_t call_end = map.routines + map.routine_map.dispatch[0] + kit_dispatch_length;
    auto displacement = static_cast<std::uint16_t>((at - call_end) & 0xFFFF);
    module[call_end - 2] = static_cast<std::uint8_t>(displacement & 0xFF);
    module[call_end - 1] = static_cast<std::uint8_t>(displacement >> 8);
    return module;
}

}  // namespace

byte_buffer broken_screen_executable(broken_screen_kind kind, int number, std::string* message, bool packed) {
    kit_volume volume = broken_volume(kind, number, packed);
    kit_module_map map;
    byte_buffer module = build_load_module(volume, &map);
    // fault_at counts from the code base while the module is indexed from the start of the image,
    // so base + fault_at finds the bytes and fault_at alone goes into the message.
    std::size_t base = map.routines + map.routine_map.code_base;
    std::size_t fault_at = map.routine_map.fault_at;
    std::string said = "can't find %s in the EXE";
    switch (kind) {
    case broken_screen_kind::too_many_pushes: said = run_message("stack overflow at %zx", fault_at); break;
    case broken_screen_kind::unexpected_call:
        said = run_message("unexpected call to %zx", map.routine_map.fault_target);
        break;
    case broken_screen_kind::unsupported_instruction:
    case broken_screen_kind::short_text_call: said = instruction_message(module, base, base + fault_at); break;
    case broken_screen_kind::runs_off_image:
        module = off_the_end(module, map);
        said = "ShowStory: ran off the routine";
        break;
    default: break;
    }
    if (message) *message = said;
    return build_executable_from_module(volume, module);
}

int write_broken_screen_volume(broken_screen_kind kind, const std::string& folder, int number, std::string& error,
                               std::string* exe_path, std::string* message, bool packed) {
    kit_volume volume = broken_volume(kind, number, packed);
    if (write_kit_volume(volume, folder, error) < 0) return -1;
    std::string exe = kit_file_path(folder, number, "EXE");
    // Written after write_kit_volume so that this executable is the one that stays: the edit made
    // by off_the_end is not part of the kit_volume. `message` is already filled if this write
    // fails, whereas `exe_path` is set only on success.
    if (write_kit_file(exe, broken_screen_executable(kind, number, message, packed), error) < 0) return -1;
    if (exe_path) *exe_path = exe;
    return 0;
}

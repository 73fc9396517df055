// kit_8086.cpp -- a small 8086 emitter: the instructions the kit's routines are written in, with labels for near calls
#include "volume_kit/kit_8086.h"

// Writes 8086 machine code by appending bytes to a growing buffer, one function an instruction. A
// near call leaves a zero displacement and a fixup naming its label, since the label may be placed
// later. Once the code is written and its labels are placed, kit_8086_resolve turns the fixups
// into displacements; before that the near calls are not usable. Labels are indexes into the same
// kit_8086 that made them.
int kit_8086_label(kit_8086& code) {
    code.labels.push_back(kit_8086_unplaced);
    return static_cast<int>(code.labels.size()) - 1;
}

void kit_8086_place(kit_8086& code, int label) {
    kit_8086_place_at(code, label, code.bytes.size());
}

void kit_8086_place_at(kit_8086& code, int label, std::size_t offset) {
    // at() throws on a label this code never made. Placing a label again moves it, and calls
    // follow the last place set before resolving.
    code.labels.at(static_cast<std::size_t>(label)) = static_cast<long>(offset);
}

std::size_t kit_8086_here(const kit_8086& code) {
    return code.bytes.size();
}

void kit_8086_byte(kit_8086& code, std::uint8_t value) {
    code.bytes.push_back(value);
}

void kit_8086_word(kit_8086& code, std::uint16_t value) {
    // Low byte first, as the 8086 reads words: 0x1234 is written as 34 12.
    code.bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    code.bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void kit_8086_raw(kit_8086& code, const byte_buffer& bytes) {
    code.bytes.insert(code.bytes.end(), bytes.begin(), bytes.end());
}

void kit_8086_push_cs(kit_8086& code) { kit_8086_byte(code, 0x0E); }
void kit_8086_push_ds(kit_8086& code) { kit_8086_byte(code, 0x1E); }
void kit_8086_push_ax(kit_8086& code) { kit_8086_byte(code, 0x50); }
void kit_8086_push_bp(kit_8086& code) { kit_8086_byte(code, 0x55); }
void kit_8086_push_si(kit_8086& code) { kit_8086_byte(code, 0x56); }
void kit_8086_push_di(kit_8086& code) { kit_8086_byte(code, 0x57); }
void kit_8086_pop_ds(kit_8086& code) { kit_8086_byte(code, 0x1F); }
void kit_8086_pop_bp(kit_8086& code) { kit_8086_byte(code, 0x5D); }
void kit_8086_pop_si(kit_8086& code) { kit_8086_byte(code, 0x5E); }
void kit_8086_pop_di(kit_8086& code) { kit_8086_byte(code, 0x5F); }
// Raises SP by one byte, so dropping one pushed word takes two of these.
void kit_8086_inc_sp(kit_8086& code) { kit_8086_byte(code, 0x44); }

void kit_8086_add_sp(kit_8086& code, std::uint8_t n) {
    // The processor sign-extends this byte, so n works as an addition up to 127; 0x80 would move
    // SP down by 128.
    kit_8086_raw(code, {0x83, 0xC4, n});
}

void kit_8086_mov_bp_sp(kit_8086& code) { kit_8086_raw(code, {0x8B, 0xEC}); }
void kit_8086_mov_ds_ax(kit_8086& code) { kit_8086_raw(code, {0x8E, 0xD8}); }
void kit_8086_mov_al(kit_8086& code, std::uint8_t n) { kit_8086_raw(code, {0xB0, n}); }
void kit_8086_mov_ah(kit_8086& code, std::uint8_t n) { kit_8086_raw(code, {0xB4, n}); }

void kit_8086_mov_ax(kit_8086& code, std::uint16_t n) {
    kit_8086_byte(code, 0xB8);
    kit_8086_word(code, n);
}

void kit_8086_call_far(kit_8086& code, std::uint16_t segment, std::uint16_t offset) {
    kit_8086_byte(code, 0x9A);
    // The offset goes before the segment. Both are absolute and get no fixup, so kit_8086_resolve
    // leaves them alone.
    kit_8086_word(code, offset);
    kit_8086_word(code, segment);
}

void kit_8086_call_near(kit_8086& code, int label) {
    kit_8086_byte(code, 0xE8);
    // Recorded before the placeholder word is written, so `at` is the offset of the displacement
    // and not of the E8 before it.
    code.fixups.push_back({code.bytes.size(), label});
    kit_8086_word(code, 0);
}

void kit_8086_retf(kit_8086& code) { kit_8086_byte(code, 0xCB); }
void kit_8086_ret(kit_8086& code) { kit_8086_byte(code, 0xC3); }

void kit_8086_cmp_byte(kit_8086& code, std::uint16_t address, std::uint8_t value) {
    kit_8086_raw(code, {0x80, 0x3E});
    kit_8086_word(code, address);
    kit_8086_byte(code, value);
}

void kit_8086_je(kit_8086& code, std::int8_t displacement) {
    // Jumps take a ready displacement instead of a label; the cast keeps its two's complement
    // bits, so -2 becomes FE.
    kit_8086_raw(code, {0x74, static_cast<std::uint8_t>(displacement)});
}

void kit_8086_jne(kit_8086& code, std::int8_t displacement) {
    kit_8086_raw(code, {0x75, static_cast<std::uint8_t>(displacement)});
}

// Fixups are kept, so resolving again after more code is added recomputes them all. On failure the
// calls handled earlier are already filled in.
int kit_8086_resolve(kit_8086& code, std::string& error) {
    for (const kit_8086_fixup& fixup : code.fixups) {
        long target = code.labels.at(static_cast<std::size_t>(fixup.label));
        if (target == kit_8086_unplaced) {
            error = "label " + std::to_string(fixup.label) + " is called but never placed";
            return -1;
        }
        // The displacement counts from the byte after the call's displacement word.
        long displacement = target - static_cast<long>(fixup.at + 2);
        if (displacement < -32768 || displacement > 32767) {
            error = "a near call at " + std::to_string(fixup.at - 1) + " cannot reach " + std::to_string(target);
            return -1;
        }
        auto word = static_cast<std::uint16_t>(displacement & 0xFFFF);
        code.bytes[fixup.at] = static_cast<std::uint8_t>(word & 0xFF);
        code.bytes[fixup.at + 1] = static_cast<std::uint8_t>(word >> 8);
    }
    return 0;
}

// kit_8086.h -- a small 8086 emitter: the instructions the kit's routines are written in, with labels for near calls
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "volume/dos_exe.h"

// A routine being written: its bytes so far, its labels and the near calls still waiting for a label.
// Offsets are relative to the first byte of `bytes`; a near call is relative, so the code runs wherever it
// is placed.
struct kit_8086_fixup {
    std::size_t at = 0;  // the displacement word's first byte
    int label = 0;
};

struct kit_8086 {
    byte_buffer bytes;
    std::vector<long> labels;  // the offset each label stands for; -1 while not placed
    std::vector<kit_8086_fixup> fixups;
};

constexpr long kit_8086_unplaced = -1;

// Labels: made before or after the code they name, placed once.
int kit_8086_label(kit_8086& code);                    // a new, unplaced label
void kit_8086_place(kit_8086& code, int label);        // the label stands for the next byte written
void kit_8086_place_at(kit_8086& code, int label, std::size_t offset);
std::size_t kit_8086_here(const kit_8086& code);       // the offset of the next byte

void kit_8086_byte(kit_8086& code, std::uint8_t value);
void kit_8086_word(kit_8086& code, std::uint16_t value);  // little-endian
void kit_8086_raw(kit_8086& code, const byte_buffer& bytes);

void kit_8086_push_cs(kit_8086& code);                 // 0E
void kit_8086_push_ds(kit_8086& code);                 // 1E
void kit_8086_push_ax(kit_8086& code);                 // 50
void kit_8086_push_bp(kit_8086& code);                 // 55
void kit_8086_push_si(kit_8086& code);                 // 56
void kit_8086_push_di(kit_8086& code);                 // 57
void kit_8086_pop_ds(kit_8086& code);                  // 1F
void kit_8086_pop_bp(kit_8086& code);                  // 5D
void kit_8086_pop_si(kit_8086& code);                  // 5E
void kit_8086_pop_di(kit_8086& code);                  // 5F
void kit_8086_inc_sp(kit_8086& code);                  // 44
void kit_8086_add_sp(kit_8086& code, std::uint8_t n);  // 83 C4 n
void kit_8086_mov_bp_sp(kit_8086& code);               // 8B EC
void kit_8086_mov_ds_ax(kit_8086& code);               // 8E D8
void kit_8086_mov_al(kit_8086& code, std::uint8_t n);  // B0 n
void kit_8086_mov_ah(kit_8086& code, std::uint8_t n);  // B4 n
void kit_8086_mov_ax(kit_8086& code, std::uint16_t n); // B8 lo hi
void kit_8086_call_far(kit_8086& code, std::uint16_t segment, std::uint16_t offset);  // 9A off seg
void kit_8086_call_near(kit_8086& code, int label);    // E8 d0 d1, d filled in by kit_8086_resolve
void kit_8086_retf(kit_8086& code);                    // CB
void kit_8086_ret(kit_8086& code);                     // C3
void kit_8086_cmp_byte(kit_8086& code, std::uint16_t address, std::uint8_t value);  // 80 3E lo hi v
void kit_8086_je(kit_8086& code, std::int8_t displacement);   // 74 d, from the next instruction
void kit_8086_jne(kit_8086& code, std::int8_t displacement);  // 75 d

// Fills every near call's displacement. Returns 0, or -1 with the reason in `error` (a label never placed,
// a target farther than a signed 16-bit displacement reaches).
int kit_8086_resolve(kit_8086& code, std::string& error);

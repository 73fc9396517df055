// kit_8086_test.cpp -- the kit's 8086 emitter: each instruction's bytes, and near calls resolved through labels
#include "volume_kit/kit_8086.h"

#include <gtest/gtest.h>

namespace {

TEST(Kit8086, EachInstructionAssemblesToItsBytes) {
    kit_8086 code;
    kit_8086_push_cs(code);
    kit_8086_push_ds(code);
    kit_8086_push_ax(code);
    kit_8086_push_bp(code);
    kit_8086_push_si(code);
    kit_8086_push_di(code);
    kit_8086_pop_ds(code);
    kit_8086_pop_bp(code);
    kit_8086_pop_si(code);
    kit_8086_pop_di(code);
    kit_8086_inc_sp(code);
    kit_8086_add_sp(code, 0x0A);
    kit_8086_mov_bp_sp(code);
    kit_8086_mov_ds_ax(code);
    kit_8086_mov_al(code, 0x41);
    kit_8086_mov_ah(code, 0x07);
    kit_8086_mov_ax(code, 0x1234);
    kit_8086_call_far(code, 0x1A2B, 0x3C4D);
    kit_8086_cmp_byte(code, 0x0004, 'S');
    kit_8086_je(code, 7);
    kit_8086_jne(code, -2);
    kit_8086_ret(code);
    kit_8086_retf(code);
    const byte_buffer expected = {
        0x0E,                          // push cs
        0x1E,                          // push ds
        0x50,                          // push ax
        0x55,                          // push bp
        0x56,                          // push si
        0x57,                          // push di
        0x1F,                          // pop ds
        0x5D,                          // pop bp
        0x5E,                          // pop si
        0x5F,                          // pop di
        0x44,                          // inc sp
        0x83, 0xC4, 0x0A,              // add sp, 0Ah
        0x8B, 0xEC,                    // mov bp, sp
        0x8E, 0xD8,                    // mov ds, ax
        0xB0, 0x41,                    // mov al, 41h
        0xB4, 0x07,                    // mov ah, 07h
        0xB8, 0x34, 0x12,              // mov ax, 1234h
        0x9A, 0x4D, 0x3C, 0x2B, 0x1A,  // call far 1A2Bh:3C4Dh
        0x80, 0x3E, 0x04, 0x00, 0x53,  // cmp byte [0004h], 'S'
        0x74, 0x07,                    // je +7
        0x75, 0xFE,                    // jne -2
        0xC3,                          // ret
        0xCB,                          // retf
    };
    EXPECT_EQ(code.bytes, expected);
}

// Near calls count from the byte after the call, forwards and backwards, to labels placed before or after.
TEST(Kit8086, NearCallsReachTheirLabelsWhereverTheyArePlaced) {
    kit_8086 code;
    int back = kit_8086_label(code);
    int ahead = kit_8086_label(code);
    int far_away = kit_8086_label(code);
    kit_8086_place(code, back);
    kit_8086_retf(code);                     // 0
    kit_8086_push_cs(code);                  // 1
    kit_8086_call_near(code, ahead);         // 2
    kit_8086_call_near(code, back);          // 5
    kit_8086_call_near(code, far_away);      // 8
    kit_8086_place(code, ahead);
    kit_8086_retf(code);                     // 11
    kit_8086_place_at(code, far_away, 0x1000);
    std::string error;
    ASSERT_EQ(kit_8086_resolve(code, error), 0) << error;
    const byte_buffer expected = {
        0xCB,              // back: retf
        0x0E,              // push cs
        0xE8, 0x06, 0x00,  // call ahead (5 + 6 = 11)
        0xE8, 0xF8, 0xFF,  // call back (8 - 8 = 0)
        0xE8, 0xF5, 0x0F,  // call 1000h (11 + 0FF5h)
        0xCB,              // ahead: retf
    };
    EXPECT_EQ(code.bytes, expected);
}

TEST(Kit8086, RefusesALabelNeverPlacedAndATargetOutOfReach) {
    kit_8086 code;
    int nowhere = kit_8086_label(code);
    kit_8086_call_near(code, nowhere);
    std::string error;
    EXPECT_EQ(kit_8086_resolve(code, error), -1);
    EXPECT_NE(error.find("never placed"), std::string::npos) << error;

    kit_8086 long_code;
    int distant = kit_8086_label(long_code);
    kit_8086_call_near(long_code, distant);
    kit_8086_place_at(long_code, distant, 3 + 32768);
    EXPECT_EQ(kit_8086_resolve(long_code, error), -1);
    kit_8086_place_at(long_code, distant, 3 + 32767);
    EXPECT_EQ(kit_8086_resolve(long_code, error), 0) << "the farthest forward reach: " << error;
    EXPECT_EQ(long_code.bytes[1], 0xFF);
    EXPECT_EQ(long_code.bytes[2], 0x7F);
}

}  // namespace

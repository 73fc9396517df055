// routine_interpreter.cpp -- the 8086 subset of the text-screen routines: pushes, pops, AX, and the calls they make
#include "frontend/routine_interpreter.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "frontend/routine_locator.h"
#include "frontend/special_notice.h"
#include "host/clock.h"
#include "host/pump.h"
#include "input/key_waits.h"
#include "picture/cga_screen.h"
#include "picture/shapes.h"
#include "picture/text.h"
#include "volume/volume_image.h"

namespace {

// A run goes on while six bytes from its position lie in the image: all any instruction reads, except the
// delay's inc sp pair after a far call, which is looked for only where the image still holds it.
constexpr std::int64_t longest_instruction = 6;
constexpr std::size_t message_capacity = 120;
constexpr int off_screen = 255;  // a row or column the routine did not push reads as this: off the screen

enum class step { next, finished, stopped };

struct machine {
    const volume_image& volume;
    const located_routines& routines;
    const std::uint8_t* bytes;
    std::int64_t length;
    std::int64_t position;
    std::uint16_t ax = 0;
    std::uint32_t stack[routine_stack_entries] = {};
    int count = 0;
    char message[message_capacity] = {};
};

// Positions in messages are counted from the code base, as the routines' own listing counts them.
std::size_t from_base(const machine& m, std::int64_t at) {
    return static_cast<std::size_t>(at) - m.routines.code_base;
}

step cannot_run(machine& m, std::int64_t at) {
    std::snprintf(m.message, sizeof m.message, "can't run the instruction at %zx (%02x %02x %02x)", from_base(m, at),
                  m.bytes[at], m.bytes[at + 1], m.bytes[at + 2]);
    return step::stopped;
}

step push(machine& m, std::uint32_t value, std::int64_t length) {
    if (m.count == routine_stack_entries) {
        std::snprintf(m.message, sizeof m.message, "stack overflow at %zx", from_base(m, m.position));
        return step::stopped;
    }
    m.stack[m.count++] = value;
    m.position += length;
    return step::next;
}

void drop(machine& m, int entries) {
    m.count = entries >= m.count ? 0 : m.count - entries;
}

// Entry n of the stack counted from the top (1 is the top); only for n <= count.
std::uint32_t entry(const machine& m, int n) { return m.stack[m.count - n]; }
std::uint32_t low_byte_or_off_screen(const machine& m, int n) {
    return m.count >= n ? entry(m, n) & 0xFF : off_screen;
}

// The game text at a data-segment offset, when it ends inside the image; null otherwise.
const char* text_at_offset(const machine& m, std::uint32_t offset) {
    const std::uint8_t* text = ds_pointer(m.volume, offset, 1);
    if (!text) return nullptr;
    const std::size_t left = static_cast<std::size_t>(m.bytes + m.length - text);
    if (!std::memchr(text, 0, left)) return nullptr;
    return reinterpret_cast<const char*>(text);
}

// The library's text routine: colour, far pointer (offset, then the data segment), row, column.
bool write_text(machine& m) {
    if (m.count < 4 || entry(m, 4) != data_segment_marker) return false;
    const char* text = text_at_offset(m, entry(m, 3) & 0xFFFF);
    if (!text) return false;
    const auto colour = static_cast<std::uint8_t>(entry(m, 2) & 0xFF);
    const int row = static_cast<int>(low_byte_or_off_screen(m, 5));
    const int column = static_cast<int>(low_byte_or_off_screen(m, 6));
    drop(m, 6);
    draw_game_text(colour, text, row, column);
    return true;
}

// The shape routine: far pointer to the shape (offset, then the data segment), bank row, byte column.
bool draw_shape(machine& m) {
    if (m.count < 3) return false;
    const std::uint32_t offset = entry(m, 2) & 0xFFFF;
    if (offset < first_shape_offset || entry(m, 3) != data_segment_marker) return false;
    const int row = static_cast<int>(low_byte_or_off_screen(m, 4));
    const int column = static_cast<int>(low_byte_or_off_screen(m, 5));
    drop(m, 5);
    int number = static_cast<int>((offset - first_shape_offset) >> 7 & 0xFF);
    if (number >= shape_table_count) number = 0;
    draw_on_screen(m.volume.companion + number * shape_size, row, column);
    return true;
}

// push cs; call near: a far call of the game's library made near. Only the calls the routines make are known.
step call_near(machine& m) {
    const std::int64_t after = m.position + 3;
    const auto displacement = static_cast<std::int16_t>(m.bytes[m.position + 1] | m.bytes[m.position + 2] << 8);
    const std::int64_t target = after + displacement;
    if (m.count == 0 || entry(m, 1) != code_segment_marker) return cannot_run(m, after);
    const std::int64_t c = static_cast<std::int64_t>(m.routines.code_base);
    bool handled = true;
    if (target == c + font_routine_at) {
        select_volume_font(m.volume, m.count >= 2 ? entry(m, 2) & 0xFFFF : 0);
        drop(m, 1);  // the caller drops the font's offset itself
    } else if (target == c + text_routine_at) {
        handled = write_text(m);
    } else if (target == c + clear_routine_at) {
        clear_screen();
        drop(m, 1);
    } else if (target == c + palette0_routine_at) {
        select_palette(0, 0);
        drop(m, 1);
    } else if (target == c + palette1_routine_at) {
        select_palette(1, 1);
        drop(m, 1);
    } else if (target == static_cast<std::int64_t>(m.routines.shape_routine)) {
        handled = draw_shape(m);
    } else if (target == static_cast<std::int64_t>(m.routines.notice_routine)) {
        show_special_notice(m.volume);
        drop(m, 1);
    } else {
        std::snprintf(m.message, sizeof m.message, "unexpected call to %zx", from_base(m, target));
        return step::stopped;
    }
    if (!handled) return cannot_run(m, m.position);
    request_redraw();
    m.position = after;
    return step::next;
}

// call far: the routines call only the game's delay (its argument then dropped by two inc sp) and its key read.
step call_far(machine& m) {
    const std::int64_t at = m.position;
    const bool delay = at + 6 < m.length && m.bytes[at + 5] == 0x44 && m.bytes[at + 6] == 0x44;
    if (delay) {
        wait_ms(m.count > 0 ? static_cast<int>(entry(m, 1) & 0xFFFF) : 0);
    } else {
        m.ax = static_cast<std::uint16_t>(wait_key());
    }
    m.position = at + 5;  // a delay's inc sp pair runs next, as its own instruction
    return step::next;
}

step execute(machine& m) {
    const std::int64_t at = m.position;
    const std::uint8_t op = m.bytes[at];
    const std::uint8_t next = m.bytes[at + 1];
    switch (op) {
        case 0x0E: return push(m, code_segment_marker, 1);  // push cs
        case 0x1E: return push(m, data_segment_marker, 1);  // push ds
        case 0x50: return push(m, m.ax, 1);                 // push ax
        case 0x55: case 0x56: case 0x57: return push(m, 0, 1);  // push bp, si, di: values the routines never use
        case 0x1F: case 0x5D: case 0x5E: case 0x5F:         // pop ds, bp, si, di
            drop(m, 1);
            m.position += 1;
            return step::next;
        case 0x44:                                          // inc sp; inc sp: one entry dropped
            if (next != 0x44) return cannot_run(m, at);
            drop(m, 1);
            m.position += 2;
            return step::next;
        case 0x83:                                          // add sp, n
            if (next != 0xC4 || m.bytes[at + 2] % 2 != 0) return cannot_run(m, at);
            drop(m, m.bytes[at + 2] / 2);
            m.position += 3;
            return step::next;
        case 0x8B:                                          // mov bp, sp
        case 0x8E:                                          // mov ds, ax
            if ((op == 0x8B && next != 0xEC) || (op == 0x8E && next != 0xD8)) return cannot_run(m, at);
            m.position += 2;
            return step::next;
        case 0xB0:                                          // mov al, n
            m.ax = static_cast<std::uint16_t>((m.ax & 0xFF00) | next);
            m.position += 2;
            return step::next;
        case 0xB4:                                          // mov ah, n
            m.ax = static_cast<std::uint16_t>((m.ax & 0x00FF) | next << 8);
            m.position += 2;
            return step::next;
        case 0xB8:                                          // mov ax, n
            m.ax = static_cast<std::uint16_t>(next | m.bytes[at + 2] << 8);
            m.position += 3;
            return step::next;
        case 0x9A: return call_far(m);
        case 0xE8: return call_near(m);
        case 0xCB: return step::finished;                   // retf: the routine is done
        default: return cannot_run(m, at);
    }
}

}  // namespace

int run_routine(const volume_image& volume, const located_routines& routines, std::int64_t start, const char* name) {
    machine m{volume, routines, volume.image.data(), static_cast<std::int64_t>(volume.image.size()), start};
    // Straight-line code moves forward at every instruction, so the budget only matters to a routine that
    // runs through a very long stretch of pushes and pops.
    for (int budget = routine_budget; budget > 0 && m.position >= 0 && m.position + longest_instruction <= m.length;
         --budget) {
        const step result = execute(m);
        if (result == step::finished) return 0;
        if (result == step::stopped) {
            std::fprintf(stderr, "quil: %s: %s\n", name, m.message);
            return -1;
        }
    }
    std::fprintf(stderr, "quil: %s: ran off the routine\n", name);
    return -1;
}

// routine_interpreter.h -- runs one of the DOS game's text-screen routines from the unpacked executable
#pragma once

#include <cstdint>

struct volume_image;
struct located_routines;

// The routines use a handful of 8086 instructions. They are followed as straight-line code: no memory and no
// flags, a shallow stack of pushed values, and their calls of the game's graphics and keyboard routines turned
// into this engine's drawing, waits and key reads.
constexpr int routine_stack_entries = 64;
constexpr std::uint32_t code_segment_marker = 0x10000;  // pushed by push cs: a far call made near follows
constexpr std::uint32_t data_segment_marker = 0x20000;  // pushed by push ds: the segment of a far pointer
constexpr int routine_budget = 100000;                  // instructions a run may take before it gives up

// The game's library routines, by their distance from the code base c.
constexpr int font_routine_at = 1;
constexpr int text_routine_at = 40;
constexpr int clear_routine_at = 1137;
constexpr int palette0_routine_at = 2614;  // four-colour mode with palette 0
constexpr int palette1_routine_at = 2727;  // four-colour mode with palette 1, bright

// Shapes are passed to the shape routine as data-segment offsets of a table of 128-byte pictures.
constexpr std::uint32_t first_shape_offset = 1894;
constexpr int shape_table_count = 130;

// Runs the routine at image offset `start` to its far return (0), or stops at the first thing it cannot run,
// printing "quil: %s: %s" with `name` and what stopped it (-1). What the routine drew stays on the screen.
int run_routine(const volume_image& volume, const located_routines& routines, std::int64_t start, const char* name);

// volume_kit.h -- a synthetic volume described in code, and the DOS files (QUILn.EXE, .IGS, .CF1, .CF2) made from it
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "volume/dos_exe.h"
#include "volume_kit/kit_routines.h"
#include "volume_kit/lzexe_encoder.h"

constexpr int kit_level_count = 20;
constexpr int kit_level_cells = 240;             // 12 rows of 20 tile codes
constexpr std::size_t kit_level_action_at = 12;  // in the level segment
constexpr std::size_t kit_levels_at = 37;        // in the level segment: the displacement of the game's level read
constexpr std::size_t kit_level_segment_length = kit_levels_at + kit_level_count * kit_level_cells;  // 4837
constexpr std::size_t kit_ds_sequence_length = 6;      // push ds; mov ax, seg; mov ds, ax
constexpr std::size_t kit_level_sequence_length = 10;  // mov ax, seg; mov es, ax; mov al, es:[bx+0025h]
constexpr std::size_t kit_farthest_ds_sequence = 1536; // the engine looks this far back, and no further

// Where the parts of the load module go. Distances are in bytes of the code segment.
struct kit_layout {
    std::size_t code_lead = 48;          // filler before the data-segment sequence
    std::size_t ds_to_level = 64;        // from the data-segment sequence's last byte to the level sequence's first
                                         // (1 = adjacent; the engine finds it up to kit_farthest_ds_sequence)
    bool level_sequence_first = false;   // the level sequence at offset 0, the data-segment sequence after it
    bool with_ds_sequence = true;
    bool with_level_sequence = true;
    long ds_paragraph = -1;              // the paragraph the data-segment sequence loads; -1: the real one
    long level_paragraph = -1;           // the paragraph the level sequence loads; -1: the real one
};

struct kit_volume {
    int number = 1;                      // n of QUILn.EXE and QUILn.IGS
    bool packed = true;                  // LZEXE-packed, or a plain MZ executable
    char packer_mark[5] = "LZ91";        // or "LZ09"
    std::size_t segment_interval = 0x2000;  // output bytes between the packed stream's segment markers; 0: none
    std::uint16_t header_paragraphs = 2; // the MZ header, in paragraphs: 2 holds its 32 bytes of fields

    std::uint8_t levels[kit_level_count][kit_level_cells] = {};  // tile codes, level 1 first, row by row
    std::uint8_t level_action[kit_level_count] = {};             // what each level's terminal does
    std::uint8_t level_head[kit_level_action_at] = {};           // the level segment's first bytes (unused by the game)

    byte_buffer glyphs;                  // at data-segment offset 6: the fonts at offsets 6 and 422
    std::vector<std::string> texts;      // zero-terminated, one after another, after the glyph table;
                                         // an empty string follows the last
    byte_buffer igs;                     // all of QUILn.IGS: 130 shapes of 128 bytes by default
    bool with_igs = true;                // false: no IGS file is written
    byte_buffer kbd;                     // QUILn.KBD (the keyboard layout byte), written only when not empty
    byte_buffer cf1;                     // the title picture, a linear bitmap of kit_bitmap_length bytes,
                                         // written as the PCX file QUILn.CF1 when not empty
    byte_buffer cf2;                     // the main-menu picture, written as QUILn.CF2 when not empty

    byte_buffer code_before;             // 8086 routines placed at the start of the code segment
    byte_buffer code_after;              // 8086 routines placed after the level sequence
    bool with_routines = true;           // the text screens' routines, laid down after code_after
    kit_text_screens screens;            // what the story, instructions and ordering routines draw;
                                         // their texts go into the data segment after `texts` and an
                                         // empty string
    kit_routine_fault routine_fault = kit_routine_fault::none;
    kit_layout layout;
};

// Offsets of the parts of a built load module (image offsets unless said otherwise).
struct kit_module_map {
    std::size_t ds_sequence = 0;         // first byte of 1E B8 lo hi 8E D8, or 0 when there is none
    std::size_t level_sequence = 0;      // first byte of B8 lo hi 8E C0 26 8A 87 25 00
    std::size_t code_before = 0;         // where code_before and code_after were placed
    std::size_t code_after = 0;
    std::size_t data_segment = 0;        // paragraph x 16
    std::size_t level_base = 0;          // paragraph x 16
    std::size_t texts = 0;               // data-segment offset of the first text
    std::size_t routines = 0;            // where the text screens' routines begin (0 when there are none)
    kit_routine_map routine_map;         // their parts, as offsets from `routines`
    std::size_t length = 0;
};

// A complete, valid volume with recognisable content: every level a walled room that shows its volume and
// level number, the kit's glyphs, texts and pictures.
kit_volume make_kit_volume(int number);

// The default map of level `level` (0-19) of volume `number`: walls round the edge, the start at the left of
// the bottom row, the exit at the right, a ledge as long as the level number, as many shot boxes as the
// volume number.
void kit_default_level(int number, int level, std::uint8_t (&cells)[kit_level_cells]);

// Stand-in code that holds none of the sequences the engine looks for: a small routine, repeated.
void kit_put_filler(byte_buffer& code, std::size_t count);

// The data-segment offset of text `index` of the volume (texts follow the glyph table and one zero byte).
std::size_t kit_text_offset(const kit_volume& volume, std::size_t index);

// The load module: code segment (filler, the data-segment sequence, the level sequence, routines), data
// segment (glyph table at 6, texts), level segment (head, level_action at +12, levels at +37), each starting
// on a paragraph. `map` (optional) receives where everything went.
byte_buffer build_load_module(const kit_volume& volume, kit_module_map* map = nullptr);

// QUILn.EXE: the load module in a plain MZ file or packed with LZEXE. `counts` (optional) receives the
// packed stream's codes.
byte_buffer build_executable(const kit_volume& volume, lzexe_counts* counts = nullptr);

// The same for any load module (one changed after building, say), packed or not as `volume` says.
byte_buffer build_executable_from_module(const kit_volume& volume, const byte_buffer& module,
                                         lzexe_counts* counts = nullptr);

// The file names of volume `number`: "QUILn.EXE", "QUILn.IGS", "QUILn.CF1", ...; and their path in `folder`.
std::string kit_file_name(int number, const char* extension);
std::string kit_file_path(const std::string& folder, int number, const char* extension);

// Creates `folder` and its parents when missing; -1 with the reason in `error`.
int make_kit_folder(const std::string& folder, std::string& error);

// Writes a whole file; -1 with the reason in `error` ("can't write %s").
int write_kit_file(const std::string& path, const byte_buffer& bytes, std::string& error);

// Writes QUILn.EXE, QUILn.IGS, the pictures QUILn.CF1 and QUILn.CF2 (and QUILn.KBD when given) into `folder`,
// creating it. Returns 0, or -1 with
// the reason in `error`. `written` (optional) receives each path written.
int write_kit_volume(const kit_volume& volume, const std::string& folder, std::string& error,
                     std::vector<std::string>* written = nullptr);

// volume_kit.cpp -- the default kit volume, its executable and writing its files
#include "volume_kit/volume_kit.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "volume_kit/kit_font.h"
#include "volume_kit/kit_pcx.h"
#include "volume_kit/kit_pictures.h"
#include "volume_kit/kit_shapes.h"
#include "volume_kit/kit_texts.h"

namespace {

// Together with rows this must give kit_level_cells: 20 x 12 = 240. Changing one alone makes the
// cell indexes miss the map.
constexpr int columns = 20;
constexpr int rows = 12;
constexpr std::uint8_t wall = 1;
constexpr std::uint8_t ledge = 2;
constexpr std::uint8_t shot_box = 14;
constexpr std::uint8_t level_exit = 100;
constexpr std::uint8_t start = 101;
constexpr std::uint16_t program_stack = 0x0400;  // bytes of stack just past the load module

// Cells lie row by row, so row 7, column 2 is index 7 x 20 + 2 = 142. Nothing checks the range;
// callers keep row below 12 and column below 20.
void set_cell(std::uint8_t (&cells)[kit_level_cells], int row, int column, std::uint8_t code) {
    cells[row * columns + column] = code;
}

}  // namespace

void kit_default_level(int number, int level, std::uint8_t (&cells)[kit_level_cells]) {
    // The array is passed by reference, so sizeof gives all 240 bytes and not the size of a
    // pointer.
    std::memset(cells, 0, sizeof cells);
    for (int column = 0; column < columns; ++column) {
        set_cell(cells, 0, column, wall);
        set_cell(cells, rows - 1, column, wall);
    }
    for (int row = 0; row < rows; ++row) {
        set_cell(cells, row, 0, wall);
        set_cell(cells, row, columns - 1, wall);
    }
    set_cell(cells, rows - 2, 1, start);
    set_cell(cells, rows - 2, columns - 2, level_exit);
    // Level 0 gets one ledge tile at column 2. The cap of 16 ends the ledge at column 17, short of
    // the right wall, so levels 15 to 19 look alike here.
    for (int i = 0; i < level + 1 && i < 16; ++i) set_cell(cells, 7, 2 + i, ledge);
    // Volume 3 fills columns 4 to 6. At most nine boxes are placed, up to column 12, which leaves
    // the start at column 1 and the exit at column 18 intact.
    for (int i = 0; i < number && i < 9; ++i) set_cell(cells, rows - 2, 4 + i, shot_box);
}

kit_volume make_kit_volume(int number) {
    kit_volume volume;
    volume.number = number;
    for (int level = 0; level < kit_level_count; ++level) {
        kit_default_level(number, level, volume.levels[level]);
        // Actions run 0 to 4 and repeat, so the 20 levels use each value four times.
        volume.level_action[level] = static_cast<std::uint8_t>(level % 5);
    }
    // Copies the ten letters without the terminator; the last two of the 12 head bytes stay zero.
    std::memcpy(volume.level_head, "KIT LEVELS", 10);
    volume.glyphs = kit_default_glyphs();
    volume.texts = kit_default_texts(number);
    volume.screens = kit_default_screens(number);
    volume.igs = kit_default_igs();
    volume.cf1 = kit_title_picture(number);
    volume.cf2 = kit_menu_picture(number);
    return volume;
}

byte_buffer build_executable(const kit_volume& volume, lzexe_counts* counts) {
    return build_executable_from_module(volume, build_load_module(volume), counts);
}

byte_buffer build_executable_from_module(const kit_volume& volume, const byte_buffer& module,
                                         lzexe_counts* counts) {
    mz_fields program;
    program.ip = 0;  // the code segment starts the load module
    program.cs = 0;
    program.ss = static_cast<std::uint16_t>(module.size() / 16);
    program.sp = program_stack;
    // 0x0400 / 16 = 64 paragraphs, the memory the stack needs beyond the module's own bytes.
    program.min_extra_paragraphs = program_stack / 16;
    program.header_paragraphs = volume.header_paragraphs;
    if (!volume.packed) {
        // A plain file has no packed stream, so the counts are reset and the caller sees no stale
        // values.
        if (counts) *counts = {};
        return mz_plain_executable(module, program);
    }
    lzexe_options options;
    std::snprintf(options.mark, sizeof options.mark, "%s", volume.packer_mark);
    options.segment_interval = volume.segment_interval;
    return lzexe_pack(module, program, options, counts);
}

std::string kit_file_name(int number, const char* extension) {
    char name[32];
    std::snprintf(name, sizeof name, "QUIL%d.%s", number, extension);
    return name;
}

int write_kit_file(const std::string& path, const byte_buffer& bytes, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file != nullptr;
    // An empty buffer skips the write and still leaves a zero-length file.
    if (ok && !bytes.empty()) ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered bytes, so a full disk may show up only here. The file is closed
    // even after a failed write.
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) {
        error = "can't write " + path;
        return -1;
    }
    return 0;
}

std::string kit_file_path(const std::string& folder, int number, const char* extension) {
    std::string name = kit_file_name(number, extension);
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

int make_kit_folder(const std::string& folder, std::string& error) {
    std::error_code failure;
    // The error_code form reports failure without throwing, and an existing folder is no error. An
    // empty name means the current folder, so nothing is created.
    if (!folder.empty()) std::filesystem::create_directories(folder, failure);
    if (failure) {
        error = "can't create " + folder + ": " + failure.message();
        return -1;
    }
    return 0;
}

// Stops at the first failure. Files already written stay on disk, and `written` lists just those
// that succeeded.
int write_kit_volume(const kit_volume& volume, const std::string& folder, std::string& error,
                     std::vector<std::string>* written) {
    if (make_kit_folder(folder, error) < 0) return -1;
    auto write = [&](const char* extension, const byte_buffer& bytes) {
        std::string path = kit_file_path(folder, volume.number, extension);
        if (write_kit_file(path, bytes, error) < 0) return -1;
        if (written) written->push_back(path);
        return 0;
    };
    if (write("EXE", build_executable(volume)) < 0) return -1;
    // The flag alone decides: an empty igs still produces a file, whereas empty pictures and kbd
    // are skipped.
    if (volume.with_igs && write("IGS", volume.igs) < 0) return -1;
    if (!volume.cf1.empty() && write("CF1", kit_pcx_file(volume.cf1)) < 0) return -1;
    if (!volume.cf2.empty() && write("CF2", kit_pcx_file(volume.cf2)) < 0) return -1;
    if (!volume.kbd.empty() && write("KBD", volume.kbd) < 0) return -1;
    return 0;
}

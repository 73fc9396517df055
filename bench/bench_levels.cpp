// bench_levels.cpp -- the levels the benchmarks play, each written as level 1 of a kit volume
#include "bench_levels.h"

#include <filesystem>

#include "volume_kit/kit_level_text.h"
#include "volume_kit/volume_kit.h"

// Holds two level maps as text, 12 rows of 20 characters each ending in a newline, and turns such
// a map into a volume on disk. write_bench_volume parses the map into a fresh kit's first level,
// then writes the kit.
const char* const busy_level =
    "####################\n"
    "#..<.......>...<..>#\n"
    "#.C..C..C..C..C..C.#\n"
    "#==.====.====.====.#\n"
    "#.F..F..F..F..F..F.#\n"
    "#..E...E...E...E...#\n"
    "#..O..O...O..O..O..#\n"
    "#.G..G..G..G..G..G.#\n"
    "#=========.========#\n"
    "#.P....P....P....T.#\n"
    "#@.................#\n"
    "####################\n";

const char* const quiet_level =
    "####################\n"
    "#..................#\n"
    "#..................#\n"
    "#..................#\n"
    "#..................#\n"
    "#..................#\n"
    "#..................#\n"
    "#..................#\n"
    "#..................#\n"
    "#..................#\n"
    "#@.................#\n"
    "####################\n";

std::string write_bench_volume(const char* name, const char* level) {
    // The closing slash lets the file name be appended directly below.
    std::string folder = (std::filesystem::temp_directory_path() / name).string() + "/";
    kit_volume kit = make_kit_volume(1);
    std::string error;
    // A map that fails to parse stops here before the kit is written; the message is dropped and
    // callers see only "".
    if (kit_level_from_text(level, kit.levels[0], error) != 0 || write_kit_volume(kit, folder, error) != 0) return "";
    return folder + kit_file_name(1, "EXE");
}

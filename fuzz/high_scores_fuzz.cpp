// high_scores_fuzz.cpp -- any bytes as a volume's high-score table (QUILn.HS): read and drawn on the table
// screen, never a crash
#include <cstddef>
#include <cstdint>
#include <string>

#include "frontend/high_score_screen.h"
#include "frontend/high_scores.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const volume_image& volume = fuzz_kit_volume();
    static const std::string path = fuzz_folder() + "QUIL1.HS";
    if (!write_fuzz_file(path, data, size)) return 0;
    // Entries the file does not reach keep what they held: each input starts from the same empty table.
    high_scores = {};
    read_high_scores(volume);
    draw_high_scores(volume);
    return 0;
}

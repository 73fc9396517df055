// igs_fuzz.cpp -- any bytes as a volume's pictures (QUILn.IGS) beside a good executable: the volume loads or
// is refused, and every picture it holds can be drawn in every way the game draws one
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "picture/cga_screen.h"
#include "picture/shapes.h"
#include "volume/volume_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string exe = [] {
        fuzz_kit_volume();  // writes the kit's executable beside the pictures
        return fuzz_folder() + "QUIL1.EXE";
    }();
    static const std::string igs = fuzz_folder() + "QUIL1.IGS";
    if (!write_fuzz_file(igs, data, size)) return 0;

    static volume_image volume;
    char error[load_error_capacity];
    if (load_volume_image(volume, exe.c_str(), error, sizeof error) == 0) {
        // Each picture drawn in every way a classic step draws one, a step for every ten pictures (the step's
        // recording for smooth movement starts afresh with each), then onto the screen as the front end draws
        // and at pixel positions straddling byte columns and the play area's edges as the modern rules draw.
        constexpr int pictures = companion_size / shape_size;
        constexpr int pictures_a_step = 10;
        for (int first = 0; first < pictures; first += pictures_a_step) {
            begin_frame();
            for (int n = first; n < pictures && n < first + pictures_a_step; ++n) {
                const std::uint8_t* shape = volume.companion + n * shape_size;
                const int row = n % 12 * 8;
                const int column = n / 12 * 4 % 80;
                draw_backdrop(shape, row, column);
                draw_opaque(shape, row, column);
                draw_masked(shape, row, column, no_draw_tag);
                draw_probe_eight(shape, row, column, no_draw_tag);
            }
            end_frame();
        }
        for (int n = 0; n < pictures; ++n) {
            const std::uint8_t* shape = volume.companion + n * shape_size;
            draw_on_screen(shape, n % 12 * 8, n / 12 * 4 % 80);
            draw_at_pixel(cga_screen, shape, n * 7 % 330 - 8, n * 13 % 210 - 8);
        }
    }
    return 0;
}

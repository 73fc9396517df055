// volume_fuzz.cpp -- any bytes as a volume's QUIL1.EXE: the loader must load them or refuse them, never crash
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "volume/volume_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A QUIL1.IGS beside the executable, so that loads which get that far read a real companion file.
    static const std::string exe = [] {
        std::string igs(128 * 130, '\0');
        for (std::size_t i = 0; i < igs.size(); ++i) igs[i] = static_cast<char>(i * 7);
        write_fuzz_file(fuzz_folder() + "QUIL1.IGS", reinterpret_cast<const std::uint8_t*>(igs.data()), igs.size());
        return fuzz_folder() + "QUIL1.EXE";
    }();
    if (!write_fuzz_file(exe, data, size)) return 0;

    static volume_image record;
    char error[load_error_capacity];
    if (load_volume_image(record, exe.c_str(), error, sizeof error) == 0) {
        // Walk every string of the data segment and read the font, as the screens will.
        for (const char* text = find_text_prefix(record, ""); text; text = next_text(record, text)) {
        }
        ds_pointer(record, 422, 1024);
        find_text(record, "DEROR VOVEZ");
    }
    free_volume_image(record);
    return 0;
}

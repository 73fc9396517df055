// volume_fuzz.cpp -- any bytes as a volume's QUIL1.EXE: the loader must load them or refuse them, never crash
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "volume/volume_image.h"

namespace {

// A folder of this run's own holding a QUIL1.IGS, so that loads which get that far read a real companion file.
const std::string& volume_folder() {
    static const std::string folder = [] {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("quil-fuzz-" + std::to_string(static_cast<long>(getpid())));
        std::filesystem::create_directories(path);
        std::FILE* igs = std::fopen((path / "QUIL1.IGS").c_str(), "wb");
        if (igs) {
            for (int i = 0; i < 128 * 130; ++i) std::fputc(i * 7, igs);
            std::fclose(igs);
        }
        return path.string() + "/";
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string exe = volume_folder() + "QUIL1.EXE";
    std::FILE* file = std::fopen(exe.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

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

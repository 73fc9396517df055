// pcx_fuzz.cpp -- any bytes as a volume's title or menu picture (QUILn.CF1, .CF2): read and shown, or refused
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "picture/linear_bitmap.h"
#include "volume/pcx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz_folder() + "QUIL1.CF1";
    if (!write_fuzz_file(path, data, size)) return 0;
    static linear_bitmap picture;
    char error[300];
    if (read_pcx(path.c_str(), picture, error, sizeof error) == 0) show_linear_bitmap(picture);
    return 0;
}

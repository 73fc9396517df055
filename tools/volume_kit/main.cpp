// main.cpp -- quil-mkvolume: writes synthetic kit volumes (QUILn.EXE, .IGS, .CF1, .CF2) into a folder
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "volume_kit/content_volume.h"
#include "volume_kit/volume_kit.h"

namespace {

constexpr int usage_exit = 2;

int usage() {
    std::fprintf(stderr, "usage: quil-mkvolume [--plain] [--volume N] [--content DIR] FOLDER\n");
    return usage_exit;
}

// N of --volume: one digit 1-9, the digit that ends the file's base name.
bool parse_volume(const char* text, int& number) {
    if (std::strlen(text) != 1 || text[0] < '1' || text[0] > '9') return false;
    number = text[0] - '0';
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool plain = false;
    int only = 0;
    const char* folder = nullptr;
    const char* content = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--plain") == 0) {
            plain = true;
        } else if (std::strcmp(argv[i], "--volume") == 0) {
            if (i + 1 >= argc || !parse_volume(argv[++i], only)) return usage();
        } else if (std::strcmp(argv[i], "--content") == 0) {
            if (i + 1 >= argc) return usage();
            content = argv[++i];
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            return usage();
        } else if (folder) {
            return usage();
        } else {
            folder = argv[i];
        }
    }
    if (!folder || folder[0] == '\0') return usage();

    int first = only ? only : 1;
    int last = only ? only : 4;
    for (int number = first; number <= last; ++number) {
        kit_volume volume;
        std::string error;
        if (!content) {
            volume = make_kit_volume(number);
        } else if (make_content_volume(content, number, volume, error) < 0) {
            std::fprintf(stderr, "quil-mkvolume: %s\n", error.c_str());
            return EXIT_FAILURE;
        }
        volume.packed = !plain;
        std::vector<std::string> written;
        int result = write_kit_volume(volume, folder, error, &written);
        for (const std::string& path : written) std::printf("wrote %s\n", path.c_str());
        if (result < 0) {
            std::fprintf(stderr, "quil-mkvolume: %s\n", error.c_str());
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}

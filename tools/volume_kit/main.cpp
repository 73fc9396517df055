// main.cpp -- quil-mkvolume: writes synthetic kit volumes (QUILn.EXE, .IGS, .CF1, .CF2) into a folder, or an icon
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "picture/cga_screen.h"
#include "volume_kit/content_file.h"
#include "volume_kit/content_volume.h"
#include "volume_kit/kit_icon.h"
#include "volume_kit/volume_kit.h"

namespace {

constexpr int usage_exit = 2;

int usage() {
    std::fprintf(stderr, "usage: quil-mkvolume [--plain] [--volume N] [--content DIR] FOLDER\n"
                         "       quil-mkvolume [--volume N] [--content DIR] --icon PICTURE SIZE FILE.png\n"
                         "       quil-mkvolume [--volume N] --check DIR\n");
    return usage_exit;
}

// N of --volume: one digit 1-9, the digit that ends the file's base name.
bool parse_volume(const char* text, int& number) {
    if (std::strlen(text) != 1 || text[0] < '1' || text[0] > '9') return false;
    number = text[0] - '0';
    return true;
}

// A whole number of at most four digits (a picture number or an icon's size).
bool parse_count(const char* text, int& value) {
    std::size_t length = std::strlen(text);
    if (length == 0 || length > 4 || std::strspn(text, "0123456789") != length) return false;
    value = std::atoi(text);
    return true;
}

// Picture `picture` of the volume, SIZE pixels square, in the colours the levels are played in.
int write_icon(const kit_volume& volume, int picture, int size, const char* path) {
    select_palette(0, 0);
    std::string error;
    if (write_kit_icon(volume.igs, picture, size, current_palette(), path, error) < 0) {
        std::fprintf(stderr, "quil-mkvolume: %s\n", error.c_str());
        return EXIT_FAILURE;
    }
    std::printf("wrote %s\n", path);
    return EXIT_SUCCESS;
}

// Each mistake on a line of its own, "FILE:LINE: reason" as compilers write them so that an editor can go to
// it, then their count. Returns the exit status.
int report_mistakes(const std::string& mistakes, const std::string& content) {
    std::fprintf(stderr, "%s\n", mistakes.c_str());
    // A file read no further is said so on a line of its own, which is no mistake of its own.
    long count = 0;
    std::size_t at = 0;
    while (at < mistakes.size()) {
        std::size_t end = mistakes.find('\n', at);
        if (end == std::string::npos) end = mistakes.size();
        if (end > at &&
            mistakes.substr(at, end - at).find(": read no further after ") == std::string::npos)
            ++count;
        at = end + 1;
    }
    std::fprintf(stderr, "quil-mkvolume: %ld mistake%s in %s\n", count, count == 1 ? "" : "s", content.c_str());
    return EXIT_FAILURE;
}

// The volumes --check reads: the one named, else every volume<N> folder the sources have.
std::vector<int> volumes_to_check(const std::string& content, int only) {
    if (only) return {only};
    return content_volume_numbers(content);
}

// --check: every volume of the sources made in memory, every mistake named once (the shared files are read for
// each volume), nothing written. Returns the exit status.
int check_content(const std::string& content, int only) {
    std::error_code ignored;
    if (!std::filesystem::is_directory(content, ignored)) {
        std::fprintf(stderr, "quil-mkvolume: %s is not a folder\n", content.c_str());
        return EXIT_FAILURE;
    }
    std::vector<int> numbers = volumes_to_check(content, only);
    if (numbers.empty()) {
        std::fprintf(stderr, "quil-mkvolume: %s holds no folder volume1 to volume4\n", content.c_str());
        return EXIT_FAILURE;
    }
    std::string mistakes;
    for (int number : numbers) {
        kit_volume volume;
        std::string error;
        if (make_content_volume(content, number, volume, error) < 0) append_content_problems(mistakes, error);
    }
    if (!mistakes.empty()) return report_mistakes(mistakes, content);
    std::printf("%s: no mistakes in volume", content.c_str());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        std::printf("%s%d", i == 0 ? " " : i + 1 == numbers.size() ? " and " : ", ", numbers[i]);
    std::printf("\n");
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    bool plain = false;
    int only = 0;
    const char* folder = nullptr;
    const char* content = nullptr;
    const char* checked = nullptr;
    int icon_picture = -1;
    int icon_size = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--plain") == 0) {
            plain = true;
        } else if (std::strcmp(argv[i], "--volume") == 0) {
            if (i + 1 >= argc || !parse_volume(argv[++i], only)) return usage();
        } else if (std::strcmp(argv[i], "--content") == 0) {
            if (i + 1 >= argc) return usage();
            content = argv[++i];
        } else if (std::strcmp(argv[i], "--check") == 0) {
            if (i + 1 >= argc || checked) return usage();
            checked = argv[++i];
        } else if (std::strcmp(argv[i], "--icon") == 0) {
            if (i + 2 >= argc || !parse_count(argv[i + 1], icon_picture) || !parse_count(argv[i + 2], icon_size))
                return usage();
            i += 2;
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            return usage();
        } else if (folder) {
            return usage();
        } else {
            folder = argv[i];
        }
    }
    if (checked) {
        if (folder || content || plain || icon_picture >= 0 || checked[0] == '\0') return usage();
        return check_content(checked, only);
    }
    if (!folder || folder[0] == '\0') return usage();
    bool icon = icon_picture >= 0;
    if (icon && plain) return usage();

    // An icon is drawn from one volume's pictures: the one named, else the first.
    int first = only ? only : 1;
    int last = only || icon ? first : 4;
    for (int number = first; number <= last; ++number) {
        kit_volume volume;
        std::string error;
        if (!content) {
            volume = make_kit_volume(number);
        } else if (make_content_volume(content, number, volume, error) < 0) {
            return report_mistakes(error, content);
        }
        if (icon) return write_icon(volume, icon_picture, icon_size, folder);
        volume.packed = !plain;
        std::vector<std::string> written;
        int result = write_kit_volume(volume, folder, error, &written);
        if (result == 0 && content) result = copy_bundled_replays(content, number, folder, written, error);
        for (const std::string& path : written) std::printf("wrote %s\n", path.c_str());
        if (result < 0) {
            std::fprintf(stderr, "quil-mkvolume: %s\n", error.c_str());
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}

// fuzz_support.cpp -- the fuzz targets' own folder, their file writes and the kit volume they load once
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "volume/volume_image.h"
#include "volume_kit/volume_kit.h"

namespace {

// Removes the folder when the process ends; a run stopped by a finding leaves it for a look.
struct owned_folder {
    std::filesystem::path path;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    ~owned_folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

const std::string& fuzz_folder() {
    // Static like the string below, so the folder lasts until exit instead of vanishing when this
    // call returns.
    static owned_folder owned;
    static const std::string folder = [] {
        std::error_code error;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, error) || access(base.c_str(), W_OK) != 0)
            base = std::filesystem::temp_directory_path();
        // The process id keeps targets running side by side apart: process 4242 gets
        // quil-fuzz-4242.
        owned.path = base / ("quil-fuzz-" + std::to_string(static_cast<long>(getpid())));
        std::filesystem::create_directories(owned.path);
        return owned.path.string() + "/";
    }();
    return folder;
}

// Mode "wb" empties an existing file first, so a short input keeps no tail of a longer one before
// it.
bool write_fuzz_file(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(data, 1, size, file) == size;
    // Closing comes first in the test, so the file is closed even after a short write, and a
    // failed final flush also counts as failure.
    return std::fclose(file) == 0 && written;
}

volume_image& fuzz_kit_volume() {
    static volume_image volume;
    static const bool loaded = [] {
        kit_volume kit = make_kit_volume(1);
        kit.packed = false;
        std::string error;
        char text[load_error_capacity] = "";
        // The volume is loaded only once its files are written; if writing fails, `text` is still
        // empty in the message.
        if (write_kit_volume(kit, fuzz_folder(), error) < 0 ||
            load_volume_image(volume, (fuzz_folder() + "QUIL1.EXE").c_str(), text, sizeof text) < 0) {
            std::fprintf(stderr, "the kit volume does not load: %s%s\n", error.c_str(), text);
            std::abort();
        }
        return true;
    }();
    (void)loaded;
    return volume;
}

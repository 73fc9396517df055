// from_content.cpp -- --from-content: the volumes of a folder of text sources, made for this run only
#include "startup/from_content.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "files/regular_file.h"
#include "startup/startup.h"

namespace fs = std::filesystem;

run_folder::~run_folder() {
    if (made.empty()) return;
    std::error_code ignored;
    fs::remove_all(made, ignored);
}

bool run_folder::make() {
    std::error_code failure;
    const fs::path base = fs::temp_directory_path(failure);
    if (failure) return false;
    // A name no other run holds: create_directory says whether it made the folder or found one there.
    const auto seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (unsigned long long attempt = 0; attempt < 100; ++attempt) {
        char name[48];
        std::snprintf(name, sizeof name, "quil-content-%llx", (seed + attempt * 7919) & 0xFFFFFFFFFFull);
        const fs::path candidate = base / name;
        if (fs::create_directory(candidate, failure)) {
            made = candidate.string();
            return true;
        }
        if (failure) return false;
    }
    return false;
}

namespace {

// The file name of a path, as the volume's own name: "QUIL2.EXE" of "somewhere/QUIL2.EXE".
const char* file_name(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\') name = p + 1;
    return name;
}

}  // namespace

int make_content_volumes(launch_options& options, content_volume_maker maker, run_folder& folder) {
    if (!options.content_path) return 0;
    if (!maker) {
        std::fputs("quil: this program cannot make volumes from text sources\n", stderr);
        return exit_failure;
    }
    if (!folder.make()) {
        std::fputs("quil: can't make a temporary folder for the volumes\n", stderr);
        return exit_failure;
    }
    std::string error;
    if (maker(options.content_path, folder.path(), error) < 0) {
        std::fprintf(stderr, "%s\nquil: the volumes of %s can't be made\n", error.c_str(), options.content_path);
        return exit_failure;
    }
    static std::string volume;  // the options keep a pointer to it for the rest of the run
    if (options.path_given) {
        volume = (fs::path(folder.path()) / file_name(options.volume_path)).string();
        if (!file_opens(volume.c_str())) {
            std::fprintf(stderr, "quil: %s holds no %s\n", options.content_path, file_name(options.volume_path));
            return exit_failure;
        }
    } else {
        for (int number = 1; number <= 4 && volume.empty(); ++number) {
            std::string candidate = (fs::path(folder.path()) / ("QUIL" + std::to_string(number) + ".EXE")).string();
            if (file_opens(candidate.c_str())) volume = candidate;
        }
    }
    options.volume_path = volume.c_str();
    options.volumes_folder = folder.path().c_str();
    return 0;
}

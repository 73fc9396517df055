// command_line_fuzz.cpp -- any bytes as the program's arguments, one a line: read, and the settings they set
// established and printed, or refused with the usage, never a crash
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "input/bindings.h"
#include "settings/settings.h"
#include "startup/launch_options.h"
#include "startup/run_modes.h"
#include "startup/startup_settings.h"

namespace {

constexpr std::size_t max_arguments = 64;  // beyond any real command line, and enough for the 16 --set texts

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each line an argument (none for no bytes) after the program's name; the options point into the text.
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<char*> argv;
    static char program[] = "quil";
    argv.push_back(program);
    for (std::size_t start = 0; size > 0 && argv.size() <= max_arguments;) {
        const std::size_t line_end = std::min(text.find('\n', start), text.size());
        text[line_end] = '\0';  // at the end of the input, the string's own terminator
        argv.push_back(text.data() + start);
        if (line_end == text.size()) break;
        start = line_end + 1;
    }
    argv.push_back(nullptr);

    static launch_options options;
    if (parse_launch_options(static_cast<int>(argv.size() - 1), argv.data(), options) != 0) return 0;

    // The settings file a --config names is another reader's (settings_fuzz): here it is always a small one
    // of this run's own, so that no file of the machine is read.
    static const std::string config = [] {
        static const char text[] = "[display]\nsmooth = on\n";
        std::string path = fuzz_folder() + "quil.ini";
        write_fuzz_file(path, reinterpret_cast<const std::uint8_t*>(text), sizeof text - 1);
        return path;
    }();
    options.config_path = config.c_str();
    static const bool plugged = (plug_binding_settings(), true);
    (void)plugged;
    if (establish_settings(options) != 0) return 0;
    static std::FILE* const nowhere = std::fopen("/dev/null", "w");
    if (nowhere) print_settings(nowhere);
    start_level_index(options.level);
    is_headless(options);
    return 0;
}

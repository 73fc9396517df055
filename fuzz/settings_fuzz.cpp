// settings_fuzz.cpp -- any bytes as the settings file: read, applied and rewritten in place, never a crash
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "input/bindings.h"
#include "settings/ini.h"
#include "settings/ini_rewrite.h"
#include "settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz_folder() + "quil.ini";
    if (!write_fuzz_file(path, data, size)) return 0;

    // The program plugs the [keys] and [pad] sections in before it reads a settings file; so does this road.
    static const bool plugged = (plug_binding_settings(), true);
    (void)plugged;
    apply_preset(preset_modern);
    static ini_entry entries[max_ini_entries];
    int count = read_ini(path.c_str(), entries, max_ini_entries);
    char error[settings_error_capacity];
    for (int i = 0; i < count; ++i) set_setting(entries[i].name, entries[i].value, error, sizeof error);

    set_ini_path(path.c_str());
    static const char* const keys[] = {"game.preset", "display.crt", "keys.jump", "pad.menu", "input.quick_taps"};
    save_settings(keys, 5);
    return 0;
}

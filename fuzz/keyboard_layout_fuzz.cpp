// keyboard_layout_fuzz.cpp -- any bytes as a volume's keyboard layout file (QUILn.KBD), applied over the
// bindings of each preset and over keys the player set, never a crash
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "input/bindings.h"
#include "input/keyboard_layout.h"
#include "settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const volume_image& volume = fuzz_kit_volume();
    static const std::string path = fuzz_folder() + "QUIL1.KBD";
    static const bool plugged = (plug_binding_settings(), true);
    (void)plugged;
    if (!write_fuzz_file(path, data, size)) return 0;
    for (int preset : {preset_classic, preset_enhanced, preset_modern}) {
        apply_preset(preset);
        apply_keyboard_layout(volume);
    }
    // The player's own keys: the layout must leave these actions, and the keys they hold, alone.
    char error[settings_error_capacity];
    set_setting("keys.jump", "LCTRL, SPACE", error, sizeof error);
    set_setting("keys.fire", "RSHIFT, LALT", error, sizeof error);
    apply_keyboard_layout(volume);
    return 0;
}

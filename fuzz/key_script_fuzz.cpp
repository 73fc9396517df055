// key_script_fuzz.cpp -- any bytes as the key script of a scripted run (--script): read item by item to its
// end, every item moving forward inside the text, never a crash
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/scripted_run.h"
#include "input/dos_keyboard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The script as the command line hands it over: a C string, ending at its first zero byte.
    std::vector<char> script(data, data + size);
    script.push_back('\0');
    const char* const end = script.data() + size;
    const char* position = script.data();
    int pending = 0;
    step_keys keys;
    while (const char* next = read_script_item(position, pending, keys)) {
        // An item that does not move forward would hold a scripted run in one place for ever.
        if (next <= position || next > end) std::abort();
        position = next;
    }
    return 0;
}

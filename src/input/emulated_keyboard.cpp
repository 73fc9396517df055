// emulated_keyboard.cpp -- scan codes into the emulated DOS keyboard, quick taps, and the input modes
#include "input/dos_keyboard.h"

#include <cstdint>

// IN PROGRESS: bodies are being written; each returns what does least until then.
input_modes input_mode;
bool bindings_active() { return false; }
void feed_scan_code(int) {}
void step_start() {}
void step_end() {}
void forget_taps() {}

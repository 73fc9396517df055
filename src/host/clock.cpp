// clock.cpp -- the DOS timer tick, seconds, and waits that keep the window alive
#include "host/clock.h"

#include <cstdint>

// IN PROGRESS: bodies are being written; each returns what does least until then.
void wait_ms(int) {}
void pump_and_nap() {}
std::uint64_t tick_clock() { return 0; }
double seconds_clock() { return 0; }
int present_rate() { return 60; }
int caps_lock_on() { return 0; }
int wait_key() { return 27; }
bool key_ready() { return false; }
bool key_ready_or_shot() { return true; }

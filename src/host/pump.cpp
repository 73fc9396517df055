// pump.cpp -- the event pump, the typed-key queue and the quit request (headless until the window exists)
#include "host/pump.h"

#include <cstdint>

// IN PROGRESS: bodies are being written; each returns what does least until then.
void pump_and_present() {}
void request_redraw() {}
void request_quit() {}
bool quit_requested() { return false; }
bool has_window() { return false; }
void push_key(int) {}
bool key_queue_empty() { return true; }
int pop_key() { return 0; }
void clear_key_queue() {}

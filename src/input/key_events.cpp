// key_events.cpp -- IN PROGRESS: keys, actions, controller words and the capture queue
#include "input/key_events.h"

int dos_code_of_key(int) { return 0; }
bool handle_key_event(bool, int, bool) { return false; }
void handle_pad_state(std::uint32_t) {}
void action_press(int) {}
void action_release(int) {}
void capture_on() {}
void capture_off() {}
bool next_capture(captured_input&) { return false; }
void reset_key_events() {}

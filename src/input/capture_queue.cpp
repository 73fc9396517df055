// capture_queue.cpp -- raw keys and controller inputs kept for the Controls screen while it waits for one
#include "input/capture_queue.h"

#include <cstdint>

#include "input/dos_keyboard.h"

namespace {

struct capture_entry {
    std::uint8_t kind;
    std::int32_t code;
};

// Empty when the indexes are equal; a push that would make them equal is dropped.
struct capture_ring {
    capture_entry entries[capture_queue_size] = {};
    int write = 0;
    int read = 0;
};

capture_ring capture;

}  // namespace

void push_capture(int kind, int code) {
    int next = (capture.write + 1) % capture_queue_size;
    if (next == capture.read) return;
    capture.entries[capture.write] = {static_cast<std::uint8_t>(kind), code};
    capture.write = next;
}

bool pop_capture(captured_input& input) {
    if (capture.read == capture.write) return false;
    const capture_entry& entry = capture.entries[capture.read];
    input = {entry.kind, entry.code};
    capture.read = (capture.read + 1) % capture_queue_size;
    return true;
}

void capture_on() {
    drop_captures();
    input_mode.capture_input = true;
}

void drop_captures() { capture.read = capture.write; }

void capture_off() { input_mode.capture_input = false; }

void reset_capture_queue() {
    capture = {};
    input_mode.capture_input = false;
}

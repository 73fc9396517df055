// key_queue.cpp -- the typed-key queue: a ring of 64 codes, as the DOS keyboard buffer kept them
#include "input/key_queue.h"

#include <cstdint>

namespace {

// Empty when the indexes are equal; a push that would make them equal is dropped.
struct key_ring {
    std::int32_t codes[key_queue_size] = {};
    int write = 0;
    int read = 0;
};

key_ring key_queue;

}  // namespace

void push_key(int code) {
    int next = (key_queue.write + 1) % key_queue_size;
    if (next == key_queue.read) return;
    key_queue.codes[key_queue.write] = code;
    key_queue.write = next;
}

bool key_queue_empty() { return key_queue.read == key_queue.write; }

int pop_key() {
    if (key_queue_empty()) return 0;
    int code = key_queue.codes[key_queue.read];
    key_queue.read = (key_queue.read + 1) % key_queue_size;
    return code;
}

void clear_key_queue() { key_queue.read = key_queue.write; }

void push_typed_key(int typed, int dos_code) {
    if (typed != 0) {
        push_key(typed);
        return;
    }
    // A queue with one place left takes the 0 alone, as the DOS keyboard buffer would.
    push_key(0);
    push_key(dos_code);
}

// capture_queue.h -- raw keys and controller inputs kept for the Controls screen while it waits for one
#pragma once

// One raw input as the Controls screen binds it.
struct captured_input {
    int kind = 0;  // 0 a keyboard key (SDL scancode), 1 a controller input 0-19
    int code = 0;
};
constexpr int captured_keyboard = 0;
constexpr int captured_controller = 1;
constexpr int capture_queue_size = 32;  // a ring with one place always free: it holds at most 31 inputs

// capture_on empties the queue and routes every raw press to it; capture_off routes keys as before. The
// Controls screen's waits take the capture route themselves (wait_capture in key_waits.h).
void capture_on();
void capture_off();
// Forgets every input captured so far: a screen that captures begins with none.
void drop_captures();
// The key and controller handlers add each raw press while capture is on; a full queue drops it.
void push_capture(int kind, int code);
// Takes the oldest captured input; false when there is none.
bool pop_capture(captured_input& input);

// Back to the state at program start: empty, capture off. For tests.
void reset_capture_queue();

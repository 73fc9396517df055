// key_queue.h -- the typed-key queue that menus, text screens and name entry read outside play
#pragma once

constexpr int key_queue_size = 64;  // a ring with one place always free: it holds at most 63 codes

// Typed codes: a character code, or 0 followed by a DOS scan code (arrows, function keys and the like).
void push_key(int code);
bool key_queue_empty();
int pop_key();                  // the oldest code; 0 when the queue is empty
void clear_key_queue();

// One key press for the queue: `typed` is the character the window says the key types (13 Enter, 27 Esc,
// 8 Backspace, a printable character), or 0 for a key that types none, which is queued as 0 and its DOS code.
void push_typed_key(int typed, int dos_code);

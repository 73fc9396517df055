// key_waits.h -- every wait for a key: typed codes for menus and screens, scan codes for the game's questions,
// raw keys and buttons for the Controls screen
#pragma once

#include "host/input_plug.h"
#include "input/capture_queue.h"
#include "input/key_routes.h"

// Each wait names the route its keys take (key_routes.h) and keeps it only while it waits.

// The next typed code; typed_esc at once in a headless run or on quit. The menus wait on wait_route::menu, so
// that the controllers work them too.
int wait_key(wait_route route = wait_route::plain);
// As wait_key, but gives up after `ms` milliseconds without a key and returns no_typed_key (a headless run
// answers at once, as wait_key does).
constexpr int no_typed_key = -1;
int wait_key_within(int ms, wait_route route = wait_route::plain);
// A typed code is waiting (never in a headless run); pumps once to let keys in.
bool key_ready();
// As key_ready, but a headless run takes the "wait" screenshot and says yes, so its screen gives way at once.
bool key_ready_or_shot();

// What a scan-code wait looks for: the emulated keyboard's last scan code now, and as it was at the wait's
// previous look (at the first look, the code the wait began with).
using scan_code_test = bool (*)(int code, int before);
bool any_make_code(int code, int before);    // a key is down
bool fresh_make_code(int code, int before);  // a key went down since the last look

// The questions, boxes and freezes of the game, and the menus over it, wait here: pumping once a millisecond
// until the emulated keyboard's last scan code passes `accept`. Returns that code, or 0 at once when the window
// is closing or there is none (a headless run has nobody to press a key).
int wait_scan_code(scan_code_test accept, wait_route route = wait_route::plain);

// The Controls screen's wait for one raw key or button: pumps once and takes the oldest captured input; a
// keyboard Esc at once in a headless run (after its "wait" screenshot) or after a quit. False when nothing was
// captured yet.
bool next_capture(captured_input& input);
// The Controls screen's wait: raw keys and buttons are captured while it lasts, and the first one is returned
// (a keyboard Esc in a headless run or after a quit).
captured_input wait_capture();

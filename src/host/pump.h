// pump.h -- the event pump every wait goes through, the typed-key queue, and the quit request
#pragma once

constexpr int key_queue_size = 64;

// Drains the window's events and presents the picture at a limited rate. Without a window (a headless run)
// there is nothing to drain or present.
void pump_and_present();
// Asks for the picture to be presented at the next pump even if nothing else changed.
void request_redraw();
// Closing the window sets this; every wait then returns at once and every loop unwinds.
void request_quit();
bool quit_requested();
// True while a window is open; a headless run has none.
bool has_window();

// Typed codes for menus and text screens: a character code, or 0 followed by a DOS scan code.
void push_key(int code);
bool key_queue_empty();
int pop_key();
void clear_key_queue();

// pump.h -- the event pump every wait goes through, and the quit request
#pragma once

constexpr int present_hz = 70;          // the picture is presented at most this often ...
constexpr int default_refresh_hz = 60;  // ... or at the monitor's rate while smooth movement shows
constexpr int max_refresh_hz = 240;
constexpr int crt_max_refresh_hz = 120; // the CRT look's filter is too dear to run faster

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

// The window's half of the pump. The window plugs it in once it is open and takes it out (null) before it
// closes; without it the pump only keeps its clock, as in a headless run.
struct window_pump {
    void (*drain_events)();  // every pump: SDL's events (quit, keys, exposure) and the controllers
    bool (*present)();       // when the rate allows: convert and show the picture; true if it was the
                             // smooth-movement picture (which lets the next one come at the monitor's rate)
};
void plug_window(const window_pump* window);

// The monitor's refresh rate: 60 until the window reports its display's rate.
int refresh_rate();
void set_refresh_rate(int hz);  // a rate of 0 or less is no answer and keeps 60; above 240 counts as 240

// Back to the state at program start: no quit, no window, a redraw pending, 60 Hz. For tests.
void reset_pump();

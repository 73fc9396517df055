// pump.h -- the event pump every wait goes through, the pace of the pictures it presents, and the quit request
#pragma once

constexpr int present_hz = 70;          // a still picture is presented at most this often ...
constexpr int default_refresh_hz = 60;  // ... a moving one (smooth movement, the modern rules) at the display's rate
constexpr int max_refresh_hz = 240;
constexpr int crt_max_refresh_hz = 120; // the CRT look's filter runs at most this often: every second refresh above it

// What the window's present did.
enum class present_outcome {
    skipped,  // nothing shown: nothing visible changed, or the picture could not be had this time
    still,    // a picture shown
    moving,   // the smooth-movement picture shown: the next one is due at the display's rate
};

// Drains the window's events and presents the picture when one is due: at once after a redraw request, at the
// display's rate while the picture moves, at most 70 times a second while it is still. Without a window (a
// headless run) there is nothing to drain or present.
void pump_and_present();
// Asks for the picture to be presented at the next pump even if nothing else changed.
void request_redraw();
// The game drew a new picture of moving things (a modern frame): it is presented now, and the pictures after it
// come at the display's rate. Called when moving_picture_due() said so.
void present_moving_picture();
// Whether the next picture of moving things is due now.
bool moving_picture_due();
// Whole milliseconds (rounded up) until the next picture of moving things is due; 0 when it is due, and
// no_moving_picture while the picture is still.
constexpr int no_moving_picture = 1 << 30;
int ms_until_moving_picture();
// Seconds from now until a picture presented now reaches the screen: to the next refresh where presents wait
// for it, else none. The game draws its frame for that moment.
double seconds_until_shown();
// Gives the processor away for up to n ms: a window wakes early when one of its events comes.
void pump_idle(int n);
// Whether the plugged window's idle wakes for its events (a test's stand-in window may only sleep).
bool pump_wakes_for_events();

// Whether the window's presents wait for the display's refresh. Learned from the presents themselves (a
// driver may promise vsync and not wait, as a virtual X server's does): while they wait, the next moving
// picture is asked for half a refresh after the last one came back, so each refresh gets exactly one.
bool presents_wait_for_refresh();

// Closing the window sets this; every wait then returns at once and every loop unwinds.
void request_quit();
bool quit_requested();
// True while a window is open; a headless run has none.
bool has_window();

// The window's half of the pump. The window plugs it in once it is open and takes it out (null) before it
// closes; without it the pump only keeps its clock, as in a headless run.
struct window_pump {
    void (*drain_events)();         // every pump: SDL's events (quit, keys, exposure) and the controllers
    present_outcome (*present)();   // when a picture is due: convert and show it, or skip it when unchanged
    void (*idle)(int ms) = nullptr;  // waits up to ms for an event (null: a plain sleep in short naps)
};
void plug_window(const window_pump* window);

// The monitor's refresh rate: 60 until the window reports its display's rate.
int refresh_rate();
void set_refresh_rate(int hz);  // a rate of 0 or less is no answer and keeps 60; above 240 counts as 240

// Back to the state at program start: no quit, no window, a redraw pending, 60 Hz. For tests.
void reset_pump();

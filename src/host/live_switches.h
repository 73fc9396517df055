// live_switches.h -- the settings switched while the program runs, each with what the window does about it
#pragma once

// Each sets its setting in active_settings and makes an open window follow at once; without a window only the
// setting changes. The window keys and the Options screen switch through them; the settings file keeps its own
// values until the Options screen saves them.
void switch_physics(int physics);      // the title names the rules that play; the game takes them at its next step
void switch_smooth_movement(bool on);  // the title names smooth movement; the picture is drawn again
void switch_crt_look(bool on);         // the picture is drawn again, with the look or without it
// Full screen on the desktop's own resolution, or back to the window; the cursor shows only in the window.
void switch_fullscreen(bool on);
// The picture's size and shape (scale_fit or scale_integer; aspect_square or aspect_4_3) and the monitor look:
// the picture is presented again at once.
void switch_scale(int scale);
void switch_aspect(int aspect);
void switch_monitor(int monitor);
// The speaker's loudness (0-100) and its small-speaker filter: heard from the next sound buffer.
void switch_volume(int volume);
void switch_sound_filter(bool on);

// screenshots.h -- the pictures a run leaves behind: the screen as a 640x400 PNG, and the headless "wait" shots
#pragma once

constexpr int shot_name_capacity = 1100;  // file names of at most 1099 characters

// Writes cga_screen doubled to 640x400 through the current palette: plain pixel repetition, or with the CRT
// look on, 2xSaL and the shadow mask. Returns 0, or -1 as write_png; prints nothing.
int write_screen_png(const char* path);

// The base name of the "wait" shots ("title" gives title-1.png, title-2.png, ...); null for the default
// "wait". The text stays the caller's and must live as long as shots are taken. A new base starts the
// numbering again at 1.
void set_wait_shot_base(const char* text);

// Called by every key wait of a headless run: writes the next "%s-%d.png" with write_screen_png and prints
// "wrote %s\n" on standard output. A picture that cannot be written is passed over silently.
void take_wait_shot();

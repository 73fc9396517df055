// audio_device.h -- the SDL audio device the speaker plays through while a window is open
#pragma once

// Opens the default output (44100 Hz, signed 16-bit, one channel) with the speaker's callback and starts it.
// Without a device the game runs silent: nothing is reported.
void open_audio_device();
void close_audio_device();

// speaker.h -- the PC speaker, played as a square wave: live tones, and recorded effects played whole
#pragma once

#include <cstdint>

constexpr int speaker_rate = 44100;       // samples a second
constexpr int speaker_amplitude = 2500;   // of 32767
constexpr int max_sound_events = 512;

void speaker_tone(int hz);     // the rules, for every frequency the DOS game would program
void speaker_off();
void begin_sound_recording();
void play_sound_recording(int keep);
bool speaker_recording();                  // wait_ms asks: while recording, waits only advance the timeline
void speaker_advance_timeline(int ms);
// The SDL audio device the window opened (0 = none): recordings are handed to it under its lock; without
// one they are dropped.
void set_speaker_device(std::uint32_t device_id);

// The audio callback as a function of the speaker's state: fills `length` bytes of signed 16-bit samples.
void speaker_callback(void* userdata, std::uint8_t* stream, int length);
// The live frequency, for tests and the device's first fill.
int speaker_live_frequency();

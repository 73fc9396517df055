// speaker.h -- the PC speaker, played as a square wave: live tones, and recorded effects played whole
#pragma once

#include <cstdint>

constexpr int speaker_rate = 44100;       // samples a second
constexpr int speaker_amplitude = 2500;   // of 32767
constexpr int max_sound_events = 512;
constexpr int lowest_speaker_hz = 19;     // the timer's divisor cannot go lower: slower requests are ignored
constexpr int highest_speaker_hz = 20000; // higher requests are above hearing, played as silence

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
// The loudness, 0-100 percent of the square wave's amplitude (100 at program start), and the small-speaker
// filter (off at program start): acting from the callback's next buffer.
void set_speaker_sound(int volume, bool filter);

// One change of a recording: from this sample on, this frequency (0 = silence).
struct sound_event {
    std::int32_t sample;
    std::int32_t hz;
};
// The recording being made: its events so far and its timeline, in samples.
int recorded_event_count();
sound_event recorded_event(int index);
std::uint32_t recording_timeline();
// True while a handed-over recording is still being played by the callback.
bool speaker_playing();

// Back to the state at program start: silence, no recording, nothing playing, the wave at phase 0, no
// device. For tests.
void reset_speaker();

// speaker.cpp -- the PC speaker as a square wave, live and recorded
#include "sound/speaker.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>

namespace {

// The tone the callback plays when no recording is playing; the one value both threads touch freely.
SDL_atomic_t live_frequency;

// The recording being made: main thread only.
struct recording_record {
    bool on = false;
    std::uint32_t timeline = 0;
    sound_event events[max_sound_events] = {};
    int count = 0;
};

// A recording handed to the callback: touched by the main thread only under the device's lock, which
// SDL also holds around every callback.
struct playback_record {
    sound_event queue[max_sound_events] = {};
    int length = 0;        // 0 when nothing is playing
    int next_event = 0;
    int sample_counter = 0;
    bool keep = false;     // the playing recording may not be replaced before it ends
    int current_hz = 0;    // what the recording sounds now: a tone goes on into the next buffer
};

// Audio thread only: where the wave is within its period, kept across buffers and frequency changes.
struct wave_record {
    double phase = 0;
};

recording_record recording;
playback_record playback;
wave_record wave;
SDL_AudioDeviceID device = 0;

void record_change(int hz) {
    if (recording.count >= max_sound_events) return;
    recording.events[recording.count++] = {static_cast<std::int32_t>(recording.timeline), hz};
}

}  // namespace

void speaker_tone(int hz) {
    if (hz > highest_speaker_hz) hz = 0;
    else if (hz < lowest_speaker_hz) return;
    if (recording.on) record_change(hz);
    else SDL_AtomicSet(&live_frequency, hz);
}

void speaker_off() {
    if (recording.on) record_change(0);
    else SDL_AtomicSet(&live_frequency, 0);
}

void begin_sound_recording() {
    recording.on = true;
    recording.timeline = 0;
    recording.count = 0;
}

// Only one recording plays at a time. A new one replaces one still playing, except the long sweep that is
// handed over with keep = 1: that one plays to its end and whatever comes meanwhile is dropped.
void play_sound_recording(int keep) {
    recording.on = false;
    if (device == 0 || recording.count == 0) return;
    SDL_LockAudioDevice(device);
    if (playback.length == 0 || !playback.keep) {
        for (int i = 0; i < recording.count; ++i) playback.queue[i] = recording.events[i];
        playback.keep = keep != 0;
        playback.sample_counter = 0;
        playback.next_event = 0;
        playback.length = recording.count;
        playback.current_hz = SDL_AtomicGet(&live_frequency);
    }
    SDL_UnlockAudioDevice(device);
}

bool speaker_recording() { return recording.on; }

void speaker_advance_timeline(int ms) {
    if (ms < 0) ms = 0;
    recording.timeline += static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms) * speaker_rate / 1000);
}

void set_speaker_device(std::uint32_t device_id) { device = device_id; }

void speaker_callback(void*, std::uint8_t* stream, int length) {
    if (length < 2) return;
    int n = length / 2;
    // A playing recording carries its own tone from buffer to buffer; taking the live frequency at every
    // buffer would cut each recorded tone off at the end of the buffer it began in.
    int hz = playback.length > 0 ? playback.current_hz : SDL_AtomicGet(&live_frequency);
    for (int i = 0; i < n; ++i) {
        if (playback.length > 0) {
            while (playback.next_event < playback.length &&
                   playback.queue[playback.next_event].sample <= playback.sample_counter)
                hz = playback.queue[playback.next_event++].hz;
            playback.current_hz = hz;
            ++playback.sample_counter;
            // The recording's last frequency goes on sounding as the live one.
            if (playback.next_event == playback.length) {
                SDL_AtomicSet(&live_frequency, hz);
                playback.length = 0;
            }
        }
        int sample = 0;
        if (hz > 0) {
            wave.phase += static_cast<double>(hz) / speaker_rate;
            if (wave.phase >= 1) wave.phase -= std::floor(wave.phase);
            sample = wave.phase < 0.5 ? speaker_amplitude : -speaker_amplitude;
        }
        // Signed 16-bit little-endian, whatever the machine's own order.
        std::uint16_t bits = static_cast<std::uint16_t>(sample);
        stream[2 * i] = static_cast<std::uint8_t>(bits & 0xFF);
        stream[2 * i + 1] = static_cast<std::uint8_t>(bits >> 8);
    }
}

int speaker_live_frequency() { return SDL_AtomicGet(&live_frequency); }

int recorded_event_count() { return recording.count; }
sound_event recorded_event(int index) {
    if (index < 0 || index >= recording.count) return {0, 0};
    return recording.events[index];
}
std::uint32_t recording_timeline() { return recording.timeline; }

bool speaker_playing() {
    if (device != 0) SDL_LockAudioDevice(device);
    bool playing = playback.length > 0;
    if (device != 0) SDL_UnlockAudioDevice(device);
    return playing;
}

void reset_speaker() {
    SDL_AtomicSet(&live_frequency, 0);
    recording = {};
    if (device != 0) SDL_LockAudioDevice(device);
    playback = {};
    wave = {};
    if (device != 0) SDL_UnlockAudioDevice(device);
    device = 0;
}

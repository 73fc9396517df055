// speaker.cpp -- the PC speaker as a square wave, live and recorded
#include "sound/speaker.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>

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

// Audio thread only: where the wave is within its period, kept across buffers and frequency changes, and the
// small-speaker filter's memory.
struct wave_record {
    double phase = 0;
    double high_in = 0, high_out = 0;             // the high-pass's last input and output
    double low_in[2] = {}, low_out[2] = {};       // the low-pass's last two inputs and outputs
};

// The loudness in percent and the filter switch, set by the main thread, read by the callback at each buffer.
SDL_atomic_t sound_volume = {100};
SDL_atomic_t sound_filtered = {0};

// The small cone: a second-order Butterworth low-pass near 5 kHz (12 dB an octave above it) after a first-order
// high-pass near 500 Hz.
constexpr double low_pass_hz = 5000;
constexpr double high_pass_hz = 500;
constexpr double pi = 3.14159265358979323846;

struct low_pass_coefficients {
    double b0, b1, b2, a1, a2;
};
low_pass_coefficients make_low_pass() {
    const double w0 = 2 * pi * low_pass_hz / speaker_rate;
    const double alpha = std::sin(w0) / (2 * std::sqrt(0.5));
    const double a0 = 1 + alpha;
    const double c = std::cos(w0);
    return {(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}
const low_pass_coefficients low_pass = make_low_pass();
const double high_pass_keep = [] {
    const double rc = 1 / (2 * pi * high_pass_hz);
    return rc / (rc + 1.0 / speaker_rate);
}();

double through_cone(wave_record& w, double x) {
    const double high = high_pass_keep * (w.high_out + x - w.high_in);
    w.high_in = x;
    w.high_out = high;
    const low_pass_coefficients& f = low_pass;
    const double low = f.b0 * high + f.b1 * w.low_in[0] + f.b2 * w.low_in[1] - f.a1 * w.low_out[0] - f.a2 * w.low_out[1];
    w.low_in[1] = w.low_in[0];
    w.low_in[0] = high;
    w.low_out[1] = w.low_out[0];
    w.low_out[0] = low;
    return low;
}

// The cone rings for a while after a tone ends; once nothing of it would reach the output it is still.
bool cone_at_rest(wave_record& w) {
    constexpr double inaudible = 0.5;  // below half a step of the 16-bit output
    const double values[] = {w.high_in, w.high_out, w.low_in[0], w.low_in[1], w.low_out[0], w.low_out[1]};
    for (double v : values)
        if (std::fabs(v) >= inaudible) return false;
    w.high_in = w.high_out = 0;
    w.low_in[0] = w.low_in[1] = w.low_out[0] = w.low_out[1] = 0;
    return true;
}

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
    const double loudness = SDL_AtomicGet(&sound_volume) / 100.0;
    const bool filtered = SDL_AtomicGet(&sound_filtered) != 0;
    // A silent speaker whose cone has come to rest gives zeros without a sample's arithmetic: it is silent
    // nearly all the time.
    if (hz == 0 && playback.length == 0 && (!filtered || cone_at_rest(wave))) {
        std::memset(stream, 0, static_cast<std::size_t>(length));
        return;
    }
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
        if (filtered) {
            // Silence goes through the cone too, so a tone's end rings out instead of stopping dead.
            sample = static_cast<int>(std::lround(through_cone(wave, sample * loudness)));
        } else if (loudness < 1) {
            sample = static_cast<int>(std::lround(sample * loudness));
        }
        // Signed 16-bit little-endian, whatever the machine's own order.
        std::uint16_t bits = static_cast<std::uint16_t>(sample);
        stream[2 * i] = static_cast<std::uint8_t>(bits & 0xFF);
        stream[2 * i + 1] = static_cast<std::uint8_t>(bits >> 8);
    }
}

int speaker_live_frequency() { return SDL_AtomicGet(&live_frequency); }

void set_speaker_sound(int volume, bool filter) {
    SDL_AtomicSet(&sound_volume, volume < 0 ? 0 : volume > 100 ? 100 : volume);
    SDL_AtomicSet(&sound_filtered, filter ? 1 : 0);
}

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
    set_speaker_sound(100, false);
    recording = {};
    if (device != 0) SDL_LockAudioDevice(device);
    playback = {};
    wave = {};
    if (device != 0) SDL_UnlockAudioDevice(device);
    device = 0;
}

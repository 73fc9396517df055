// audio_device.cpp -- the SDL audio device the speaker's square wave plays through
#include "sound/audio_device.h"

#include <SDL.h>

#include "sound/speaker.h"

namespace {

constexpr int device_buffer_samples = 512;  // about 11.6 ms: a tone change is heard within one buffer

SDL_AudioDeviceID device = 0;

}  // namespace

// The speaker's callback writes exactly this format, so SDL may change nothing about it (it converts for the
// hardware itself when it must).
void open_audio_device() {
    if (device != 0) return;
    SDL_AudioSpec want = {};
    want.freq = speaker_rate;
    want.format = AUDIO_S16LSB;
    want.channels = 1;
    want.samples = device_buffer_samples;
    want.callback = speaker_callback;
    want.userdata = nullptr;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) return;  // the game runs silent
    set_speaker_device(device);
    SDL_PauseAudioDevice(device, 0);
}

// The speaker lets go of the device first, so that no recording is handed to a device being closed.
void close_audio_device() {
    if (device == 0) return;
    set_speaker_device(0);
    SDL_CloseAudioDevice(device);
    device = 0;
}

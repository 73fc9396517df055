// speaker.cpp -- the PC speaker as a square wave, live and recorded
#include "sound/speaker.h"

#include <cstdint>

// IN PROGRESS: bodies are being written; each returns what does least until then.
void speaker_tone(int) {}
void speaker_off() {}
void begin_sound_recording() {}
void play_sound_recording(int) {}
bool speaker_recording() { return false; }
void speaker_advance_timeline(int) {}
void set_speaker_device(std::uint32_t) {}
void speaker_callback(void*, std::uint8_t*, int) {}
int speaker_live_frequency() { return 0; }

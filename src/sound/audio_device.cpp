// audio_device.cpp -- IN PROGRESS: the SDL audio device
#include "sound/audio_device.h"

void open_audio_device() {}
void close_audio_device() {}

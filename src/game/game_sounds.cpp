// game_sounds.cpp -- the speaker effects of the game, as the DOS game played them: tones with waits between
#include "game/game_sounds.h"

#include "game/game_state.h"
#include "host/clock.h"
#include "sound/speaker.h"

void tone_if_on(int hz) {
    if (game.sound_on) speaker_tone(hz);
}

namespace {

// The tones with their waits, and optionally one more wait before the silence.
void play_tones(int wait, std::initializer_list<int> tones, bool wait_before_silence) {
    for (int hz : tones) {
        wait_ms(wait);
        tone_if_on(hz);
    }
    if (wait_before_silence) wait_ms(wait);
    speaker_off();
}

// With the modern rules an effect is laid down whole and played by the audio thread, so it no longer holds the
// game up; with the classic rules it waits in real time as it did under DOS.
void effect(int wait, std::initializer_list<int> tones, bool wait_before_silence) {
    if (game.modern) begin_sound_recording();
    play_tones(wait, tones, wait_before_silence);
    if (game.modern) play_sound_recording(0);
}

}  // namespace

void tone_sequence(int wait, std::initializer_list<int> tones) {
    play_tones(wait, tones, false);
}

void recorded_sequence(int wait, std::initializer_list<int> tones) {
    begin_sound_recording();
    play_tones(wait, tones, false);
    play_sound_recording(0);
}

void click(std::initializer_list<int> tones) {
    for (int hz : tones) tone_if_on(hz);
}

void pickup_sound() {
    effect(10, {200, 210, 220, 250}, true);
}

void treasure_sound() {
    effect(10, {2000, 1500, 1750, 2000, 1500, 1250}, false);
}

void switch_sound() {
    effect(8, {200, 300, 400, 500, 600, 400}, true);
}

void explosion_sound() {
    effect(10, {300, 250, 200, 250, 300, 250}, false);
}

void blip() {
    tone_if_on(200);
    wait_ms(10);
    tone_if_on(32767);
}

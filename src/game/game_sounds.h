// game_sounds.h -- the DOS game's speaker effects: tone sequences with waits, clicks, and the named effects
#pragma once

#include <initializer_list>

// A tone only while the sound is on: for the effects the events play tone by tone.
void tone_if_on(int hz);
// For each tone: wait `wait` ms, then the tone (only with the sound on); then silence. The waits happen even
// with the sound off, so effects slow the game as they slowed the DOS game.
void tone_sequence(int wait, std::initializer_list<int> tones);
// A tone sequence of the modern rules' own movers and player (a jump, a shot, a drop, the turret): recorded and
// played whole by the audio thread, so that it never holds the game up.
void recorded_sequence(int wait, std::initializer_list<int> tones);
// Tone requests in immediate succession, each only with the sound on.
void click(std::initializer_list<int> tones);

// The effects of the events. With the modern rules each is recorded and played whole by the audio thread.
void pickup_sound();
void treasure_sound();
void switch_sound();
void explosion_sound();
void blip();

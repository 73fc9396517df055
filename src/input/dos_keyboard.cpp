// dos_keyboard.cpp -- the one emulated DOS keyboard that the rules read
#include "input/dos_keyboard.h"

dos_keyboard dos_keys;

// endings.h -- the message screens of a level, the end of a volume, and a death
#pragma once

// The message of the message cells outside volume 1, in the volume's second font: the first time in a start of
// the level that the player stands on one.
void discovery_screen();
// Volume 1's message, the level deactivated: when the player stands on a message cell in volume 1, and after a
// terminal's finale.
void deactivated_screen();
// The last level's exit: the colour sweep, the congratulations box and the closing text. When the player
// leaves the last level.
void volume_end();
// After a step that killed the player: the death picture and sound, then the level starts again.
void death_sequence();

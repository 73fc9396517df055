// keyboard_layout.h -- the DOS game's keyboard layout file (QUILn.KBD) applied to the movement and fire keys
#pragma once

struct volume_image;

// Sets the DOS movement and fire keys and applies the volume's keyboard layout file (QUILn.KBD).
// Start-up calls it when a volume is loaded, after the settings: keys the player set stay where they are.
void apply_keyboard_layout(const volume_image& volume);

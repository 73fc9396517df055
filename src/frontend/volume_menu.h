// volume_menu.h -- the framed list of the volumes found, from which the player picks one to play
#pragma once

struct volume_image;

constexpr int volume_menu_volumes = 4;  // volumes 1-4

// Shows the list of the present volumes (present[n - 1] for volume n) and QUIT, with the preselected volume
// selected when it is present, and waits for a choice. `volume` lends its volume titles and its font. Returns
// the chosen volume number, or 0 when the player quits or the window closes.
int volume_menu(const volume_image& volume, const bool present[volume_menu_volumes], int preselected);

// run_volume.h -- one volume played in the open window
#pragma once

// Plays one volume in the open window until the player leaves it or closes the window. `level` is the
// --level option: a game from that level comes first, once, and the option is then set to 0. Returns 0, or
// 1 after reporting a volume that cannot be loaded or a picture that cannot be shown.
int run_volume(const char* path, int& level);

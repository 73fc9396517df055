// TEMPORARY stand-in (not to be committed)
#include "frontend/volume_menu.h"
#include "input/key_waits.h"
int volume_menu(const volume_image&, const bool present[4], int preselected) { int k = wait_key(); if (k == 27) return 0; return present[preselected - 1] ? preselected : 0; }

// special_notice.h -- the DOS game's special notice, shown once per folder after the title
#pragma once

struct volume_image;

// Draws the notice from the data segment's strings and waits for a key, which stays in the key queue for the
// next screen. A key pressed while the lines are drawn ends it early, without the wait. A volume without the
// notice's strings shows nothing. The title sequence calls it the first time a volume's folder is used; the
// headless --show notice draws it.
void show_special_notice(const volume_image& volume);

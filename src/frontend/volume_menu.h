// TEMPORARY stand-in (not to be committed)
#pragma once
struct volume_image;
int volume_menu(const volume_image& volume, const bool present[4], int preselected);

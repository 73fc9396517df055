// content_volume.h -- a demo volume made from the text sources under content/
#pragma once

#include <string>

#include "volume_kit/volume_kit.h"

// Volume `number` (1-4) from the folder `content` (content/volume<N>/levels.txt and the shared pictures,
// font and texts); parts the folder does not hold yet come from the kit's defaults. Returns 0, or -1 with the
// reason in `error`.
int make_content_volume(const std::string& content, int number, kit_volume& volume, std::string& error);

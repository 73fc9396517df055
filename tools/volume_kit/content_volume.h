// content_volume.h -- a demo volume made from the text sources under content/
#pragma once

#include <string>
#include <vector>

#include "volume_kit/volume_kit.h"

// Volume `number` (1-4) from the folder `content`, each part from its text source when the folder holds it
// and from the kit's defaults otherwise:
//   levels      volume<N>/levels.txt
//   pictures    pictures.txt (all 130), then the ones volume<N>/pictures.txt redraws
//   font        volume<N>/font.txt, else font.txt
//   texts       volume<N>/texts.txt
//   screens     volume<N>/screens.txt: the story, instructions and ordering routines
//   title, menu volume<N>/title.txt, else title.txt (and menu.txt likewise), drawn with the volume's own
//               font and pictures
// Returns 0, or -1 with the file, the line and the reason in `error`.
int make_content_volume(const std::string& content, int number, kit_volume& volume, std::string& error);

// The volume's bundled replays, volume<N>/replays/NAME.qrp, copied beside the volumes as replays/QUIL<N>-NAME.qrp,
// where the main menu's demo finds them. Their paths go into `written`. Returns 0, or -1 with the reason in
// `error`.
int copy_bundled_replays(const std::string& content, int number, const std::string& folder,
                         std::vector<std::string>& written, std::string& error);

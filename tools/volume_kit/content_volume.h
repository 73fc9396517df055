// content_volume.h -- a demo volume made from the text sources under content/
#pragma once

#include <string>
#include <vector>

#include "volume_kit/volume_kit.h"

// Volume `number` (1-4) from the folder `content`, each part from its text source when the folder holds it
// and from the kit's defaults otherwise:
//   levels      volume<N>/levels.txt (the levels it leaves out are the kit's plain room)
//   pictures    pictures.txt (all 130), then the ones volume<N>/pictures.txt redraws
//   font        volume<N>/font.txt, else font.txt
//   texts       volume<N>/texts.txt
//   screens     volume<N>/screens.txt: the story, instructions and ordering routines
//   title, menu volume<N>/title.txt, else title.txt (and menu.txt likewise), drawn with the volume's own
//               font and pictures
// Every file is read to its end: returns 0, or -1 with every mistake of every file, "path:line: reason" one a
// line, in `error`.
int make_content_volume(const std::string& content, int number, kit_volume& volume, std::string& error);

// The volumes the sources describe: the numbers 1-4 of the volume<N> folders in `content`, in order.
std::vector<int> content_volume_numbers(const std::string& content);

// Each volume the sources describe made and written unpacked into `folder` (the game reads unpacked volumes as
// well), for a player trying the rooms at once. Every volume is made before any is written: returns 0, or -1 with
// every mistake (one a line) or the reason nothing could be written in `error`.
int write_content_volumes(const std::string& content, const std::string& folder, std::string& error);

// The volume's bundled replays, volume<N>/replays/NAME.qrp, copied beside the volumes as replays/QUIL<N>-NAME.qrp,
// where the main menu's demo finds them. Their paths go into `written`. Returns 0, or -1 with the reason in
// `error`.
int copy_bundled_replays(const std::string& content, int number, const std::string& folder,
                         std::vector<std::string>& written, std::string& error);

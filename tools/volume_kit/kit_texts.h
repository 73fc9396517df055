// kit_texts.h -- the kit's own wording for the texts a volume's data segment holds
#pragma once

#include <string>
#include <vector>

// The default strings of volume `number` (1-4), in data-segment order: the label "VOL. n: ...", the volume
// list "1)  ..." to "4)  ...", the special notice (its title and eight lines), the six high-score names
// beginning "DEROR VOVEZ", the deactivation text, the discovery text, the closing text "YOUR JOURNEY
// CONTINUES ..." and, in volume 4, the final closing text "A SUCCESSFUL MISSION ...". Each block has as many
// lines as the screen that shows it draws, blank lines included, so the screens use up the block exactly.
std::vector<std::string> kit_default_texts(int number);

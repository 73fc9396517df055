// routine_locator.h -- finding the DOS game's text-screen routines in a volume's unpacked executable, once a volume
#pragma once

#include <cstddef>
#include <cstdint>

struct volume_image;

// Where the routines lie, as image offsets. The three screens' routines are reached through a near call's
// displacement, which can point anywhere: they may lie outside the image (the run then finds no code there).
struct located_routines {
    bool routines_found = false;
    std::size_t code_base = 0;       // c: the font routine's offset minus 1; the library routines and every
                                     // position in a message are counted from here
    std::size_t shape_routine = 0;   // draws one 16x16 shape
    std::size_t notice_routine = 0;  // shows the special notice
    std::int64_t story = 0;          // ShowStory, ShowInstructions and ShowOrderingInfo
    std::int64_t instructions = 0;
    std::int64_t ordering = 0;
};

// The routines of `volume`: searched at the first request for a volume, then kept until another volume is
// asked about. Null after printing "quil: can't find %s in the EXE" with `routine_name` when anything is
// missing; a failed search is not tried again, so every later request for that volume fails the same way.
const located_routines* locate_routines(const volume_image& volume, const char* routine_name);

// The next request searches again, whatever volume it names (a volume record loaded anew in place; tests).
void forget_located_routines();

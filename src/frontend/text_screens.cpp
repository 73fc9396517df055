// text_screens.cpp -- the story, instructions and ordering screens: their routines found, then run
#include "frontend/text_screens.h"

#include <cstdint>

#include "frontend/routine_interpreter.h"
#include "frontend/routine_locator.h"

namespace {

// The member pointer picks which located routine runs, so the three screens share one lookup and
// one failure path.
int show(const volume_image& volume, const char* name, std::int64_t located_routines::*routine) {
    const located_routines* found = locate_routines(volume, name);
    // A null result ends here with -1, before `found` is dereferenced below; otherwise the
    // interpreter's own result is handed back unchanged.
    if (!found) return -1;
    return run_routine(volume, *found, found->*routine, name);
}

}  // namespace

int show_story(const volume_image& volume) { return show(volume, "ShowStory", &located_routines::story); }

int show_instructions(const volume_image& volume) {
    return show(volume, "ShowInstructions", &located_routines::instructions);
}

int show_ordering_info(const volume_image& volume) {
    return show(volume, "ShowOrderingInfo", &located_routines::ordering);
}

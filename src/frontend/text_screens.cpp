// text_screens.cpp -- the story, instructions and ordering screens, until their interpreter exists
#include "frontend/text_screens.h"

#include <cstdio>

namespace {

int not_built(const char* screen) {
    std::fprintf(stderr, "quil: the %s screen is not built yet\n", screen);
    return -1;
}

}  // namespace

int show_story(const volume_image&) { return not_built("story"); }
int show_instructions(const volume_image&) { return not_built("instructions"); }
int show_ordering_info(const volume_image&) { return not_built("ordering"); }

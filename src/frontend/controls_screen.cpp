// controls_screen.cpp -- the Controls screen, until it is built
#include "frontend/controls_screen.h"

#include <cstdio>

int controls_screen(const volume_image&) {
    std::fprintf(stderr, "quil: the controls screen is not built yet\n");
    return -1;
}

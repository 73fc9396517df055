// controllers.cpp -- IN PROGRESS: game controllers
#include "input/controllers.h"

void open_controllers(const char*) {}
void controller_device_event(const SDL_Event&) {}
void poll_controllers() {}

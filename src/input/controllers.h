// controllers.h -- game controllers through SDL's game-controller layer, merged into one word each pump
#pragma once

union SDL_Event;

constexpr int max_controllers = 8;

// The window opens every controller present (and the extra mappings of gamecontrollerdb.txt in the program's
// folder) once, when it opens.
void open_controllers(const char* base_folder);
// Every event the pump does not handle itself: controllers plugged in and pulled out.
void controller_device_event(const SDL_Event& event);
// Once per pump, after the events: reads every open controller and hands the word to the input layer.
void poll_controllers();
// Closes every open controller and forgets the stick and trigger latches; call it before SDL shuts down.
void close_controllers();
// How many controllers are open now.
int open_controller_count();

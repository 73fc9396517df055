// driver_pins.h -- the graphics driver kept loaded to the end in a sanitized build, so its blocks stay reachable
#pragma once

// With the address sanitizer, the leak check at the process's end reports every block nothing points to any
// more. The OpenGL driver that Mesa loads for the renderer keeps a few blocks for the life of the process,
// pointed to from its own data, and is unloaded before that check: its data gone, the blocks are reported as
// leaks of an unknown module. Pinned once the renderer is made, the driver stays mapped and its blocks stay
// reachable. Does nothing in other builds.
void pin_graphics_drivers();

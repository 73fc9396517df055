// main.cpp -- the program's entry
#include <SDL.h>

#include "startup/startup.h"
#include "volume_kit/content_volume.h"

int main(int argc, char** argv) {
    // --from-content: the volume kit writes the volumes of the text sources for this run.
    return run_program(argc, argv, write_content_volumes);
}

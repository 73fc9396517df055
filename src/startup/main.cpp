// main.cpp -- the program's entry
#include <SDL.h>

#include "startup/startup.h"

int main(int argc, char** argv) {
    return run_program(argc, argv);
}

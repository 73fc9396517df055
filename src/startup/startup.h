// startup.h -- the program from its command line to its exit code
#pragma once

#include "startup/from_content.h"

// Exit codes: 0 a normal end, 1 a failure to load, open or write, 2 a command-line error.
constexpr int exit_ok = 0;
constexpr int exit_failure = 1;
constexpr int exit_usage = 2;

// `maker` makes volumes from text sources for --from-content; without one, that option fails with a message.
int run_program(int argc, char** argv, content_volume_maker maker = nullptr);

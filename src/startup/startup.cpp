// startup.cpp -- the program from its command line to its exit code
#include "startup/startup.h"

#include <cstdio>

#include "settings/settings.h"
#include "startup/launch_options.h"
#include "startup/platform.h"
#include "startup/run_modes.h"
#include "startup/startup_settings.h"

int run_program(int argc, char** argv) {
    attach_console();
    static launch_options options;
    if (int code = parse_launch_options(argc, argv, options)) return code;
    if (int code = establish_settings(options)) return code;
    if (options.print_settings) {
        print_settings(stdout);
        return exit_ok;
    }
    return is_headless(options) ? run_headless(options) : run_windowed(options);
}

// startup.cpp -- the program from its command line to its exit code
#include "startup/startup.h"

#include <cstdio>

#include "input/bindings.h"
#include "picture/cga_screen.h"
#include "settings/settings.h"
#include "startup/launch_options.h"
#include "startup/platform.h"
#include "startup/run_modes.h"
#include "startup/startup_settings.h"

int run_program(int argc, char** argv, content_volume_maker maker) {
    attach_console();
    static launch_options options;
    if (int code = parse_launch_options(argc, argv, options)) return code;
    if (options.help || options.version) {
        options.help ? print_help(stdout) : print_version(stdout);
        return exit_ok;
    }
    // The [keys] and [pad] sections live in the input layer: plugged before the first setting is read.
    plug_binding_settings();
    if (int code = establish_settings(options)) return code;
    if (options.print_settings) {
        print_settings(stdout);
        return exit_ok;
    }
    // Volumes made from text sources live in a folder of this run's own, removed when the run ends.
    run_folder content_volumes;
    if (int code = make_content_volumes(options, maker, content_volumes)) return code;
    // Every picture of the run uses the palette forced on the command line, if any.
    cga_palette_state.forced_palette = options.palette;
    cga_palette_state.forced_bright = options.bright ? 1 : 0;
    return is_headless(options) ? run_headless(options) : run_windowed(options);
}

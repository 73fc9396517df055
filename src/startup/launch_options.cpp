// launch_options.cpp -- reading the command line, left to right, into launch_options
#include "startup/launch_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "settings/settings.h"
#include "startup/startup.h"

// Turns the command line into a launch_options in a single pass from left to right, and holds the
// texts that explain the options. Parsing stores choices and reports mistakes on stderr; it opens
// no file and starts nothing. A return of 0 lets the caller go on with the filled options, while
// another value is the exit code to stop with. Display switches become settings overrides in the
// same list that --set fills, so they share its limit.
const char* const usage_text =
    "usage: quil [QUILn.EXE] [--classic | --enhanced | --modern] [--set section.key=value] [--config FILE] "
    "[--print-settings] [--level N] [--palette 0|1] [--bright] [--crt] [--window] [--screenshot out.png] "
    "[--script KEYS] [--shots N] [--record FILE] [--replay FILE] [--show SCREEN] [--trace-frames FILE] "
    "[--from-content DIR]\n";

namespace {

// Each option with what it does, in the order of the usage line.
constexpr const char* option_lines[] = {
    "  QUILn.EXE                the volume to play (otherwise every volume found is offered)",
    "  --classic                the DOS game as it was",
    "  --enhanced               the DOS game with the display and input comforts",
    "  --modern                 rewritten at 120 steps a second (the default in a window)",
    "  --set section.key=value  one setting, over the settings file (up to 16)",
    "  --config FILE            the settings file to read and rewrite instead of quil.ini",
    "  --print-settings         print the settings in effect, as a settings file, and stop",
    "  --level N                start at level N (1 to 20)",
    "  --palette 0|1            force CGA palette 0 or 1 on every picture",
    "  --bright                 with --palette, its bright variant",
    "  --crt                    the CRT look",
    "  --window                 start in a window rather than full screen",
    "  --screenshot out.png     run without a window and write the final picture as PNG",
    "  --script KEYS            run without a window, playing with scripted keys, e.g. \"10 5r 3rj,20\"",
    "  --shots N                with --script, the shots the game begins with (0 to 99; a new game has 5, the "
    "hidden game 20)",
    "  --record FILE            with --script, record the game as a replay in FILE",
    "  --replay FILE            play the replay in FILE again, without a window (with --window: in one)",
    "  --show SCREEN            run without a window and draw one screen: title, menu, story, instructions, "
    "ordering, volumes, keys, hiscores or notice",
    "  --trace-frames FILE      in a window, write each picture's time and the step it showed to FILE",
    "  --from-content DIR       make the volumes of the text sources in DIR (its volume1 to volume4 folders) for "
    "this run and play them",
    "  --help                   print this and stop",
    "  --version                print the version and stop",
};

// Prints only the short usage text and hands back the exit code, so a parsing branch can refuse
// the command line with one return.
int usage() {
    std::fputs(usage_text, stderr);
    return exit_usage;
}

// --crt and --window are overrides like --set, but one that no longer fits is an error, not silently dropped.
bool add_override(launch_options& options, const char* text) {
    // A full list is left as it was; the caller decides whether that is an error.
    if (options.override_count >= max_overrides) return false;
    options.overrides[options.override_count++] = text;
    return true;
}

}  // namespace

// The options keep pointers into argv for paths and the script, so argv must outlive them. When
// one option is repeated, the later value replaces the earlier one, except for overrides, which
// add up.
int parse_launch_options(int argc, char** argv, launch_options& options) {
    options = {};
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        bool has_value = i + 1 < argc;
        auto is = [&](const char* name) { return std::strcmp(arg, name) == 0; };
        // An option that needs a value but comes last matches no branch and ends in the usage
        // error. The next argument is taken whatever it looks like: "--config --crt" reads a
        // settings file named "--crt".
        auto takes_value = [&](const char* name) { return has_value && std::strcmp(arg, name) == 0; };

        // Anything without a leading dash is the volume, and the last one given wins. path_given
        // lets make_content_volumes tell a volume the player named from none, and look for that
        // file name among the volumes it made.
        if (arg[0] != '-') {
            options.volume_path = arg;
            options.path_given = true;
        } else if (is("--help")) {
            // Returns at once, so arguments after it are never checked, though a mistake before it
            // has already ended the parse.
            options.help = true;
            return 0;
        } else if (is("--version")) {
            options.version = true;
            return 0;
        } else if (is("--classic")) {
            options.preset = preset_classic;
        } else if (is("--enhanced")) {
            options.preset = preset_enhanced;
        } else if (is("--modern")) {
            options.preset = preset_modern;
        } else if (takes_value("--set")) {
            const char* text = argv[++i];
            constexpr char preset_key[] = "game.preset=";
            // The preset goes into its own field and takes no override slot. The size less one
            // leaves out the terminating zero, so 12 characters are compared and the name starts
            // right after the "=".
            if (std::strncmp(text, preset_key, sizeof preset_key - 1) == 0) {
                options.preset = preset_from_name(text + sizeof preset_key - 1);
                if (options.preset < 0) {
                    std::fputs("quil: game.preset must be classic, enhanced or modern\n", stderr);
                    return exit_usage;
                }
            } else {
                add_override(options, text);  // a 17th --set is dropped without a word
            }
        } else if (takes_value("--config")) {
            options.config_path = argv[++i];
        } else if (is("--print-settings")) {
            options.print_settings = true;
        } else if (takes_value("--level")) {
            options.level = std::atoi(argv[++i]);
        } else if (takes_value("--screenshot")) {
            options.screenshot_path = argv[++i];
        } else if (takes_value("--script")) {
            options.script = argv[++i];
        } else if (takes_value("--shots")) {
            const char* text = argv[++i];
            char* end = nullptr;
            const long shots = std::strtol(text, &end, 10);
            // Refuses empty text (end never moved), trailing characters such as "12x", and numbers
            // out of range. The check is made on the long, before the cast to int could cut a huge
            // value down.
            if (end == text || *end != '\0' || shots < 0 || shots > 99) {
                std::fprintf(stderr, "quil: --shots must be 0 to 99, not '%s'\n", text);
                return exit_usage;
            }
            options.shots = static_cast<int>(shots);
        } else if (takes_value("--record")) {
            options.record_path = argv[++i];
        } else if (takes_value("--replay")) {
            options.replay_path = argv[++i];
        } else if (takes_value("--trace-frames")) {
            options.trace_path = argv[++i];
        } else if (takes_value("--from-content")) {
            options.content_path = argv[++i];
        } else if (takes_value("--show")) {
            options.screen = argv[++i];
        } else if (takes_value("--palette")) {
            // Any number but 0 selects palette 1, so "2" does as well; text that doesn't start
            // with a number reads as 0.
            options.palette = std::atoi(argv[++i]) != 0 ? 1 : 0;
        } else if (is("--bright")) {
            options.bright = true;
        } else if (is("--crt")) {
            // Order matters once the list is full: after sixteen --set this ends in the usage
            // error, while --crt first takes a slot and the sixteenth --set is the one dropped.
            if (!add_override(options, "display.crt=on")) return usage();
        } else if (is("--window")) {
            // Kept apart from the override because is_headless needs to know that a window was
            // asked for by name.
            options.window_asked = true;
            if (!add_override(options, "display.fullscreen=off")) return usage();
        } else {
            return usage();
        }
    }
    return 0;
}

void print_help(std::FILE* stream) {
    std::fputs(usage_text, stream);
    for (const char* line : option_lines) std::fprintf(stream, "%s\n", line);
}

void print_version(std::FILE* stream) {
    std::fprintf(stream, "quil %s\n", QUIL_VERSION);
}

// --window brings only a replay into a window; with --screenshot, --script or --show the run stays
// without one. The pointers are tested, not the text, so even an empty script counts.
bool is_headless(const launch_options& options) {
    return options.screenshot_path || options.script || options.screen ||
           (options.replay_path && !options.window_asked);
}

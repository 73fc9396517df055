// command_line_test.cpp -- runs of the built program: usage, exit codes, the order of the settings, messages
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace {

// Starts the built program with chosen arguments inside a temporary folder and checks its exit
// code, standard output and standard error. Each test makes its own folder, so a settings file
// written by one can't reach another; within a test, files stay from run to run. Effective
// settings are observed by adding --print-settings and picking values out of the printed text with
// printed_value. The usage text below is compared byte for byte and is also the list of options
// that the help test checks, so a new option must be added here too.
const std::string usage =
    "usage: quil [QUILn.EXE] [--classic | --enhanced | --modern] [--set section.key=value] [--config FILE] "
    "[--print-settings] [--level N] [--palette 0|1] [--bright] [--crt] [--window] [--screenshot out.png] "
    "[--script KEYS] [--shots N] [--record FILE] [--replay FILE] [--show SCREEN] [--trace-frames FILE] "
    "[--from-content DIR]\n";

// The value a --print-settings text gives a key of a section ("" when absent).
std::string printed_value(const std::string& text, const std::string& section, const std::string& key) {
    std::size_t at = text.find("[" + section + "]\n");
    if (at == std::string::npos) return "";
    // Stays npos for the last section. As npos is the largest std::size_t, the comparison below
    // then accepts a key anywhere after the header.
    std::size_t next_section = text.find("\n[", at + 1);
    // The search starts at the header, not after it, because the newline ending the header is the
    // one that must precede the section's first key.
    std::size_t line = text.find("\n" + key + " = ", at);
    if (line == std::string::npos || line > next_section) return "";
    // The 4 is the newline before the key plus the three characters of " = ". For crt, the value
    // begins 7 characters after the newline.
    std::size_t begin = line + key.size() + 4;
    return text.substr(begin, text.find('\n', begin) - begin);
}

// Each row must exit with 2 and print nothing on standard output, even where --print-settings is
// among the arguments: a refused argument stops the run before the settings are printed. Standard
// error is compared whole, so a second message would fail too.
TEST(CommandLine, RefusesWhatItDoesNotKnow) {
    temp_folder folder;
    struct row {
        std::vector<std::string> arguments;
        std::string err;
    } rows[] = {
        {{"--bogus"}, usage},
        {{"-"}, usage},
        {{"--level"}, usage},                      // an option that needs a value cannot stand last
        {{"--print-settings", "--set"}, usage},
        {{"--set", "game.preset=fast"}, "quil: game.preset must be classic, enhanced or modern\n"},
        {{"--set", "nonsense", "--print-settings"}, "quil: --set needs section.key=value, not 'nonsense'\n"},
        {{"--set", "display.crt=ON", "--print-settings"}, "quil: display.crt must be on or off, not 'ON'\n"},
        {{"--set", "video.size=2", "--print-settings"}, "quil: unknown setting 'video.size'\n"},
        {{"--set", "keys.jump=LS", "--print-settings"}, "quil: keys.jump: no key called 'LS'\n"},
        {{"--shots", "100", "--script", "1"}, "quil: --shots must be 0 to 99, not '100'\n"},
        {{"--shots", "5x", "--script", "1"}, "quil: --shots must be 0 to 99, not '5x'\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.arguments[0] + " " + (r.arguments.size() > 1 ? r.arguments[1] : ""));
        program_run run = run_quil(r.arguments, folder.path);
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.err, r.err);
        EXPECT_EQ(run.out, "");
    }
}

TEST(CommandLine, AFrameTraceThatCannotBeWrittenStopsBeforeTheWindowOpens) {
    temp_folder folder;
    // The folder is new and has no such subfolder, so opening the trace file for writing fails.
    // This failure exits with 1, where a refused argument exits with 2.
    const std::string trace = folder / "no such folder/trace.txt";
    program_run run = run_quil({"--trace-frames", trace, "--window"}, folder.path);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "quil: can't write the frame trace " + trace + "\n");
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
    temp_folder folder;
    struct row {
        std::vector<std::string> arguments;
        bool help;
    } rows[] = {
        {{"--help"}, true},
        {{"--version"}, false},
        {{"--level", "3", "--help", "--bogus"}, true},   // they answer where they stand: what follows is not read
        {{"--version", "--set"}, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.arguments[0]);
        program_run run = run_quil(r.arguments, folder.path);
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.err, "");
        if (!r.help) {
            EXPECT_EQ(run.out, "quil " QUIL_VERSION "\n");
            continue;
        }
        // The usage line, then a line for every option it names and for --help and --version.
        ASSERT_EQ(run.out.substr(0, usage.size()), usage);
        // These three are put in by hand: QUILn.EXE doesn't begin with two dashes, and the usage
        // text names neither --help nor --version.
        std::vector<std::string> options = {"QUILn.EXE", "--help", "--version"};
        std::regex option("--[a-z-]+");
        // The regex is a named variable because the iterator keeps a pointer to it. The usage text
        // gives 19 matches, which with the three above makes 22 names, so the help must hold 23
        // newlines. An option written twice in the usage would be counted twice.
        for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option); it != std::sregex_iterator(); ++it)
            options.push_back(it->str());
        // The newline and two spaces before the name and the space after it tie the match to the
        // start of an option's own line, so a mention inside another description doesn't count.
        for (const std::string& name : options)
            EXPECT_NE(run.out.find("\n  " + name + " "), std::string::npos) << "no line for " << name;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), static_cast<long>(options.size()) + 1)
            << "one line for each option after the usage line";
    }
}

TEST(CommandLine, OverridesStopAtSixteen) {
    temp_folder folder;
    std::vector<std::string> sixteen;
    // Repeating one setting still uses up a place each time; the limit counts overrides given, not
    // distinct settings.
    for (int i = 0; i < 16; ++i) sixteen.insert(sixteen.end(), {"--set", "display.smooth=off"});

    std::vector<std::string> dropped = sixteen;
    // The 17th asks for the opposite of the default, which is crt on, so the printed value tells
    // whether it was applied.
    dropped.insert(dropped.end(), {"--set", "display.crt=off", "--print-settings"});
    program_run run = run_quil(dropped, folder.path);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(printed_value(run.out, "display", "crt"), "on") << "the 17th --set is dropped without a word";

    std::vector<std::string> refused = sixteen;
    // Unlike a surplus --set, --crt after sixteen overrides is refused with the usage text. The
    // run above took --print-settings in the same place, so that option isn't the cause.
    refused.insert(refused.end(), {"--crt", "--print-settings"});
    run = run_quil(refused, folder.path);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.err, usage);
}

// The row without an option shows the default of a windowed run with no settings file, the same as
// --modern. Enhanced is the mixed case: classic physics with smooth display and quick taps.
TEST(CommandLine, PrintsEachPresetAndReadsItBack) {
    temp_folder folder;
    struct row {
        const char* option;
        const char* preset;
        const char* physics;
        const char* smooth;
        const char* crt;
        const char* quick_taps;
    } rows[] = {
        {nullptr, "modern", "modern", "on", "on", "on"},
        {"--classic", "classic", "classic", "off", "off", "off"},
        {"--enhanced", "enhanced", "classic", "on", "off", "on"},
        {"--modern", "modern", "modern", "on", "on", "on"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.option ? r.option : "no preset");
        std::vector<std::string> arguments = {"--print-settings"};
        if (r.option) arguments.push_back(r.option);
        program_run run = run_quil(arguments, folder.path);
        ASSERT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // Searching backwards from position 0 can only match at the very start, so this checks the
        // first line's prefix.
        EXPECT_EQ(run.out.rfind("; Catacombs of Quil port settings.", 0), 0u);
        EXPECT_EQ(printed_value(run.out, "game", "preset"), r.preset);
        EXPECT_EQ(printed_value(run.out, "game", "physics"), r.physics);
        EXPECT_EQ(printed_value(run.out, "display", "smooth"), r.smooth);
        EXPECT_EQ(printed_value(run.out, "display", "crt"), r.crt);
        // Fullscreen and the keys are expected to be the same under every preset, so they have no
        // column in the table.
        EXPECT_EQ(printed_value(run.out, "display", "fullscreen"), "on");
        EXPECT_EQ(printed_value(run.out, "input", "quick_taps"), r.quick_taps);
        EXPECT_EQ(printed_value(run.out, "keys", "left"), "LEFT, LALT");

        // The second run names no preset, so the file alone must carry every choice: classic has
        // to come back as classic although the default is modern. The name must not be quil.ini,
        // or the next row's first run would read it.
        write_text_file(folder / "printed.ini", run.out);
        program_run again = run_quil({"--print-settings", "--config", "printed.ini"}, folder.path);
        EXPECT_EQ(again.exit_code, 0);
        EXPECT_EQ(again.err, "");
        EXPECT_EQ(again.out, run.out);
    }
}

TEST(CommandLine, SettingsComeInTheirOrder) {
    temp_folder folder;
    write_text_file(folder / "quil.ini",
                    "[game]\n"
                    "preset = fastest\n"                // reported, passed over
                    "preset = enhanced\n"
                    "physics = modern\n"
                    "[display]\n"
                    "smooth = off ; my choice\n"
                    "crt = maybe\n"                     // refused and ignored
                    "[keys]\n"
                    "jump = s\n");
    // The settings file beside the program is read by a windowed run; --print-settings stops before the window.
    program_run run = run_quil({"--print-settings"}, folder.path);
    EXPECT_EQ(run.exit_code, 0);
    std::string ini = folder / "quil.ini";
    // Both bad lines are reported with their line number in the file, counting from 1, and neither
    // makes the run fail.
    EXPECT_EQ(run.err, "quil: " + ini + ":2: game.preset must be classic, enhanced or modern\n"
                       "quil: " + ini + ":7: display.crt must be on or off, not 'maybe' (ignored)\n");
    EXPECT_EQ(printed_value(run.out, "game", "preset"), "enhanced");
    EXPECT_EQ(printed_value(run.out, "game", "physics"), "modern");
    EXPECT_EQ(printed_value(run.out, "display", "smooth"), "off");
    // The refused value leaves crt as the enhanced preset sets it, off; the modern default would
    // have printed on.
    EXPECT_EQ(printed_value(run.out, "display", "crt"), "off");
    // An action prints two key places, with "-" for an empty one. The lower-case s in the file
    // comes back as S.
    EXPECT_EQ(printed_value(run.out, "keys", "jump"), "S, -");
    EXPECT_EQ(printed_value(run.out, "keys", "save"), "-, -");

    // A preset on the command line decides the rules; the file's other choices stay; --set comes last.
    run = run_quil({"--classic", "--print-settings", "--set", "display.crt=yes"}, folder.path);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(printed_value(run.out, "game", "preset"), "classic");
    EXPECT_EQ(printed_value(run.out, "game", "physics"), "classic");
    EXPECT_EQ(printed_value(run.out, "display", "smooth"), "off");
    EXPECT_EQ(printed_value(run.out, "display", "crt"), "on");

    run = run_quil({"--print-settings", "--set", "game.preset=modern"}, folder.path);
    EXPECT_EQ(printed_value(run.out, "game", "physics"), "modern");
    EXPECT_EQ(printed_value(run.out, "input", "quick_taps"), "on");

    // A headless run reads no settings file unless one is named.
    run = run_quil({"--print-settings", "--screenshot", "x.png"}, folder.path);
    // The faulty quil.ini is still in the folder, so silence here shows it wasn't read. The
    // headless default is classic, not modern.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(printed_value(run.out, "game", "preset"), "classic");

    run = run_quil({"--print-settings", "--config", "missing.ini"}, folder.path);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "quil: missing.ini is missing or empty\n");
    // A named file takes the place of quil.ini even when it is missing: the preset is the modern
    // default, not the enhanced one quil.ini asks for, and quil.ini's two complaints don't appear.
    EXPECT_EQ(printed_value(run.out, "game", "preset"), "modern");
}

}  // namespace

// launch_options_test.cpp -- reading the command line into launch_options
#include "startup/launch_options.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

// The options point into the arguments, so every argument list parsed is kept for the whole test run.
int parse(const std::vector<std::string>& arguments, launch_options& options) {
    static std::list<std::vector<std::string>> kept;
    std::vector<std::string>& held = kept.emplace_back(arguments);
    // The program name has to go in before argv is built: inserting at the front shifts the
    // strings, and pointers taken earlier would no longer match their arguments.
    held.insert(held.begin(), "quil");
    std::vector<char*> argv;
    for (std::string& a : held) argv.push_back(a.data());
    // Whatever the parser prints is caught and dropped, so a caller judges a parse by the returned
    // code and the options alone.
    testing::internal::CaptureStderr();
    int code = parse_launch_options(static_cast<int>(argv.size()), argv.data(), options);
    testing::internal::GetCapturedStderr();
    return code;
}

TEST(LaunchOptions, ReadsEachOption) {
    std::vector<std::string> arguments = {
        "game/QUIL3.EXE", "--enhanced", "--level", "7", "--palette", "7", "--bright", "--config", "my.ini",
        "--screenshot", "out.png", "--script", "rrj", "--show", "story", "--crt", "--set", "display.smooth=off",
        "--window", "--print-settings", "--set", "game.preset=classic",
    };
    launch_options options;
    ASSERT_EQ(parse(arguments, options), 0);
    EXPECT_STREQ(options.volume_path, "game/QUIL3.EXE");
    EXPECT_TRUE(options.path_given);
    EXPECT_EQ(options.level, 7);
    EXPECT_EQ(options.palette, 1) << "any non-zero palette forces palette 1";
    EXPECT_TRUE(options.bright);
    EXPECT_STREQ(options.config_path, "my.ini");
    EXPECT_STREQ(options.screenshot_path, "out.png");
    EXPECT_STREQ(options.script, "rrj");
    EXPECT_STREQ(options.screen, "story");
    EXPECT_TRUE(options.print_settings);
    EXPECT_EQ(options.preset, 0) << "the later preset wins";
    // --crt, --set display.smooth=off and --window each add one override, in command-line order.
    // The second --set names game.preset, which lands in options.preset instead, so four switches
    // give three entries.
    ASSERT_EQ(options.override_count, 3);
    EXPECT_STREQ(options.overrides[0], "display.crt=on");
    EXPECT_STREQ(options.overrides[1], "display.smooth=off");
    EXPECT_STREQ(options.overrides[2], "display.fullscreen=off");
    EXPECT_TRUE(is_headless(options));
}

TEST(LaunchOptions, DefaultsAndHeadlessRuns) {
    launch_options options;
    ASSERT_EQ(parse({}, options), 0);
    EXPECT_STREQ(options.volume_path, "QUIL1.EXE");
    EXPECT_FALSE(options.path_given);
    // -1 means no palette was named, which keeps it apart from an explicit --palette 0, checked at
    // the end of this test.
    EXPECT_EQ(options.palette, -1);
    EXPECT_EQ(options.preset, -1);
    EXPECT_FALSE(is_headless(options));

    struct row {
        std::vector<std::string> arguments;
        bool headless;
    } rows[] = {
        {{"--screenshot", "a.png"}, true},
        {{"--script", "j"}, true},
        {{"--show", "title"}, true},
        {{"--level", "3", "--palette", "0"}, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.arguments[0]);
        // The same options object goes through every row. The last row expects a run that is not
        // headless straight after three that are, so it passes only if a parse clears what the
        // previous one set.
        ASSERT_EQ(parse(r.arguments, options), 0);
        EXPECT_EQ(is_headless(options), r.headless);
    }
    // A level that is not a number does not fail the parse: "x" gives code 0 and level 0.
    ASSERT_EQ(parse({"--palette", "0", "--level", "x"}, options), 0);
    EXPECT_EQ(options.palette, 0);
    EXPECT_EQ(options.level, 0);
}

}  // namespace

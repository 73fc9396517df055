// title_test.cpp -- the headless title screenshot of a kit volume, pixel for pixel, in each look
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/title_picture.h"
#include "host/crt_look.h"
#include "host/png_check.h"
#include "support/test_files.h"
#include "volume_kit/volume_kit.h"

namespace {

// Each look runs the built program on a kit volume and compares its PNG with pixels the test works
// out from the same kit_volume it wrote to disk. The second test takes away what a run needs,
// first a folder to write to and then the picture file, and pins the exit code and the exact error
// line.
TEST(TitleScreenshot, ShowsThePictureAndItsLabelInEachLook) {
    temp_folder folder;
    kit_volume volume = make_kit_volume(2);
    std::string error;
    ASSERT_EQ(write_kit_volume(volume, folder.path, error), 0) << error;
    std::vector<int> colours = expected_title_colours(volume);

    const std::uint32_t palette_0[4] = {0xFF000000, 0xFF00AA00, 0xFFAA0000, 0xFFAA5500};
    const std::uint32_t palette_1_bright[4] = {0xFF000000, 0xFF55FFFF, 0xFFFF55FF, 0xFFFFFFFF};
    std::vector<std::uint32_t> crt(640 * 400);
    // crt_picture fills the 640 by 400 buffer from the 320 by 200 picture itself, so this look
    // does not pass through doubled().
    crt_picture(in_colours(colours, palette_0).data(), crt.data());

    struct row {
        const char* why;
        std::vector<std::string> options;
        std::vector<std::uint32_t> expected;
    } rows[] = {
        {"plain", {}, doubled(in_colours(colours, palette_0))},
        {"forced palette", {"--palette", "3", "--bright"}, doubled(in_colours(colours, palette_1_bright))},
        {"--bright alone", {"--bright"}, doubled(in_colours(colours, palette_0))},
        {"CRT look", {"--crt"}, crt},
    };
    // The row with --bright alone expects the plain picture: without --palette the option changes
    // nothing here.
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        std::vector<std::string> arguments = {"QUIL2.EXE", "--screenshot", "out.png"};
        arguments.insert(arguments.end(), r.options.begin(), r.options.end());
        program_run run = run_quil(arguments, folder.path);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(decode_png_with_python(folder / "out.png", r.expected), good_png_line(640, 400, 12));
        // The picture goes before the next row runs, so a run that writes nothing can't pass with
        // an earlier row's file.
        std::filesystem::remove(folder / "out.png");
    }
}

TEST(TitleScreenshot, ReportsAMissingPictureOrAnUnwritableFile) {
    temp_folder folder;
    std::string error;
    ASSERT_EQ(write_kit_volume(make_kit_volume(1), folder.path, error), 0) << error;

    program_run run = run_quil({"--screenshot", "no/such/folder/out.png"}, folder.path);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "quil: can't write no/such/folder/out.png\n");

    std::filesystem::remove(folder / "QUIL1.CF1");
    run = run_quil({"--screenshot", "out.png"}, folder.path);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "quil: can't open QUIL1.CF1\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "out.png"));
}

}  // namespace

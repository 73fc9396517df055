// title_test.cpp -- the headless title screenshot of a kit volume, pixel for pixel, in each look
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/crt_look.h"
#include "host/png_check.h"
#include "support/test_files.h"
#include "volume_kit/kit_font.h"
#include "volume_kit/volume_kit.h"

namespace {

// The title as the test expects it: the kit's picture, and over it the "VOL. " text in colour 1 at text
// row 20, column 9 -- letters and digits in the kit's own font, the point and colon in the built-in one.
std::vector<int> expected_title_colours(const kit_volume& volume) {
    std::vector<int> colours(320 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) colours[y * 320 + x] = (volume.cf1[y * 80 + x / 4] >> (3 - x % 4) * 2) & 3;
    std::string label;
    for (const std::string& text : volume.texts)
        if (text.rfind("VOL. ", 0) == 0 && label.empty()) label = text;
    for (int i = 0; i < static_cast<int>(label.size()) && 9 + i < 40; ++i) {
        std::uint8_t rows[8] = {};
        if (label[i] == '.') {
            const std::uint8_t point[8] = {0, 0, 0, 0, 0, 0x18, 0x18, 0};
            std::copy(point, point + 8, rows);
        } else if (label[i] == ':') {
            const std::uint8_t colon[8] = {0, 0x18, 0x18, 0, 0, 0x18, 0x18, 0};
            std::copy(colon, colon + 8, rows);
        } else if (label[i] != ' ') {
            EXPECT_TRUE(kit_letter_rows(label[i], rows)) << "the label holds only letters, digits, '.' and ':'";
        }
        for (int r = 0; r < 8; ++r)
            for (int bit = 0; bit < 8; ++bit) colours[(160 + r) * 320 + (9 + i) * 8 + bit] = rows[r] >> (7 - bit) & 1;
    }
    return colours;
}

std::vector<std::uint32_t> in_colours(const std::vector<int>& colours, const std::uint32_t (&palette)[4]) {
    std::vector<std::uint32_t> pixels(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i) pixels[i] = palette[colours[i]];
    return pixels;
}

std::vector<std::uint32_t> doubled(const std::vector<std::uint32_t>& pixels) {
    std::vector<std::uint32_t> out(640 * 400);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) out[y * 640 + x] = pixels[(y / 2) * 320 + x / 2];
    return out;
}

TEST(TitleScreenshot, ShowsThePictureAndItsLabelInEachLook) {
    temp_folder folder;
    kit_volume volume = make_kit_volume(2);
    std::string error;
    ASSERT_EQ(write_kit_volume(volume, folder.path, error), 0) << error;
    std::vector<int> colours = expected_title_colours(volume);

    const std::uint32_t palette_0[4] = {0xFF000000, 0xFF00AA00, 0xFFAA0000, 0xFFAA5500};
    const std::uint32_t palette_1_bright[4] = {0xFF000000, 0xFF55FFFF, 0xFFFF55FF, 0xFFFFFFFF};
    std::vector<std::uint32_t> crt(640 * 400);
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
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        std::vector<std::string> arguments = {"QUIL2.EXE", "--screenshot", "out.png"};
        arguments.insert(arguments.end(), r.options.begin(), r.options.end());
        program_run run = run_quil(arguments, folder.path);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(decode_png_with_python(folder / "out.png", r.expected), good_png_line(640, 400, 12));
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

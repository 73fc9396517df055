// show_front_screens_test.cpp -- the built program's --show title, menu and notice: the pictures their key waits leave
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/title_picture.h"
#include "frontend/menu_picture.h"
#include "host/png_check.h"
#include "picture/cga_screen.h"
#include "picture/text.h"
#include "support/test_files.h"
#include "volume/volume_image.h"
#include "volume_kit/volume_kit.h"

namespace {

// Indexed by a pixel's two-bit value, each entry being 0xAARRGGBB: in palette_0 value 1 is green,
// 2 red and 3 brown. A picture compared through the wrong table differs in its colours even when
// its shapes match.
const std::uint32_t palette_0[4] = {0xFF000000, 0xFF00AA00, 0xFFAA0000, 0xFFAA5500};
const std::uint32_t palette_1_bright[4] = {0xFF000000, 0xFF55FFFF, 0xFFFF55FF, 0xFFFFFFFF};

// The special notice of the volume in `folder`: its heading and seven lines in the second font at their
// places, the ninth line in the first font at the bottom; drawn here with the engine's text drawing.
std::vector<int> expected_notice_colours(const kit_volume& kit, const std::string& folder) {
    struct place {
        int colour, row, column;
    };
    // Entry i places heading[i], so this order must follow the order of the texts in the kit.
    const place places[9] = {{1, 0, 9},  {3, 3, 0},  {3, 5, 0},  {3, 7, 0}, {3, 9, 0},
                             {3, 11, 0}, {3, 13, 0}, {1, 17, 0}, {2, 24, 7}};
    // Only the heading is searched for; the other eight lines are taken as the strings right after
    // it.
    const auto heading = std::find(kit.texts.begin(), kit.texts.end(), "*** SPECIAL NOTICE ***");
    // heading[0] to heading[8] are read below, so heading + 9 may equal end() but not pass it.
    EXPECT_LE(heading + 9, kit.texts.end());
    volume_image volume;
    char text[load_error_capacity];
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns a vector.
    EXPECT_EQ(load_volume_image(volume, (folder + kit_file_name(kit.number, "EXE")).c_str(), text, sizeof text), 0)
        << text;
    // The screen buffer is shared by the whole process, so earlier drawing has to go before the
    // notice is drawn.
    clear_screen();
    for (int i = 0; i < 9; ++i) {
        select_volume_font(volume, i < 8 ? second_volume_font_offset : volume_font_offset);
        draw_game_text(static_cast<std::uint8_t>(places[i].colour), heading[i].c_str(), places[i].row, places[i].column);
    }
    std::vector<int> colours(320 * 200);
    // Unpacks four pixels per byte, the leftmost in the top two bits, into one value per pixel in
    // row order. For x = 5 the byte is 1 past the row's start and the shift is 6 - 2 * 1 = 4,
    // which picks bits 5 and 4.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) colours[y * 320 + x] = (cga_screen[cga_row_offset(y) + x / 4] >> (6 - 2 * (x % 4))) & 3;
    clear_screen();
    // The font was selected from this volume, so it is dropped before the volume is freed.
    forget_volume_font();
    free_volume_image(volume);
    return colours;
}

// Colours the 320x200 values through the palette and doubles them to the 640x400 of the written
// file; the result is a line to compare with good_png_line.
std::string png_line(const std::string& path, const std::vector<int>& colours, const std::uint32_t (&palette)[4]) {
    return decode_png_with_python(path, doubled(in_colours(colours, palette)));
}

TEST(ShowFrontScreens, TitleLeavesItsPictureAndTheNoticeTheFirstTimeOnly) {
    temp_folder folder;
    const kit_volume kit = make_kit_volume(3);
    std::string error;
    ASSERT_EQ(write_kit_volume(kit, folder.path, error), 0) << error;
    const std::vector<int> title = expected_title_colours(kit);
    // Reads the volume back from the folder, so it must come after write_kit_volume.
    const std::vector<int> notice = expected_notice_colours(kit, folder.path);
    const std::string good = good_png_line(640, 400, 12);

    program_run run = run_quil({"QUIL3.EXE", "--show", "title"}, folder.path);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "wrote title-1.png\nwrote title-2.png\n") << "the title's key wait, then the notice's";
    EXPECT_EQ(png_line(folder / "title-1.png", title, palette_0), good);
    EXPECT_EQ(png_line(folder / "title-2.png", notice, palette_0), good);
    // The first run leaves this empty file, and its presence is what differs for the second run in
    // the same folder.
    ASSERT_TRUE(std::filesystem::exists(folder / "QUIL3.SPD"));
    EXPECT_EQ(std::filesystem::file_size(folder / "QUIL3.SPD"), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder / "title.png")) << "no final screenshot for --show";

    // Without the removal, the checks after the second run could be met, or failed, by pictures
    // left from the first.
    std::filesystem::remove(folder / "title-1.png");
    std::filesystem::remove(folder / "title-2.png");
    run = run_quil({"QUIL3.EXE", "--show", "title"}, folder.path);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "wrote title-1.png\n") << "the notice was shown before";
    EXPECT_EQ(png_line(folder / "title-1.png", title, palette_0), good);
    EXPECT_FALSE(std::filesystem::exists(folder / "title-2.png"));
}

TEST(ShowFrontScreens, MenuLeavesItsPictureWithTheFirstItemHighlightedAndTakesTheLeavePath) {
    temp_folder folder;
    const kit_volume kit = make_kit_volume(1);
    std::string error;
    ASSERT_EQ(write_kit_volume(kit, folder.path, error), 0) << error;
    // Built from the kit's own CF2 data, with index 0 as the highlighted item. Only menu-1.png is
    // compared with it; the second picture is checked just by its output line.
    const colour_image menu = menu_highlighting(menu_with_item_three_rebuilt(linear_colours(kit.cf2)), 0);

    const program_run run = run_quil({"--show", "menu"}, folder.path);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // The menu's key wait is answered with Esc, which leaves through the ordering screen and its own key wait.
    EXPECT_EQ(run.out, "wrote menu-1.png\nwrote menu-2.png\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(png_line(folder / "menu-1.png", menu, palette_1_bright), good_png_line(640, 400, 12));
    EXPECT_FALSE(std::filesystem::exists(folder / "QUIL1.SPD")) << "the menu alone shows no notice";
}

TEST(ShowFrontScreens, NoticeLeavesItsPicture) {
    temp_folder folder;
    const kit_volume kit = make_kit_volume(1);
    std::string error;
    ASSERT_EQ(write_kit_volume(kit, folder.path, error), 0) << error;
    const std::vector<int> notice = expected_notice_colours(kit, folder.path);

    // Runs the notice by itself in a fresh folder: the same picture as the title's second wait,
    // but without the marker file that the title run leaves.
    const program_run run = run_quil({"--show", "notice"}, folder.path);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "wrote notice-1.png\n");
    EXPECT_EQ(png_line(folder / "notice-1.png", notice, palette_0), good_png_line(640, 400, 12));
    EXPECT_FALSE(std::filesystem::exists(folder / "QUIL1.SPD")) << "only the opening marks the notice shown";
}

TEST(ShowFrontScreens, AMissingPictureFailsTheScreen) {
    struct row {
        const char* screen;
        const char* missing;
    } rows[] = {{"title", "QUIL1.CF1"}, {"menu", "QUIL1.CF2"}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.screen);
        // A new folder for each row, so the file removed for one screen is present again for the
        // other.
        temp_folder folder;
        std::string error;
        ASSERT_EQ(write_kit_volume(make_kit_volume(1), folder.path, error), 0) << error;
        // The volume is written whole and then loses one file, so the failure can be tied to that
        // name in the message.
        std::filesystem::remove(folder / r.missing);
        const program_run run = run_quil({"--show", r.screen}, folder.path);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.err, "quil: can't open " + std::string(r.missing) + "\n");
        EXPECT_EQ(run.out, "") << "no picture written";
        // For the title row this shows that a failed opening does not mark the notice as shown.
        EXPECT_FALSE(std::filesystem::exists(folder / "QUIL1.SPD"));
    }
}

}  // namespace

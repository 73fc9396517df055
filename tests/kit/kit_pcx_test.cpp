// kit_pcx_test.cpp -- the kit's PCX encoder and pictures, read back through the engine's PCX reader
#include "volume_kit/kit_pcx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/regular_file.h"
#include "support/test_files.h"
#include "volume/pcx.h"
#include "volume_kit/kit_pictures.h"
#include "volume_kit/volume_kit.h"

namespace {

// A run is a count byte, C0h plus a length of up to 63, then the value. A lone byte of C0h or more
// would be taken for a count, so it is written as a run of one: C0h becomes C1h C0h, while BFh can
// stand as it is.
TEST(KitPcx, EncodesRunsAndEscapesHighLiterals) {
    struct row {
        const char* why;
        byte_buffer bytes;
        byte_buffer runs;
    } rows[] = {
        {"a run and a literal", {0xAA, 0xAA, 0xAA, 0x01}, {0xC3, 0xAA, 0x01}},
        {"lone bytes below C0", {0x00, 0xBF, 0x00}, {0x00, 0xBF, 0x00}},
        {"lone bytes of C0 and more", {0xC0, 0xFF}, {0xC1, 0xC0, 0xC1, 0xFF}},
        {"a pair", {0x33, 0x33}, {0xC2, 0x33}},
        {"64 equal bytes: a run of 63 and one more", byte_buffer(64, 0x10), {0xFF, 0x10, 0x10}},
        {"64 high bytes", byte_buffer(64, 0xE0), {0xFF, 0xE0, 0xC1, 0xE0}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(kit_pcx_runs(r.bytes.data(), r.bytes.size()), r.runs);
    }
    // A blank picture is one stream: 253 runs of 63 and one of 61, going on across line ends.
    byte_buffer blank = kit_pcx_file(kit_blank_bitmap());
    // A header of 128 bytes, then 254 pairs: 253 * 63 + 61 = 16000 bytes of picture. Pair i starts
    // at 128 + 2 * i, and the last count is C0h + 61 = FDh.
    ASSERT_EQ(blank.size(), 128u + 254 * 2);
    EXPECT_EQ(blank[128 + 2], 0xFF);
    EXPECT_EQ(blank[128 + 253 * 2], 0xFD);
}

TEST(KitPcx, EveryVolumesPicturesReadBackThroughTheEngine) {
    temp_folder folder;
    // Gathers the pictures of all four volumes, so that each new one is compared with those before
    // it and no two may be alike.
    std::vector<byte_buffer> seen;
    for (int number = 1; number <= 4; ++number) {
        kit_volume volume = make_kit_volume(number);
        std::string error;
        std::vector<std::string> written;
        ASSERT_EQ(write_kit_volume(volume, folder.path, error, &written), 0) << error;
        for (const char* extension : {"CF1", "CF2"}) {
            SCOPED_TRACE(kit_file_name(number, extension));
            // The third character of the extension, 1 or 2, picks the picture here and its place
            // in `written` below, where the EXE and IGS files come first.
            const byte_buffer& picture = extension[2] == '1' ? volume.cf1 : volume.cf2;
            ASSERT_EQ(picture.size(), kit_bitmap_length);
            std::string path = kit_file_path(folder.path, number, extension);
            EXPECT_EQ(written[extension[2] == '1' ? 2 : 3], path);
            linear_bitmap bitmap;
            // Receives the reader's message, printed if the read fails.
            char text[300] = "";
            ASSERT_EQ(read_pcx(path.c_str(), bitmap, text, sizeof text), 0) << text;
            // Building a buffer from the decoded bytes compares the length as well as the
            // contents.
            EXPECT_EQ(byte_buffer(bitmap.bytes, bitmap.bytes + sizeof bitmap.bytes), picture);
            // Runs keep the files small, far below the 64 KiB the engine reads.
            EXPECT_LT(read_entire_file(path.c_str(), any_length).size(), 8000u);
            for (const byte_buffer& other : seen) EXPECT_NE(other, picture);
            seen.push_back(picture);
        }
    }
}

TEST(KitPcx, TitleKeepsItsLabelAreaPlainAndMenuItemsCanBeHighlighted) {
    for (int number = 1; number <= 4; ++number) {
        SCOPED_TRACE(number);
        byte_buffer title = kit_title_picture(number);
        int label_pixels = 0, drawn = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                // The label bounds are inclusive on all four sides.
                bool label = y >= kit_label_top && y <= kit_label_bottom && x >= kit_label_left && x <= kit_label_right;
                int colour = kit_bitmap_colour(title, x, y);
                if (label) label_pixels += colour != 0;
                drawn += colour != 0;
            }
        EXPECT_EQ(label_pixels, 0);
        // A blank picture would pass the check above, so this one makes sure that something was
        // drawn outside the label area.
        EXPECT_GT(drawn, 10000);
        // The engine's label: text row 20 (pixel rows 160-167) from column 9 (x 72) for up to 29 characters.
        EXPECT_TRUE(kit_label_top <= 160 && kit_label_bottom >= 167 && kit_label_left <= 72 &&
                    kit_label_right >= 72 + 8 * 29 - 1);

        // Every item band holds colour-2 label pixels in its middle rows only, so a highlight stays in its band.
        byte_buffer menu = kit_menu_picture(number);
        for (int item = 0; item < kit_menu_items; ++item) {
            SCOPED_TRACE(item);
            int top = kit_menu_first_row + kit_menu_item_rows * item;
            // `label` counts colour 2 in the eight rows top + 3 to top + 10, and `edge` counts it
            // in the rows of the band above and below them. The conditional in the loop picks
            // which counter to raise.
            int label = 0, edge = 0;
            for (int y = top; y < top + kit_menu_item_rows; ++y)
                for (int x = 0; x < 320; ++x)
                    if (kit_bitmap_colour(menu, x, y) == 2) (y < top + 3 || y > top + 10 ? edge : label)++;
            EXPECT_GT(label, 6 * 8 * 4);
            EXPECT_EQ(edge, 0);
        }
    }
}

TEST(KitPcx, PicturesAreWrittenOnlyWhenGiven) {
    temp_folder folder;
    kit_volume volume = make_kit_volume(3);
    // An empty buffer stands for a picture that was not given.
    volume.cf2.clear();
    std::string error;
    std::vector<std::string> written;
    ASSERT_EQ(write_kit_volume(volume, folder.path, error, &written), 0) << error;
    // Comparing the whole list checks the order of writing and that no CF2 path is reported. The
    // extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(written, (std::vector<std::string>{folder / "QUIL3.EXE", folder / "QUIL3.IGS", folder / "QUIL3.CF1"}));
}

}  // namespace

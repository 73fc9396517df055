// content_pictures_test.cpp -- character-art pictures into shapes, the shared set and a volume's own redraws
#include "volume_kit/content_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_files.h"
#include "volume_kit/content_volume.h"

namespace {

// Sixteen rows of one character, with `first` as the first row.
std::string block(const std::string& header, const std::string& first, char fill) {
    std::string text = header + "\n" + first + "\n";
    for (int row = 1; row < 16; ++row) text += std::string(16, fill) + "\n";
    return text;
}

TEST(ContentPictures, DrawsEachPixelAndLeavesOtherPicturesAlone) {
    temp_folder folder;
    write_text_file(folder / "pictures.txt", "; two pictures\n\n" +
                                                 block("picture 5 test piece", ".0123...........", '3') + "\n" +
                                                 block("picture 129 last one", "0000000000000001", '.'));
    // A filler that is neither zero nor a drawn value lets the checks below tell untouched shapes
    // from ones that were cleared.
    byte_buffer igs(kit_shape_count * kit_shape_length, 0xA5);
    // Left uninitialised on purpose of the check at the end: the reader has to set both the true
    // and the false entries itself.
    bool defined[kit_shape_count];
    std::string error;
    ASSERT_EQ(read_content_pictures(folder / "pictures.txt", igs, defined, error), 0) << error;

    const std::uint8_t* five = igs.data() + 5 * kit_shape_length;
    // The arguments are row, then column. A dot reads back as -1, transparent, which is distinct
    // from colour 0, an opaque pixel.
    EXPECT_EQ(kit_shape_colour(five, 0, 0), -1);
    EXPECT_EQ(kit_shape_colour(five, 0, 1), 0);
    EXPECT_EQ(kit_shape_colour(five, 0, 2), 1);
    EXPECT_EQ(kit_shape_colour(five, 0, 3), 2);
    EXPECT_EQ(kit_shape_colour(five, 0, 4), 3);
    EXPECT_EQ(kit_shape_colour(five, 0, 5), -1);
    EXPECT_EQ(kit_shape_colour(five, 15, 15), 3) << "the odd rows go to the second half of the shape";
    // Row 0 is the shape's first (mask, data) pairs: pixels . 0 1 2 give mask 11 00 00 00, data 00 00 01 10.
    EXPECT_EQ(five[0], 0xC0);
    EXPECT_EQ(five[1], 0x06);
    // Shapes lie back to back by number, so 129 is the last slot of the buffer and shows that the
    // highest number stays in range.
    const std::uint8_t* last = igs.data() + 129 * kit_shape_length;
    EXPECT_EQ(kit_shape_colour(last, 0, 15), 1);
    EXPECT_EQ(kit_shape_colour(last, 1, 0), -1);

    // The first byte of shape 4 and the last byte of shape 6, one on either side of the drawn
    // shape 5.
    EXPECT_EQ(igs[4 * kit_shape_length], 0xA5) << "a picture the file does not hold keeps its bytes";
    EXPECT_EQ(igs[7 * kit_shape_length - 1], 0xA5);
    for (int n = 0; n < kit_shape_count; ++n) EXPECT_EQ(defined[n], n == 5 || n == 129) << n;
}

TEST(ContentPictures, NamesTheLineOfEachFault) {
    const std::string good = block("picture 1 wall", std::string(16, '3'), '3');
    struct fault {
        std::string text;
        std::string expected;  // after "path:"
    } faults[] = {
        {"pic 1 wall\n", "1: expected \"picture N name\""},
        {"picture 1\n", "1: expected \"picture N name\""},
        {"picture 130 beyond\n", "1: picture 130 is not 0-129"},
        {"picture -1 before\n", "1: picture -1 is not 0-129"},
        {good + good, "18: picture 1 appears twice"},
        {"; note\npicture 2 short\n" + std::string(16, '1') + "\n", "3: picture 2 has fewer than 16 rows"},
        {"picture 2 narrow\n" + std::string(15, '1') + "\n", "2: a picture row has 16 pixels"},
        {"picture 2 wide\n" + std::string(17, '1') + "\n", "2: a picture row has 16 pixels"},
        {"picture 2 odd\n" + std::string(15, '1') + "4\n", "2: '4' is not a pixel (. 0 1 2 3)"},
    };
    temp_folder folder;
    std::string path = folder / "pictures.txt";
    for (const fault& f : faults) {
        SCOPED_TRACE(f.text);
        write_text_file(path, f.text);
        byte_buffer igs(kit_shape_count * kit_shape_length, 0);
        bool defined[kit_shape_count];
        std::string error;
        EXPECT_EQ(read_content_pictures(path, igs, defined, error), -1);
        // Just the first line is compared, because a broken file may go on to give further
        // messages after it.
        EXPECT_EQ(first_line(error), path + ":" + f.expected);
    }
    byte_buffer igs(kit_shape_count * kit_shape_length, 0);
    bool defined[kit_shape_count];
    std::string error;
    EXPECT_EQ(read_content_pictures(folder / "none.txt", igs, defined, error), -1);
    // A file that can't be opened has no line to name, so the whole message is compared. The /
    // binds tighter than the +, so the path is joined first.
    EXPECT_EQ(error, "can't read " + folder / "none.txt");
}

TEST(ContentPictures, VolumeTakesTheSharedSetThenItsOwnRedraws) {
    temp_folder folder;
    // Pictures 0 to 128, kept apart from 129 so that the end of the test can write the same set
    // with one picture short.
    std::string all_but_last;
    for (int n = 0; n < kit_shape_count - 1; ++n)
        all_but_last += block("picture " + std::to_string(n) + " plain", std::string(16, '1'), '1');
    write_text_file(folder / "pictures.txt", all_but_last + block("picture 129 plain", std::string(16, '1'), '1'));
    std::filesystem::create_directories(folder / "volume2");
    write_text_file(folder / "volume2/pictures.txt", block("picture 7 redrawn", std::string(16, '2'), '2'));

    // Takes the trailing separator off the folder's path, so that paths built from `content` match
    // those built with `folder /` in the message compared below.
    std::string content = folder.path.substr(0, folder.path.size() - 1);
    kit_volume volume;
    std::string error;
    ASSERT_EQ(make_content_volume(content, 2, volume, error), 0) << error;
    // Each picture is one flat colour, so any single pixel tells its source: 1 is the shared set,
    // 2 the redraw. Picture 6 shows that a volume's file may hold a few pictures and leave the
    // rest shared.
    EXPECT_EQ(kit_shape_colour(volume.igs.data() + 6 * kit_shape_length, 3, 3), 1);
    EXPECT_EQ(kit_shape_colour(volume.igs.data() + 7 * kit_shape_length, 3, 3), 2);
    // The same `volume` object is filled again, so picture 7 must go back from 2 to 1 and no
    // redraw may linger from volume 2.
    ASSERT_EQ(make_content_volume(content, 1, volume, error), 0) << error;
    EXPECT_EQ(kit_shape_colour(volume.igs.data() + 7 * kit_shape_length, 3, 3), 1) << "volume 1 has no redraws";

    // Unlike a volume's own file, the shared set must be complete. Volume 1 has no file of its own
    // that could supply the picture left out.
    write_text_file(folder / "pictures.txt", all_but_last);
    EXPECT_EQ(make_content_volume(content, 1, volume, error), -1);
    EXPECT_EQ(error, folder / "pictures.txt: picture 129 is missing");
}

}  // namespace

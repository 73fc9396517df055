// mkvolume_test.cpp -- runs of the built quil-mkvolume: what it writes, its messages and exit codes
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/regular_file.h"
#include "host/png_check.h"
#include "support/test_files.h"
#include "volume/volume_image.h"
#include "volume_kit/content_volume.h"

namespace {

// Runs the built quil-mkvolume and judges it by its exit code, the exact text of both output
// streams and the files it leaves. Each test works in a temp_folder of its own, so relative
// arguments land there and messages can be compared as plain strings. Written volumes are loaded
// back through the engine or compared with what the kit builds in the test itself, and icons are
// decoded back to pixels. Exit code 2 goes with the usage text below, 1 with a well-formed request
// that could not be carried out.
const std::string usage =
    "usage: quil-mkvolume [--plain] [--volume N] [--content DIR] FOLDER\n"
    "       quil-mkvolume [--volume N] [--content DIR] --icon PICTURE SIZE FILE.png\n"
    "       quil-mkvolume [--volume N] --check DIR\n";

program_run mkvolume(const std::vector<std::string>& arguments, const std::string& folder) {
    return run_program(QUIL_MKVOLUME, arguments, folder);
}

// QUILn.EXE in the folder is packed or plain as expected and loads as volume n.
void expect_volume(const std::string& folder, int number, bool packed) {
    // The name is appended with no separator, so the folder has to end in a slash, as "out/vols/"
    // does.
    std::string path = folder + "QUIL" + std::to_string(number) + ".EXE";
    byte_buffer file = read_entire_file(path.c_str(), any_length);
    EXPECT_EQ(is_lzexe(file.data(), file.size()), packed);
    volume_image record;
    char error[load_error_capacity] = "";
    // A failed load is recorded with the loader's message but does not end the function, so the
    // record is still freed below.
    EXPECT_EQ(load_volume_image(record, path.c_str(), error, sizeof error), 0) << error;
    EXPECT_EQ(record.volume_number, number);
    free_volume_image(record);
}

TEST(MkVolume, WritesAllFourPackedVolumesByDefault) {
    temp_folder folder;
    program_run run = mkvolume({"out/vols"}, folder.path);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
    // The whole output is compared, so the order (volume by volume, EXE, IGS, CF1, CF2) counts and
    // an extra line would fail.
    std::string expected;
    for (int n = 1; n <= 4; ++n)
        for (const char* extension : {"EXE", "IGS", "CF1", "CF2"})
            expected += "wrote out/vols/QUIL" + std::to_string(n) + "." + extension + "\n";
    EXPECT_EQ(run.out, expected);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        expect_volume(folder / "out/vols/", n, true);
    }
}

TEST(MkVolume, WritesOnePlainVolume) {
    temp_folder folder;
    program_run run = mkvolume({"--plain", "--volume", "3", "."}, folder.path);
    EXPECT_EQ(run.exit_code, 0);
    // The folder is echoed as it was given: "." comes back as "./".
    EXPECT_EQ(run.out, "wrote ./QUIL3.EXE\nwrote ./QUIL3.IGS\nwrote ./QUIL3.CF1\nwrote ./QUIL3.CF2\n");
    expect_volume(folder.path, 3, false);
    EXPECT_FALSE(std::filesystem::exists(folder / "QUIL1.EXE"));
}

TEST(MkVolume, RefusesBadArgumentsAndReportsWhatItCannotWrite) {
    temp_folder folder;
    // In turn: nothing at all, a missing number, numbers outside 1-4, a non-number, an unknown
    // option, two folders, an empty folder name, then --icon with an operand short, a bad picture,
    // a negative size, and --plain, which does not go with it.
    const std::vector<std::string> bad[] = {
        {}, {"--volume"}, {"--volume", "0", "d"}, {"--volume", "12", "d"}, {"--volume", "x", "d"},
        {"--packed", "d"}, {"d", "e"}, {""},
        {"--icon", "26", "d"}, {"--icon", "x", "64", "d"}, {"--icon", "26", "-64", "d"},
        {"--plain", "--icon", "26", "64", "d"},
    };
    for (const std::vector<std::string>& arguments : bad) {
        SCOPED_TRACE(arguments.empty() ? "(none)" : arguments[0] + " ...");
        program_run run = mkvolume(arguments, folder.path);
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, usage);
    }
    // The rows name "d" as their target, so its absence shows that they were refused before
    // anything was created.
    EXPECT_FALSE(std::filesystem::exists(folder / "d"));

    // A plain file where a parent folder is needed makes the creation fail whatever rights the
    // user running the test has.
    write_text_file(folder / "file", "x");
    program_run run = mkvolume({"file/vols"}, folder.path);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    // rfind at position 0 is a prefix test; the text after the path is left open.
    EXPECT_EQ(run.err.rfind("quil-mkvolume: can't create file/vols", 0), 0u) << run.err;
}

// With --content the program writes the volumes the content makes, screens' routines and their texts included
// (what those routines hold is checked in kit_routines_test.cpp); a mistake in a screens file stops it.
TEST(MkVolume, WritesTheContentsScreensAndReportsTheirMistakes) {
    temp_folder folder;
    program_run run = mkvolume({"--content", QUIL_CONTENT, "--volume", "2", "."}, folder.path);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    kit_volume volume;
    std::string error;
    ASSERT_EQ(make_content_volume(QUIL_CONTENT, 2, volume, error), 0) << error;
    // Without this check the comparison below could pass on a volume that has no story screen at
    // all.
    ASSERT_FALSE(volume.screens.steps[kit_story].empty());
    // EXPECT_TRUE on == keeps a mismatch from printing two whole executables.
    EXPECT_TRUE(read_entire_file((folder / "QUIL2.EXE").c_str(), any_length) == build_executable(volume));

    std::filesystem::create_directories(folder / "content/volume1");
    // The third line gives two of the three numbers a shape needs. The two screens that never
    // appear are reported at that same last line, which makes three mistakes.
    write_text_file(folder / "content/volume1/screens.txt", "screen story\npage\nshape 1 2\n");
    run = mkvolume({"--content", "content", "--volume", "1", "out"}, folder.path);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "content/volume1/screens.txt:3: expected \"shape N ROW COL\"\n"
                       "content/volume1/screens.txt:3: screen instructions is missing\n"
                       "content/volume1/screens.txt:3: screen ordering is missing\n"
                       "quil-mkvolume: 3 mistakes in content\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "out"));
}

// --icon draws one picture of the named volume, each pixel a square, transparent ones in the background
// colour, in the colours of the levels: black, green, red and brown.
TEST(MkVolume, WritesAPictureAsAnIcon) {
    temp_folder folder;
    std::filesystem::create_directories(folder / "content/volume2");
    std::string rows[16] = {"0123.32100123.32", "3333333333333333", "................"};
    // Rows 3 to 15 repeat the first three in turn: row 3 copies row 0, row 4 copies row 1.
    for (int row = 3; row < 16; ++row) rows[row] = rows[row % 3];
    std::string picture = "picture 7 test\n";
    for (const std::string& row : rows) picture += row + "\n";
    write_text_file(folder / "content/volume2/pictures.txt", picture);

    program_run run = mkvolume({"--content", "content", "--volume", "2", "--icon", "7", "32", "icon.png"},
                               folder.path);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "wrote icon.png\n");
    const std::uint32_t colours[4] = {0xFF000000, 0xFF00AA00, 0xFFAA0000, 0xFFAA5500};
    std::vector<std::uint32_t> expected;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // A 32-pixel icon shows each of the 16 by 16 picture pixels as a 2 by 2 square: x 3, y
            // 2 reads rows[1][1], a '3', so brown. '.' and '0' both come out black.
            char pixel = rows[y / 2][x / 2];
            expected.push_back(colours[pixel == '.' ? 0 : pixel - '0']);
        }
    EXPECT_EQ(decode_png_with_python(folder / "icon.png", expected), good_png_line(32, 32, 1));

    // These arguments parse, so the exit code is 1 rather than 2. 40 is 2 * 16 + 8, and the kit's
    // default pictures are numbered 0 to 129, so 130 is the first number past them.
    struct row {
        std::vector<std::string> arguments;
        std::string err;
    } refused[] = {
        {{"--icon", "7", "40", "a.png"}, "quil-mkvolume: an icon's size must be a multiple of 16, not 40\n"},
        {{"--icon", "130", "64", "a.png"}, "quil-mkvolume: no picture 130\n"},
        {{"--icon", "7", "64", "missing/a.png"}, "quil-mkvolume: can't write missing/a.png\n"},
    };
    for (const row& r : refused) {
        SCOPED_TRACE(r.err);
        run = mkvolume(r.arguments, folder.path);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.err, r.err);
        EXPECT_FALSE(std::filesystem::exists(folder / "a.png"));
    }
}

}  // namespace

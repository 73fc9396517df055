// mkvolume_test.cpp -- runs of the built quil-mkvolume: what it writes, its messages and exit codes
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_files.h"
#include "volume/volume_image.h"

namespace {

program_run mkvolume(const std::vector<std::string>& arguments, const std::string& folder) {
    return run_program(QUIL_MKVOLUME, arguments, folder);
}

// QUILn.EXE in the folder is packed or plain as expected and loads as volume n.
void expect_volume(const std::string& folder, int number, bool packed) {
    std::string path = folder + "QUIL" + std::to_string(number) + ".EXE";
    byte_buffer file = read_entire_file(path.c_str());
    EXPECT_EQ(is_lzexe(file.data(), file.size()), packed);
    volume_image record;
    char error[load_error_capacity] = "";
    EXPECT_EQ(load_volume_image(record, path.c_str(), error, sizeof error), 0) << error;
    EXPECT_EQ(record.volume_number, number);
    free_volume_image(record);
}

TEST(MkVolume, WritesAllFourPackedVolumesByDefault) {
    temp_folder folder;
    program_run run = mkvolume({"out/vols"}, folder.path);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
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
    EXPECT_EQ(run.out, "wrote ./QUIL3.EXE\nwrote ./QUIL3.IGS\nwrote ./QUIL3.CF1\nwrote ./QUIL3.CF2\n");
    expect_volume(folder.path, 3, false);
    EXPECT_FALSE(std::filesystem::exists(folder / "QUIL1.EXE"));
}

TEST(MkVolume, RefusesBadArgumentsAndReportsWhatItCannotWrite) {
    temp_folder folder;
    const std::vector<std::string> bad[] = {
        {}, {"--volume"}, {"--volume", "0", "d"}, {"--volume", "12", "d"}, {"--volume", "x", "d"},
        {"--packed", "d"}, {"d", "e"}, {""},
    };
    for (const std::vector<std::string>& arguments : bad) {
        SCOPED_TRACE(arguments.empty() ? "(none)" : arguments[0] + " ...");
        program_run run = mkvolume(arguments, folder.path);
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "usage: quil-mkvolume [--plain] [--volume N] [--content DIR] FOLDER\n");
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "d"));

    write_text_file(folder / "file", "x");
    program_run run = mkvolume({"file/vols"}, folder.path);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("quil-mkvolume: can't create file/vols", 0), 0u) << run.err;
}

}  // namespace

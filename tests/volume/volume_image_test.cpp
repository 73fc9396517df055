// volume_image_test.cpp -- loading kit volumes: what is found where, every refusal, and damaged files
#include "volume/volume_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "support/test_files.h"
#include "volume_kit/broken_volumes.h"
#include "volume_kit/volume_kit.h"

namespace {

// Builds volumes with the test kit in temporary folders, loads them from disk, and checks the
// filled record or the reported error. The kit's load module and its map of offsets serve as the
// expected values, so the loader's searches are compared with where the kit put things. Tests of
// good volumes go through write_and_load, while the damage tests write their own files and call
// load directly. The last test feeds in randomly damaged executables and checks only that code,
// error and image agree with each other.
struct load_result {
    int code;
    std::string error;
};

// Members of a braced list are initialized left to right, so the load has filled `error` before
// the string is copied from it. Written as arguments of a function call, that order would not be
// guaranteed.
load_result load(volume_image& record, const std::string& path) {
    char error[load_error_capacity] = "";
    load_result result{load_volume_image(record, path.c_str(), error, sizeof error), error};
    return result;
}

// Writes the volume into the folder and loads it.
load_result write_and_load(const kit_volume& volume, const temp_folder& folder, volume_image& record) {
    std::string error;
    EXPECT_EQ(write_kit_volume(volume, folder.path, error), 0) << error;
    return load(record, folder / kit_file_name(volume.number, "EXE"));
}

TEST(VolumeImage, LoadsPackedAndPlainVolumesAlike) {
    struct row {
        const char* why;
        bool packed;
        const char* mark;
    } rows[] = {{"LZ91", true, "LZ91"}, {"LZ09", true, "LZ09"}, {"plain", false, ""}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        temp_folder folder;
        kit_volume volume = make_kit_volume(3);
        volume.packed = r.packed;
        std::snprintf(volume.packer_mark, sizeof volume.packer_mark, "%s", r.mark);
        // Puts a non-zero byte in the table, so the level_action comparison below can't pass on
        // zeros alone.
        volume.level_action[19] = 0x5A;
        kit_module_map map;
        byte_buffer module = build_load_module(volume, &map);

        volume_image record;
        load_result result = write_and_load(volume, folder, record);
        ASSERT_EQ(result.code, 0) << result.error;
        // The unpacked module is the expected image in all three rows, so a packed file must come
        // out byte for byte like the plain one.
        EXPECT_EQ(record.image, module);
        EXPECT_EQ(record.data_segment, map.data_segment);
        EXPECT_EQ(record.level_base, map.level_base);
        EXPECT_EQ(std::memcmp(record.levels, volume.levels, sizeof record.levels), 0);
        EXPECT_EQ(std::memcmp(record.level_action, volume.level_action, sizeof record.level_action), 0);
        EXPECT_EQ(std::memcmp(record.companion, volume.igs.data(), volume.igs.size()), 0);
        EXPECT_EQ(record.volume_number, 3);
        EXPECT_STREQ(record.base_name, "QUIL3");
        EXPECT_EQ(record.folder, folder.path);
        EXPECT_NE(find_text(record, "DEROR VOVEZ"), nullptr);
        EXPECT_NE(find_text_prefix(record, "VOL. "), nullptr);
        free_volume_image(record);
        EXPECT_TRUE(record.image.empty());
    }
}

TEST(VolumeImage, CompanionIsCutOrFilledWithZeros) {
    temp_folder folder;
    kit_volume volume = make_kit_volume(1);
    // 100 bytes more than the record holds; the last byte that fits must still come from the file.
    volume.igs.assign(companion_size + 100, 0xAB);
    volume_image record;
    ASSERT_EQ(write_and_load(volume, folder, record).code, 0);
    EXPECT_EQ(record.companion[companion_size - 1], 0xAB);

    // The record is reused on purpose: the first load left 0xAB up to the last byte, so zeros from
    // index 10 on show that the load clears what a shorter file doesn't cover.
    volume.igs.assign(10, 0xCD);
    ASSERT_EQ(write_and_load(volume, folder, record).code, 0);
    EXPECT_EQ(record.companion[9], 0xCD);
    EXPECT_EQ(record.companion[10], 0);
    EXPECT_EQ(record.companion[companion_size - 1], 0);
}

TEST(VolumeImage, FindsTheDataSegmentUpTo1536BytesBack) {
    struct row {
        std::size_t distance;  // from the setup's last byte to the level read's first
        bool found;
    } rows[] = {{1, true}, {1536, true}, {1537, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.distance);
        temp_folder folder;
        kit_volume volume = make_kit_volume(1);
        volume.layout.ds_to_level = r.distance;
        kit_module_map map;
        build_load_module(volume, &map);
        // Checks that the kit really placed the two sequences this far apart, or the row would
        // test another distance. The + 5 steps to the setup's last byte, so a distance of 1 means
        // the level read follows directly.
        ASSERT_EQ(map.level_sequence - (map.ds_sequence + 5), r.distance);
        volume_image record;
        load_result result = write_and_load(volume, folder, record);
        if (r.found) {
            EXPECT_EQ(result.code, 0) << result.error;
            EXPECT_EQ(record.data_segment, map.data_segment);
        } else {
            EXPECT_EQ(result.code, -1);
            EXPECT_EQ(result.error, "can't find the data segment in the EXE");
        }
    }
}

// The message a broken kit volume must give: its format, with the path of the file it names.
std::string expected_error(const broken_case& c, const std::string& folder, int number) {
    // The folder must already end in its separator, as none is added here. A case without a file
    // passes an empty path, which snprintf ignores when the format has no place for it.
    std::string path = c.error_file[0] ? folder + kit_file_name(number, c.error_file) : "";
    char text[load_error_capacity];
    std::snprintf(text, sizeof text, c.error_format, path.c_str());
    return text;
}

TEST(VolumeImage, RefusesEveryKindOfDamageWithItsReason) {
    for (int i = 0; i < broken_case_count; ++i) {
        const broken_case& c = broken_cases[i];
        // Damage must be reported with the same message whether or not the executable is packed.
        for (bool packed : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (packed ? " (packed)" : " (plain)"));
            temp_folder folder;
            std::string error;
            std::string exe;
            ASSERT_EQ(write_broken_volume(c.kind, folder.path, 4, error, &exe, packed), 0) << error;
            volume_image record;
            load_result result = load(record, exe);
            EXPECT_EQ(result.code, -1);
            EXPECT_EQ(result.error, expected_error(c, folder.path, 4));
            EXPECT_TRUE(record.image.empty());
        }
    }
    volume_image record;
    temp_folder folder;
    // The / binds tighter than +, so the path is joined first and then put behind the message. A
    // missing file and, below, an empty one give the same error.
    EXPECT_EQ(load(record, folder / "QUIL9.EXE").error, "can't read " + folder / "QUIL9.EXE");
    write_text_file(folder / "QUIL9.EXE", "");
    EXPECT_EQ(load(record, folder / "QUIL9.EXE").error, "can't read " + folder / "QUIL9.EXE");
}

// Truncated and scribbled-on executables: every load ends with an image or a reason, inside the file's bytes
// (the sanitizer build checks the reads).
TEST(VolumeImage, SurvivesRandomDamage) {
    temp_folder folder;
    kit_volume volume = make_kit_volume(1);
    std::string error;
    ASSERT_EQ(write_kit_volume(volume, folder.path, error), 0) << error;
    byte_buffer packed = build_executable(volume);
    std::string exe = folder / "QUIL1.EXE";
    // The fixed seed repeats the same 200 damaged files on each run, so a failure can be
    // reproduced.
    std::mt19937 random(1234);
    for (int round = 0; round < 200; ++round) {
        byte_buffer damaged = packed;
        if (round % 2) {
            // Odd rounds cut the file to between 0 and size - 1 bytes, so at least one byte is
            // lost.
            damaged.resize(random() % damaged.size());
        } else {
            // Even rounds hit 1 to 8 positions. The XOR value is 1 to 255, never 0, so each hit
            // changes its byte, though a second hit on the same position can undo the first.
            for (int flips = 1 + random() % 8; flips > 0; --flips)
                damaged[random() % damaged.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
        }
        write_bytes_file(exe, damaged);
        volume_image record;
        load_result result = load(record, exe);
        // Damage may fall on bytes that don't stop a load, so success is accepted too; a refusal
        // must come with a reason and leave no partial image.
        if (result.code == 0) {
            EXPECT_FALSE(record.image.empty());
        } else {
            EXPECT_EQ(result.code, -1);
            EXPECT_FALSE(result.error.empty());
            EXPECT_TRUE(record.image.empty());
        }
    }
}

}  // namespace

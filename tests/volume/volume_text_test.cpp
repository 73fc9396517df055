// volume_text_test.cpp -- name parts, companion paths and the data segment's text lookups
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "volume/volume_image.h"

namespace {

TEST(VolumeNames, SplitsFolderBaseNameAndNumber) {
    struct row {
        const char* path;
        const char* folder;
        const char* base_name;
        int number;
    } rows[] = {
        {"dir/sub/quil2.exe", "dir/sub/", "QUIL2", 2},
        {"GAME.EXE", "", "GAME", 1},
        {"X.EXE", "", "X", 1},
        {"C:QUIL3.EXE", "C:", "QUIL3", 3},
        {"a\\b/quil4.tar.exe", "a\\b/", "QUIL4", 4},
        {"d/verylongvolumename7.exe", "d/", "VERYLONGVOLUMEN", 1},  // cut to 15 before the digit
        {"dir/", "dir/", "", 1},
        {"quil0", "", "QUIL0", 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.path);
        char folder[1024];
        char base_name[16];
        int number = -1;
        volume_name_parts(r.path, folder, base_name, number);
        EXPECT_STREQ(folder, r.folder);
        EXPECT_STREQ(base_name, r.base_name);
        EXPECT_EQ(number, r.number);
    }
}

TEST(VolumeNames, CompanionPathsJoinFolderAndName) {
    struct row {
        const char* folder;
        const char* expected;
    } rows[] = {
        {"dir/sub/", "dir/sub/QUIL2.IGS"},
        {"", "QUIL2.IGS"},
        {"C:", "C:/QUIL2.IGS"},
        {"games\\", "games\\QUIL2.IGS"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.folder);
        volume_image record;
        std::snprintf(record.folder, sizeof record.folder, "%s", r.folder);
        std::snprintf(record.base_name, sizeof record.base_name, "QUIL2");
        char path[volume_path_capacity];
        volume_file_path(record, "IGS", path, sizeof path);
        EXPECT_STREQ(path, r.expected);
    }
    volume_image record;
    std::memset(record.folder, 'f', sizeof record.folder - 1);
    std::snprintf(record.base_name, sizeof record.base_name, "QUIL2");
    char path[20] = "unchanged";
    volume_file_path(record, "IGS", path, sizeof path);
    EXPECT_STREQ(path, "") << "a path that does not fit is empty, not cut";
}

// A data segment at offset 16 of an image, holding the given strings (each with its zero) and nothing after.
volume_image with_strings(std::initializer_list<std::string> strings) {
    volume_image record;
    record.data_segment = 16;
    record.image.assign(16, 0xFF);
    for (const std::string& s : strings) {
        record.image.insert(record.image.end(), s.begin(), s.end());
        record.image.push_back(0);
    }
    return record;
}

std::string text_or_none(const char* text) {
    return text ? text : "(none)";
}

TEST(VolumeText, MatchesOnlyWholeStringsFromTheirStart) {
    volume_image record = with_strings({"XVOL. 1", "DEROR WILCOX", "VOL. 2", "DEROR VOVEZ", "last"});
    EXPECT_EQ(text_or_none(find_text_prefix(record, "VOL. ")), "VOL. 2");
    EXPECT_EQ(text_or_none(find_text(record, "DEROR VOVEZ")), "DEROR VOVEZ");
    EXPECT_EQ(text_or_none(find_text(record, "DEROR")), "(none)");
    EXPECT_EQ(text_or_none(find_text_prefix(record, "DEROR")), "DEROR WILCOX");
    EXPECT_EQ(text_or_none(next_text(record, find_text_prefix(record, "VOL. "))), "DEROR VOVEZ");
    EXPECT_EQ(text_or_none(next_text(record, find_text(record, "last"))), "(none)");
    EXPECT_EQ(text_or_none(next_text(record, nullptr)), "(none)");
}

TEST(VolumeText, StaysInsideTheDataSegmentWindow) {
    // The first string of the window starts at its first byte, even when the byte before it is not zero.
    volume_image record = with_strings({"VOL. 1"});
    EXPECT_EQ(text_or_none(find_text_prefix(record, "VOL. ")), "VOL. 1");

    // The window ends 64 KiB after the segment's start: a string that begins there is out of reach.
    volume_image far = with_strings({});
    far.image.resize(16 + data_segment_window, 0);
    for (const char* s : {"END", "OUT"}) far.image.insert(far.image.end(), s, s + 4);
    std::memcpy(&far.image[16 + data_segment_window - 4], "END", 4);  // its zero is the window's last byte
    EXPECT_EQ(text_or_none(find_text(far, "END")), "END");
    EXPECT_EQ(text_or_none(find_text_prefix(far, "END")), "END");
    EXPECT_EQ(text_or_none(find_text(far, "OUT")), "(none)");
    EXPECT_EQ(text_or_none(next_text(far, find_text(far, "END"))), "(none)");

    // A prefix must leave one byte of the window after it; a whole string must fit with its zero.
    volume_image cut = with_strings({"AB"});
    cut.image.pop_back();  // "AB" runs to the end of the image without its zero
    EXPECT_EQ(text_or_none(find_text_prefix(cut, "A")), "AB");
    EXPECT_EQ(text_or_none(find_text_prefix(cut, "AB")), "(none)");
    EXPECT_EQ(text_or_none(find_text(cut, "AB")), "(none)");
}

TEST(VolumeText, DataSegmentPointerNeedsTheWholeRange) {
    volume_image record = with_strings({"0123456789"});  // 16 + 11 bytes
    EXPECT_EQ(ds_pointer(record, 0, 11), record.image.data() + 16);
    EXPECT_EQ(ds_pointer(record, 1, 10), record.image.data() + 17);
    EXPECT_EQ(ds_pointer(record, 1, 11), nullptr);
    EXPECT_EQ(ds_pointer(record, 0xFFFFFFFFu, 1), nullptr);
}

}  // namespace

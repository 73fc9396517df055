// pcx_test.cpp -- reading the title and menu pictures: header refusals, run decoding, the 64 KiB read
#include "volume/pcx.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "support/test_files.h"
#include "volume_kit/broken_pictures.h"
#include "volume_kit/kit_pcx.h"

namespace {

struct pcx_result {
    int code;
    std::string error;
};

// Reads into a bitmap full of 0xEE, so bytes the reader leaves alone show.
pcx_result read(const std::string& path, linear_bitmap& bitmap) {
    std::memset(bitmap.bytes, 0xEE, sizeof bitmap.bytes);
    char error[300] = "";
    return {read_pcx(path.c_str(), bitmap, error, sizeof error), error};
}

// A good header followed by `data`.
byte_buffer pcx_with_data(const byte_buffer& data, const kit_pcx_header& header = {}) {
    byte_buffer file = kit_pcx_header_bytes(header);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// The bitmap begins with `first`; every byte after those must be 0.
void expect_bitmap(const linear_bitmap& bitmap, const byte_buffer& first) {
    EXPECT_EQ(byte_buffer(bitmap.bytes, bitmap.bytes + first.size()), first);
    std::size_t stray = first.size();
    while (stray < sizeof bitmap.bytes && bitmap.bytes[stray] == 0) ++stray;
    EXPECT_EQ(stray, sizeof bitmap.bytes) << "a non-zero byte at " << stray;
}

std::string formatted(const char* format, const std::string& path) {
    char text[300];
    std::snprintf(text, sizeof text, format, path.c_str());
    return text;
}

TEST(Pcx, RefusesEveryOtherKindOfFileWithItsMessage) {
    temp_folder folder;
    linear_bitmap bitmap;
    for (int i = 0; i < broken_picture_case_count; ++i) {
        const broken_picture_case& c = broken_picture_cases[i];
        SCOPED_TRACE(c.name);
        std::string path = folder / "QUIL1.CF1";
        write_bytes_file(path, broken_picture_file(c.kind));
        pcx_result result = read(path, bitmap);
        EXPECT_EQ(result.code, -1);
        EXPECT_EQ(result.error, formatted(c.error_format, path));
    }
    struct row {
        const char* why;
        std::string path;
    } unreadable[] = {{"missing", folder / "QUIL9.CF2"}, {"a folder", folder.path}};
    for (const row& r : unreadable) {
        SCOPED_TRACE(r.why);
        pcx_result result = read(r.path, bitmap);
        EXPECT_EQ(result.code, -1);
        EXPECT_EQ(result.error, "can't open " + r.path);
    }
}

TEST(Pcx, MessagesAreCutToTheCallersBuffer) {
    temp_folder folder;
    std::string path = folder / "QUIL1.CF1";
    write_bytes_file(path, broken_picture_file(broken_picture_kind::narrow));
    linear_bitmap bitmap;
    char error[12];
    std::memset(error, 'x', sizeof error);
    EXPECT_EQ(read_pcx(path.c_str(), bitmap, error, 8), -1);
    EXPECT_EQ(std::string(error), path.substr(0, 7));
    EXPECT_EQ(error[8], 'x');
}

TEST(Pcx, OnlyTheExtentsDifferencesMatter) {
    struct row {
        std::uint16_t x_min, y_min, x_max, y_max;
    } rows[] = {{0, 0, 319, 199}, {10, 0, 329, 199}, {0, 7, 319, 206}, {1000, 2000, 1319, 2199}};
    temp_folder folder;
    for (const row& r : rows) {
        SCOPED_TRACE(r.x_min);
        kit_pcx_header header;
        header.x_min = r.x_min;
        header.y_min = r.y_min;
        header.x_max = r.x_max;
        header.y_max = r.y_max;
        std::string path = folder / "QUIL1.CF1";
        write_bytes_file(path, pcx_with_data({0x12, 0xC2, 0x34}, header));
        linear_bitmap bitmap;
        pcx_result result = read(path, bitmap);
        EXPECT_EQ(result.code, 0) << result.error;
        expect_bitmap(bitmap, {0x12, 0x34, 0x34});
    }
}

TEST(Pcx, DecodesLiteralsAndRunsAsOneStream) {
    // 79 literal bytes, so a run that follows crosses from line 0 into line 1.
    byte_buffer line_end(79, 0x05);
    byte_buffer across = line_end;
    across.insert(across.end(), {0xC3, 0x77});
    byte_buffer across_expected = line_end;
    across_expected.insert(across_expected.end(), {0x77, 0x77, 0x77});
    // 254 runs of 63 are 16002 bytes: the last run is cut at the picture's end, the literal after it ignored.
    byte_buffer too_long;
    for (int i = 0; i < 254; ++i) too_long.insert(too_long.end(), {0xFF, 0x3C});
    too_long.push_back(0x01);

    struct row {
        const char* why;
        byte_buffer data;
        byte_buffer first;  // the bitmap's first bytes; the rest must be 0
    } rows[] = {
        {"no data: a blank picture", {}, {}},
        {"a run, then a literal", {0xC3, 0xAA, 0x01}, {0xAA, 0xAA, 0xAA, 0x01}},
        {"a run of 0 writes nothing and skips its value", {0xC0, 0x55}, {}},
        {"and the next byte lands at the start", {0xC0, 0x55, 0x07}, {0x07}},
        {"the highest literal and an escaped C0", {0xBF, 0xC1, 0xC0, 0xC1, 0xFF}, {0xBF, 0xC0, 0xFF}},
        {"a run byte at the end writes zeros", {0x12, 0xC5}, {0x12, 0, 0, 0, 0, 0}},
        {"a run of 63 zeros, then a literal", {0xFF, 0x00, 0x09}, [] {
             byte_buffer b(63, 0);
             b.push_back(0x09);
             return b;
         }()},
        {"a run across a line end", across, across_expected},
        {"a run past the end is cut", too_long, byte_buffer(16000, 0x3C)},
    };
    temp_folder folder;
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        std::string path = folder / "QUIL1.CF2";
        write_bytes_file(path, pcx_with_data(r.data));
        linear_bitmap bitmap;
        pcx_result result = read(path, bitmap);
        EXPECT_EQ(result.code, 0) << result.error;
        expect_bitmap(bitmap, r.first);
    }
}

TEST(Pcx, ReadsOnlyTheFirst64KiB) {
    // Runs of 0 fill the data up to byte 65533; then a literal and a run byte that is the last byte read.
    // Beyond 65536 the file goes on with that run's value and more literals, which must not show.
    byte_buffer data;
    while (128 + data.size() < 65534) data.insert(data.end(), {0xC0, 0x00});
    data.insert(data.end(), {0x2A, 0xC4});
    ASSERT_EQ(128 + data.size(), 65536u);
    data.push_back(0x99);
    while (128 + data.size() < 70000) data.push_back(0x77);
    temp_folder folder;
    std::string path = folder / "QUIL1.CF1";
    write_bytes_file(path, pcx_with_data(data));
    linear_bitmap bitmap;
    pcx_result result = read(path, bitmap);
    EXPECT_EQ(result.code, 0) << result.error;
    expect_bitmap(bitmap, {0x2A, 0, 0, 0, 0});
}

}  // namespace

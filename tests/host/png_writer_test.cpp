// png_writer_test.cpp -- PNG files byte for byte, their stored blocks, big pictures read back by another decoder
#include "host/png_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/regular_file.h"
#include "host/png_check.h"
#include "support/test_files.h"

namespace {

// Pixels that differ from their neighbours in every channel, with an alpha the writer must drop.
std::vector<std::uint32_t> noise_pixels(int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    std::uint32_t x = 12345;
    for (std::uint32_t& pixel : pixels) {
        // Unsigned arithmetic wraps modulo 2^32, and the fixed start gives the same picture on
        // every run.
        x = x * 22695477u + 1;
        pixel = x;
    }
    return pixels;
}

// The chunk every file ends with: length 0, "IEND", its CRC.
void expect_iend(const byte_buffer& file) {
    const byte_buffer iend = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    // Fatal, because the next line steps back 12 bytes from the end.
    ASSERT_GE(file.size(), iend.size());
    EXPECT_EQ(byte_buffer(file.end() - 12, file.end()), iend);
}

std::uint32_t big_endian_at(const byte_buffer& bytes, std::size_t at) {
    // The top byte is widened first: as a plain int, 0x80 or more shifted by 24 would reach the
    // sign bit. The other three fit in an int.
    return std::uint32_t(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
}

// This is 41. The IHDR chunk takes 25 bytes: length 4, type 4, data 13, CRC 4.
constexpr std::size_t idat_data_at = 8 + 25 + 8;  // signature, IHDR chunk, IDAT length and type

TEST(PngWriter, OnePixelFileByteForByteWhateverItsAlpha) {
    // The IDAT length 0x0F is zlib header 2, block header 5, data 4 and Adler-32 4. Over the bytes
    // 00 12 34 56 the Adler sums run 1, 19, 71, 157 (0x9D) and 1, 20, 91, 248 (0xF8), hence 00 F8
    // 00 9D.
    const byte_buffer expected = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A,                          // signature
        0x00, 0x00, 0x00, 0x0D, 'I', 'H', 'D', 'R', 0x00, 0x00, 0x00, 0x01,      // IHDR: width 1
        0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00,                    // height 1, 8-bit RGB
        0x90, 0x77, 0x53, 0xDE,                                                  // CRC
        0x00, 0x00, 0x00, 0x0F, 'I', 'D', 'A', 'T', 0x78, 0x01,                  // IDAT: zlib header
        0x01, 0x04, 0x00, 0xFB, 0xFF,                                            // final stored block of 4
        0x00, 0x12, 0x34, 0x56,                                                  // filter None, R, G, B
        0x00, 0xF8, 0x00, 0x9D,                                                  // Adler-32
        0xF8, 0xD7, 0x64, 0x8C,                                                  // CRC
        0x00, 0x00, 0x00, 0x00, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82,      // IEND
    };
    ASSERT_EQ(expected.size(), 72u);
    temp_folder folder;
    // Two alphas, one expected file: any trace of the top byte would show in one of the rounds.
    for (std::uint32_t pixel : {0xFF123456u, 0x00123456u}) {
        SCOPED_TRACE(pixel);
        std::string path = folder / "one.png";
        ASSERT_EQ(write_png(path.c_str(), &pixel, 1, 1), 0);
        EXPECT_EQ(read_entire_file(path.c_str(), any_length), expected);
    }
}

// The rows sit on the block limit: 771 rows of 85 bytes fill one block exactly, 256 rows of 256
// spill a single byte into a second, and 400 rows of 1921 need eleven full blocks and one of
// 47515.
TEST(PngWriter, RawDataIsCutIntoStoredBlocksOf65535Bytes) {
    struct row {
        int width, height;  // raw data = height x (3 width + 1)
        std::size_t raw;
        int blocks;
    } rows[] = {
        {28, 771, 65535, 1},
        {85, 256, 65536, 2},
        {640, 400, 768400, 12},
    };
    temp_folder folder;
    for (const row& r : rows) {
        SCOPED_TRACE(r.raw);
        ASSERT_EQ(static_cast<std::size_t>(r.height) * (3 * r.width + 1), r.raw);
        std::string path = folder / "blocks.png";
        std::vector<std::uint32_t> pixels = noise_pixels(r.width, r.height);
        ASSERT_EQ(write_png(path.c_str(), pixels.data(), r.width, r.height), 0);
        byte_buffer file = read_entire_file(path.c_str(), any_length);

        // Five header bytes for each block, then 2 for the zlib header and 4 for the Adler-32:
        // 65546 for the first row.
        std::size_t stream_length = r.raw + 5 * r.blocks + 6;
        EXPECT_EQ(file.size(), 8 + 25 + 12 + stream_length + 12);
        EXPECT_EQ(big_endian_at(file, idat_data_at - 8), stream_length);
        // Each block header: BFINAL only on the last, LEN and its complement; all but the last hold 65535.
        std::size_t at = idat_data_at + 2;
        for (int block = 0; block < r.blocks; ++block) {
            SCOPED_TRACE(block);
            bool last = block == r.blocks - 1;
            // For 65536 raw bytes, block 1 is left with 65536 - 65535 = 1.
            std::size_t length = last ? r.raw - 65535 * block : 65535;
            byte_buffer header(file.begin() + at, file.begin() + at + 5);
            // LEN is stored low byte first, so a length of 1 reads 01 00 FE FF. The parentheses
            // keep the macro from splitting its arguments at the commas inside the braces.
            EXPECT_EQ(header, (byte_buffer{std::uint8_t(last ? 1 : 0), std::uint8_t(length), std::uint8_t(length >> 8),
                                           std::uint8_t(~length), std::uint8_t(~length >> 8)}));
            at += 5 + length;
        }
        expect_iend(file);
        EXPECT_EQ(decode_png_with_python(path, pixels), good_png_line(r.width, r.height, r.blocks));
    }
}

TEST(PngWriter, ScaledScreenRepeatsEachPixelThroughThePalette) {
    // The i >> 8 term shifts the pattern, since i * 7 alone would repeat every 256 bytes.
    for (int i = 0; i < cga_bytes; ++i) cga_screen[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
    cga_palette palette = {{{0x10, 0x20, 0x30}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF}}};
    std::vector<std::uint32_t> screen(screen_width * screen_height);
    // The expected colours come from the engine's own conversion, so this test holds the scaling
    // and the file to account, not the palette lookup.
    screen_to_rgb(cga_screen, screen.data(), screen_width, palette);

    struct row {
        // Scale 0 is written like scale 1. The blocks follow from the size: at 3, 600 rows of 2881
        // bytes make 1728600, which is 26 full blocks and a part.
        int scale;
        int size;  // of the written picture: 320 size by 200 size
        int blocks;
    } rows[] = {{0, 1, 3}, {1, 1, 3}, {2, 2, 12}, {3, 3, 27}};
    temp_folder folder;
    for (const row& r : rows) {
        SCOPED_TRACE(r.scale);
        int width = screen_width * r.size;
        int height = screen_height * r.size;
        std::vector<std::uint32_t> expected;
        // Integer division repeats the source: at size 3, x of 0, 1 and 2 all read column 0.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) expected.push_back(screen[(y / r.size) * screen_width + x / r.size]);
        std::string path = folder / "scaled.png";
        ASSERT_EQ(write_scaled_png(path.c_str(), palette, r.scale), 0);
        EXPECT_EQ(decode_png_with_python(path, expected), good_png_line(width, height, r.blocks));
    }
    // The screen is a global, so it is cleared for the tests that run after this one.
    std::memset(cga_screen, 0, sizeof cga_screen);
}

TEST(PngWriter, EveryFailureIsMinusOne) {
    temp_folder folder;
    // Large enough for the biggest row below; the smaller ones use only its start.
    std::vector<std::uint32_t> pixels = noise_pixels(640, 400);
    // On Linux each write to this device fails for lack of space. Elsewhere it may not exist, and
    // its two rows are skipped.
    bool have_full_device = std::filesystem::exists("/dev/full");
    struct row {
        const char* why;
        std::string path;
        int width, height;
    } rows[] = {
        {"a folder that is not there", folder / "missing/shot.png", 1, 1},
        {"no pixels across", folder / "empty.png", 0, 1},
        {"no rows", folder / "empty.png", 1, 0},
        {"a close that cannot flush", "/dev/full", 1, 1},
        {"a short write", "/dev/full", 640, 400},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        if (r.path == "/dev/full" && !have_full_device) continue;
        EXPECT_EQ(write_png(r.path.c_str(), pixels.data(), r.width, r.height), -1);
    }
    // A failed call must neither create the missing folder nor leave an empty picture behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
    EXPECT_FALSE(std::filesystem::exists(folder / "empty.png"));
    EXPECT_EQ(write_scaled_png((folder / "missing/shot.png").c_str(), cga_palette{}, 2), -1);
}

}  // namespace

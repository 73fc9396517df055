// lzexe_test.cpp -- the LZEXE decompressor against hand-assembled streams: every code and every refusal
#include "volume/lzexe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Assembles an LZEXE stream code by code, the way the packer lays it out: a 16-bit control word is reserved
// ahead of the bytes, and the next one is reserved the moment the 16th bit of the current one is used.
struct stream_builder {
    byte_buffer bytes;
    std::size_t control_at = 0;
    int bits_used = 0;

    stream_builder() { reserve_control(); }
    void reserve_control() {
        control_at = bytes.size();
        bytes.push_back(0);
        bytes.push_back(0);
        bits_used = 0;
    }
    void bit(int b) {
        if (b) bytes[control_at + bits_used / 8] |= static_cast<std::uint8_t>(1 << (bits_used % 8));
        if (++bits_used == 16) reserve_control();
    }
    void byte(int b) { bytes.push_back(static_cast<std::uint8_t>(b)); }

    void literal(int b) { bit(1); byte(b); }
    void short_match(int length, int offset) {  // length 2-5, offset -256..-1
        bit(0); bit(0);
        bit((length - 2) >> 1); bit((length - 2) & 1);
        byte(offset + 256);
    }
    void long_code(int offset, int low_bits) {
        int v = offset + 8192;
        bit(0); bit(1);
        byte(v & 0xFF);
        byte(((v >> 8) << 3) | low_bits);
    }
    void long_match(int length, int offset) {  // offset -8192..-1; 3-9 in the high byte, else an extra byte
        if (length <= 9) {
            long_code(offset, length - 2);
        } else {
            long_code(offset, 0);
            byte(length - 1);
        }
    }
    void segment_marker() { long_code(-8192, 0); byte(1); }
    void end() { long_code(-8192, 0); byte(0); }
};

// An MZ file with a 32-byte header, the stream padded to paragraphs, and a 14-byte loader header behind it.
byte_buffer packed_file(const byte_buffer& stream, const char* mark = "LZ91", std::size_t loader_bytes = 14) {
    std::size_t paragraphs = (stream.size() + 15) / 16;
    byte_buffer file(32 + paragraphs * 16 + loader_bytes, 0);
    file[0] = 'M';
    file[1] = 'Z';
    file[8] = 2;  // header paragraphs
    file[22] = static_cast<std::uint8_t>(paragraphs);
    file[23] = static_cast<std::uint8_t>(paragraphs >> 8);
    std::memcpy(&file[28], mark, 4);
    std::copy(stream.begin(), stream.end(), file.begin() + 32);
    return file;
}

struct unpack_result {
    int code;
    byte_buffer image;
    std::string error;
};

unpack_result unpack(const byte_buffer& file) {
    unpack_result result;
    char error[300] = "";
    result.code = lzexe_unpack(file.data(), file.size(), result.image, error, sizeof error);
    result.error = error;
    return result;
}

TEST(Lzexe, TellsPackedFilesFromOthers) {
    byte_buffer file = packed_file({});
    EXPECT_TRUE(is_lzexe(file.data(), 32));
    EXPECT_FALSE(is_lzexe(file.data(), 31));
    byte_buffer other = file;
    std::memcpy(&other[28], "LZ09", 4);
    EXPECT_TRUE(is_lzexe(other.data(), other.size()));
    std::memcpy(&other[28], "PK01", 4);
    EXPECT_FALSE(is_lzexe(other.data(), other.size()));
    other = file;
    other[0] = 'Z';
    EXPECT_FALSE(is_lzexe(other.data(), other.size()));
}

TEST(Lzexe, DecodesEveryKindOfCode) {
    stream_builder s;
    s.literal(0x41);
    s.short_match(5, -1);        // overlapping: repeats the A five times
    s.literal('x');
    s.segment_marker();          // writes nothing
    s.literal('y');
    s.long_match(4, -3);         // length in the high byte: A x y A
    s.long_match(12, -2);        // extra length byte, overlapping: y A repeated
    s.short_match(2, -6);        // two bytes from six back
    s.end();
    unpack_result r = unpack(packed_file(s.bytes));
    ASSERT_EQ(r.code, 0) << r.error;
    std::string expected = "AAAAAAxyAxyAyAyAyAyAyAyA" "yA";
    EXPECT_EQ(std::string(r.image.begin(), r.image.end()), expected);
}

TEST(Lzexe, ControlWordIsFetchedBeforeTheBytesOfItsLastBit) {
    // Sixteen literals use exactly one control word; the 17th literal's bit lives in the second word, which the
    // packer reserved before the 16th literal's byte.
    stream_builder s;
    std::string text = "0123456789abcdefghij";
    for (char c : text) s.literal(c);
    s.end();
    unpack_result r = unpack(packed_file(s.bytes));
    ASSERT_EQ(r.code, 0) << r.error;
    EXPECT_EQ(std::string(r.image.begin(), r.image.end()), text);
}

TEST(Lzexe, MarkLZ09UnpacksAsLZ91) {
    stream_builder s;
    for (char c : std::string("same bytes")) s.literal(c);
    s.long_match(10, -10);
    s.end();
    unpack_result a = unpack(packed_file(s.bytes, "LZ91"));
    unpack_result b = unpack(packed_file(s.bytes, "LZ09"));
    ASSERT_EQ(a.code, 0) << a.error;
    EXPECT_EQ(a.image, b.image);
    EXPECT_EQ(a.image.size(), 20u);
}

TEST(Lzexe, RefusesDamagedFiles) {
    stream_builder before_start;
    before_start.literal(1);
    before_start.short_match(2, -2);
    before_start.end();

    stream_builder no_end;  // literals up to the loader's first byte
    for (int i = 0; i < 14; ++i) no_end.literal(i);
    ASSERT_EQ(no_end.bytes.size(), 16u);

    stream_builder end_past_loader;  // a whole paragraph whose end code has its last byte in the loader
    for (int i = 0; i < 12; ++i) end_past_loader.literal(i);
    end_past_loader.long_code(-8192, 0);
    ASSERT_EQ(end_past_loader.bytes.size(), 16u);

    byte_buffer loader_outside = packed_file(no_end.bytes);
    loader_outside.pop_back();

    byte_buffer empty_stream = packed_file({});  // the loader begins where the stream would

    struct row {
        const char* why;
        byte_buffer file;
        const char* error;
    } rows[] = {
        {"plain MZ", byte_buffer(64, 'M'), "not an LZEXE-packed executable"},
        {"loader cut short", loader_outside, "LZEXE loader is outside the file"},
        {"empty stream", empty_stream, "compressed data ran into the loader"},
        {"no end marker", packed_file(no_end.bytes), "compressed data ran into the loader"},
        {"end marker in the loader", packed_file(end_past_loader.bytes), "compressed data ran into the loader"},
        {"match before the first byte", packed_file(before_start.bytes), "back-reference before start of image"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        unpack_result result = unpack(r.file);
        EXPECT_EQ(result.code, -1);
        EXPECT_EQ(result.error, r.error);
        EXPECT_TRUE(result.image.empty());
    }
}

// Output of `total` bytes made of one literal and 256-byte overlapping matches.
byte_buffer long_run_file(std::size_t total) {
    stream_builder s;
    s.literal(0x5A);
    std::size_t written = 1;
    while (written < total) {
        std::size_t length = std::min<std::size_t>(256, total - written);
        if (length < 3) {
            s.short_match(static_cast<int>(length), -1);
        } else {
            s.long_match(static_cast<int>(length), -1);
        }
        written += length;
    }
    s.end();
    return packed_file(s.bytes);
}

TEST(Lzexe, GrowsTheImageUpToFourMegabytesAndNoFurther) {
    for (std::size_t total : {lzexe_initial_room + 1, std::size_t{1} << 21, lzexe_max_image}) {
        SCOPED_TRACE(total);
        unpack_result r = unpack(long_run_file(total));
        ASSERT_EQ(r.code, 0) << r.error;
        ASSERT_EQ(r.image.size(), total);
        EXPECT_EQ(r.image.front(), 0x5A);
        EXPECT_EQ(r.image.back(), 0x5A);
    }
    unpack_result r = unpack(long_run_file(lzexe_max_image + 1));
    EXPECT_EQ(r.code, -1);
    EXPECT_EQ(r.error, "decompressed image is implausibly large");
}

}  // namespace

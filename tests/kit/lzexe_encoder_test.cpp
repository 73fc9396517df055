// lzexe_encoder_test.cpp -- the kit's LZEXE packer, checked by unpacking with the engine's own decompressor
#include "volume_kit/lzexe_encoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "volume/lzexe.h"
#include "volume_kit/volume_kit.h"

namespace {

struct unpacked {
    int code = 0;
    byte_buffer image;
    std::string error;
};

unpacked unpack(const byte_buffer& file) {
    unpacked result;
    char error[300] = "";
    result.code = lzexe_unpack(file.data(), file.size(), result.image, error, sizeof error);
    result.error = error;
    return result;
}

byte_buffer random_bytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    byte_buffer bytes(count);
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// Data that calls for every code: near repeats (short matches), far repeats of a few bytes (long matches),
// far repeats of many bytes (extended matches), runs (overlapping copies) and fresh bytes (literals).
byte_buffer structured_bytes(std::size_t count) {
    std::mt19937 random(99);
    byte_buffer bytes;
    const std::string text = "THE VOLUME KIT WRITES ITS OWN LEVELS AND TEXTS. ";
    while (bytes.size() < count) {
        switch (random() % 6) {
        case 0:  // a run
            bytes.insert(bytes.end(), 20 + random() % 300, static_cast<std::uint8_t>(random()));
            break;
        case 1:  // fresh bytes
            for (int i = 0; i < 200; ++i) bytes.push_back(static_cast<std::uint8_t>(random()));
            break;
        case 2:  // repeated text
            bytes.insert(bytes.end(), text.begin(), text.end());
            break;
        case 3:  // a few bytes again from far back
        case 4:
            if (bytes.size() > 3000) {
                std::size_t from = bytes.size() - 1000 - random() % 2000;
                std::size_t n = 3 + random() % 7;
                for (std::size_t i = 0; i < n; ++i) bytes.push_back(bytes[from + i]);
                bytes.push_back(static_cast<std::uint8_t>(random()));
            }
            break;
        default:  // a long stretch again from far back
            if (bytes.size() > 6000) {
                std::size_t from = bytes.size() - 5000 - random() % 1000;
                for (std::size_t i = 0; i < 150; ++i) bytes.push_back(bytes[from + i]);
            }
            break;
        }
    }
    bytes.resize(count);
    return bytes;
}

byte_buffer pack(const byte_buffer& data, const lzexe_options& options, lzexe_counts* counts = nullptr) {
    return lzexe_pack(data, mz_fields{}, options, counts);
}

TEST(LzexeEncoder, RoundTripsByteExactThroughTheEngine) {
    kit_volume volume = make_kit_volume(2);
    std::string words;
    while (words.size() < 200000) words += "YOU HAVE DISCOVERED THE KIT'S HIDDEN ROOM. ";
    byte_buffer large = random_bytes(1 << 20, 7);
    for (std::size_t i = 0; i < large.size(); i += 4096) std::memset(large.data() + i, 0, 1024);
    struct row {
        const char* why;
        byte_buffer data;
    } rows[] = {
        {"nothing", {}},
        {"one byte", {0x41}},
        {"two bytes", {0x41, 0x41}},
        {"random 4 KiB", random_bytes(4096, 1)},
        {"random 300 KiB", random_bytes(300 * 1024, 2)},
        {"zeros", byte_buffer(100000, 0)},
        {"runs", [] {
             byte_buffer b;
             for (int i = 0; i < 3000; ++i) b.insert(b.end(), 1 + i % 300, static_cast<std::uint8_t>(i));
             return b;
         }()},
        {"repeated text", byte_buffer(words.begin(), words.end())},
        {"structured", structured_bytes(150000)},
        {"a kit load module", build_load_module(volume)},
        {"1 MiB, random with zeroed stretches", large},
    };
    for (const row& r : rows) {
        for (const char* mark : {"LZ91", "LZ09"}) {
            SCOPED_TRACE(std::string(r.why) + " " + mark);
            lzexe_options options;
            std::snprintf(options.mark, sizeof options.mark, "%s", mark);
            byte_buffer file = pack(r.data, options);
            ASSERT_TRUE(is_lzexe(file.data(), file.size()));
            EXPECT_EQ(std::memcmp(file.data() + 28, mark, 4), 0);
            unpacked result = unpack(file);
            ASSERT_EQ(result.code, 0) << result.error;
            EXPECT_TRUE(result.image == r.data) << "sizes " << result.image.size() << " and " << r.data.size();
        }
    }
}

TEST(LzexeEncoder, StructuredDataUsesEveryCodeAndPacksTightly) {
    byte_buffer data = structured_bytes(200000);
    lzexe_counts counts;
    byte_buffer stream = lzexe_compress(data.data(), data.size(), lzexe_options{}, &counts);
    EXPECT_GT(counts.literals, 0u);
    EXPECT_GT(counts.short_matches, 0u);
    EXPECT_GT(counts.long_matches, 0u);
    EXPECT_GT(counts.extended_matches, 0u);
    EXPECT_GT(counts.overlapping_copies, 0u);
    EXPECT_EQ(counts.end_markers, 1u);
    // One segment marker each time the output passed another 0x2000 bytes.
    EXPECT_EQ(counts.segment_markers, (data.size() - 1) / 0x2000);
    unpacked result = unpack(lzexe_executable(stream, data.size(), mz_fields{}, "LZ91"));
    ASSERT_EQ(result.code, 0) << result.error;
    EXPECT_TRUE(result.image == data);

    // A matcher that works: long runs shrink to a few bytes per 256, text to well under half.
    byte_buffer zeros(100000, 0);
    EXPECT_LT(lzexe_compress(zeros.data(), zeros.size(), lzexe_options{}).size(), 1500u);
    std::string words;
    while (words.size() < 50000) words += "WALLS, A START, AN EXIT AND A FEW PIECES TO TAKE. ";
    EXPECT_LT(lzexe_compress(reinterpret_cast<const std::uint8_t*>(words.data()), words.size(), lzexe_options{})
                  .size(),
              words.size() / 10);
    // Fresh bytes cost one control bit each and no more.
    byte_buffer noise = random_bytes(65536, 3);
    EXPECT_LE(lzexe_compress(noise.data(), noise.size(), lzexe_options{}).size(), noise.size() * 9 / 8 + 16);
}

TEST(LzexeEncoder, SegmentMarkersCanBeForcedOrLeftOut) {
    byte_buffer data = structured_bytes(20000);
    // A marker goes between codes, once the output has passed the next multiple; one code writes at most 256
    // bytes, so a short interval still gives a marker at least every 16 + 256 bytes.
    struct row {
        std::size_t interval;
        std::size_t fewest, most;
    } rows[] = {{0, 0, 0}, {16, 20000 / 272, 20000 / 16}, {0x2000, 2, 2}, {100000, 0, 0}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.interval);
        lzexe_options options;
        options.segment_interval = r.interval;
        lzexe_counts counts;
        byte_buffer file = pack(data, options, &counts);
        EXPECT_GE(counts.segment_markers, r.fewest);
        EXPECT_LE(counts.segment_markers, r.most);
        unpacked result = unpack(file);
        ASSERT_EQ(result.code, 0) << result.error;
        EXPECT_TRUE(result.image == data);
    }
}

// Every code written after 0 to 20 literals, so each code's bits meet the end of a control word at every
// place: the decoder must find the next control word before the bytes of the bit that filled the last one.
TEST(LzexeEncoder, CodesSurviveEveryControlWordBoundary) {
    for (int lead = 0; lead <= 20; ++lead) {
        SCOPED_TRACE(lead);
        lzexe_stream stream;
        lzexe_stream_begin(stream);
        byte_buffer expected;
        for (int i = 0; i < lead; ++i) {
            lzexe_put_literal(stream, static_cast<std::uint8_t>(0x30 + i));
            expected.push_back(static_cast<std::uint8_t>(0x30 + i));
        }
        // 300 distinct bytes give far enough sources for every form of copy.
        for (int i = 0; i < 300; ++i) {
            lzexe_put_literal(stream, static_cast<std::uint8_t>(i * 7));
            expected.push_back(static_cast<std::uint8_t>(i * 7));
        }
        auto copy = [&](int offset, int length, bool long_form) {
            int result = long_form ? lzexe_put_long_match(stream, offset, length)
                                   : lzexe_put_match(stream, offset, length);
            ASSERT_EQ(result, 0);
            for (int i = 0; i < length; ++i) {
                std::uint8_t value = expected[expected.size() - static_cast<std::size_t>(-offset)];
                expected.push_back(value);
            }
        };
        copy(-1, 5, false);      // short, overlapping
        lzexe_put_segment_marker(stream);
        copy(-256, 2, false);    // short, farthest
        copy(-300, 9, false);    // long
        copy(-3, 9, true);       // long form for a near copy
        lzexe_put_segment_marker(stream);
        copy(-290, 10, false);   // extended
        copy(-2, 256, false);    // extended, longest, overlapping
        lzexe_put_literal(stream, 0xEE);
        expected.push_back(0xEE);
        lzexe_put_end(stream);
        EXPECT_EQ(stream.counts.short_matches, 2u);
        EXPECT_EQ(stream.counts.long_matches, 2u);
        EXPECT_EQ(stream.counts.extended_matches, 2u);
        EXPECT_EQ(stream.counts.overlapping_copies, 3u);
        EXPECT_EQ(stream.output_length, expected.size());
        unpacked result = unpack(lzexe_executable(stream.bytes, expected.size(), mz_fields{}, "LZ91"));
        ASSERT_EQ(result.code, 0) << result.error;
        EXPECT_TRUE(result.image == expected);
    }
}

TEST(LzexeEncoder, RefusesCopiesNoCodeCanExpress) {
    struct row {
        int offset;
        int length;
    } rows[] = {{0, 3}, {-8193, 3}, {-257, 2}, {-1, 1}, {-1, 257}};
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.offset) + " " + std::to_string(r.length));
        lzexe_stream stream;
        lzexe_stream_begin(stream);
        EXPECT_EQ(lzexe_put_match(stream, r.offset, r.length), -1);
        EXPECT_EQ(stream.bytes.size(), 2u);  // only the first control word's place
    }
}

TEST(LzexeEncoder, WritesTheMzHeaderAndTheLoaderWords) {
    byte_buffer data = structured_bytes(50000);
    mz_fields program;
    program.ip = 0x0010;
    program.cs = 0x0002;
    program.sp = 0x0400;
    program.ss = 0x0C40;
    byte_buffer stream = lzexe_compress(data.data(), data.size(), lzexe_options{});
    byte_buffer file = lzexe_executable(stream, data.size(), program, "LZ91");

    std::size_t start = mz_word(file, 8) * std::size_t{16};
    std::size_t loader = start + mz_word(file, 22) * std::size_t{16};
    EXPECT_EQ(file[0], 'M');
    EXPECT_EQ(file[1], 'Z');
    EXPECT_EQ(start, 32u);
    EXPECT_EQ(std::memcmp(file.data() + start, stream.data(), stream.size()), 0);
    EXPECT_EQ(loader, start + (stream.size() + 15) / 16 * 16);
    EXPECT_EQ(mz_word(file, 20), 14);  // the loader's code follows its seven words
    // File length in 512-byte pages and the bytes of the last one.
    EXPECT_EQ(mz_word(file, 4), (file.size() + 511) / 512);
    EXPECT_EQ(mz_word(file, 2), file.size() % 512);
    const std::uint16_t words[] = {program.ip, program.cs, program.sp, program.ss, mz_word(file, 22),
                                   static_cast<std::uint16_t>((data.size() + 15) / 16 - mz_word(file, 22))};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mz_word(file, loader + 2 * i), words[i]);
    }
    EXPECT_EQ(file.size(), loader + 14 + mz_word(file, loader + 12));
    EXPECT_GT(mz_word(file, loader + 12), 0);
}

TEST(MzWriter, PlainExecutableKeepsTheLoadModuleAfterItsHeader) {
    byte_buffer module = random_bytes(3000, 5);
    for (std::uint16_t paragraphs : {2, 5}) {
        SCOPED_TRACE(paragraphs);
        mz_fields fields;
        fields.header_paragraphs = paragraphs;
        byte_buffer file = mz_plain_executable(module, fields);
        EXPECT_FALSE(is_lzexe(file.data(), file.size()));
        EXPECT_EQ(mz_word(file, 8), paragraphs);
        byte_buffer image;
        char error[300] = "";
        ASSERT_EQ(mz_load_module(file.data(), file.size(), "X.EXE", image, error, sizeof error), 0) << error;
        EXPECT_TRUE(image == module);
    }
}

}  // namespace

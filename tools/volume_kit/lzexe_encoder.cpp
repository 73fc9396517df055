// lzexe_encoder.cpp -- the LZ77 matcher (hash chains over an 8 KiB window) and the LZEXE file layout
#include "volume_kit/lzexe_encoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int hash_bits = 15;
constexpr int hash_size = 1 << hash_bits;
constexpr int no_position = -1;

// Bits each code costs in the stream, for choosing between a match and literals.
constexpr int literal_bits = 9;
constexpr int short_match_bits = 4 + 8;
constexpr int long_match_bits = 2 + 16;
constexpr int extended_match_bits = 2 + 16 + 8;

// The DOS loader's stand-in. The engine never runs it; under DOS these bytes would only end the program
// (it cannot unpack anything), so a kit file run by mistake exits instead of running into garbage.
constexpr std::uint8_t loader_filler[] = {
    0xB8, 0x01, 0x4C,  // mov ax, 4C01h
    0xCD, 0x21,        // int 21h: terminate with exit code 1
};
constexpr std::uint16_t loader_entry = lzexe_loader_words_length;  // the loader's code follows its seven words
constexpr std::uint16_t loader_stack = 0x0200;

struct match {
    int length = 0;
    int distance = 0;  // bytes back, 1..8192
    int gain = 0;      // bits saved against literals
};

// Bits saved by copying `length` bytes from `distance` back, or 0 when no code can do it cheaper.
int match_gain(int length, int distance) {
    int cost;
    if (length <= 5 && distance <= lzexe_short_window)
        cost = short_match_bits;
    else if (length < 3)
        return 0;
    else if (length <= 9)
        cost = long_match_bits;
    else
        cost = extended_match_bits;
    return std::max(0, length * literal_bits - cost);
}

struct matcher {
    const std::uint8_t* data;
    std::size_t length;
    int chain_limit;
    std::vector<int> head3 = std::vector<int>(hash_size, no_position);  // newest position of each 3-byte hash
    std::vector<int> prev = std::vector<int>(lzexe_window, no_position);  // the position before it in its chain
    std::vector<int> last2 = std::vector<int>(65536, no_position);      // newest position of each byte pair
    std::size_t inserted = 0;  // positions below this are in the tables

    unsigned hash3(std::size_t at) const {
        unsigned v = data[at] | data[at + 1] << 8 | data[at + 2] << 16;
        return (v * 2654435761u) >> (32 - hash_bits);
    }
    unsigned pair(std::size_t at) const { return data[at] | data[at + 1] << 8; }

    void insert_up_to(std::size_t end) {
        for (; inserted < end; ++inserted) {
            int at = static_cast<int>(inserted);
            if (inserted + 2 < length) {
                unsigned h = hash3(inserted);
                prev[inserted % lzexe_window] = head3[h];
                head3[h] = at;
            }
            if (inserted + 1 < length) last2[pair(inserted)] = at;
        }
    }

    int length_at(std::size_t from, std::size_t at, int most) const {
        int n = 0;
        while (n < most && data[from + n] == data[at + n]) ++n;
        return n;
    }

    void consider(match& best, std::size_t from, std::size_t at, int most) const {
        int distance = static_cast<int>(at - from);
        int n = length_at(from, at, most);
        int gain = match_gain(n, distance);
        if (gain > best.gain || (gain == best.gain && gain > 0 && distance < best.distance)) best = {n, distance, gain};
    }

    // The best copy for position `at`; every earlier position must be inserted, `at` itself not.
    match find(std::size_t at) {
        match best;
        int most = static_cast<int>(std::min<std::size_t>(lzexe_max_match, length - at));
        if (most < 2) return best;
        int near = last2[pair(at)];
        if (near != no_position && at - near <= static_cast<std::size_t>(lzexe_short_window))
            consider(best, static_cast<std::size_t>(near), at, most);
        if (most < 3) return best;
        int candidate = head3[hash3(at)];
        for (int tries = 0; candidate != no_position && tries < chain_limit && best.length < most; ++tries) {
            std::size_t from = static_cast<std::size_t>(candidate);
            if (at - from > static_cast<std::size_t>(lzexe_window)) break;
            consider(best, from, at, most);
            int before = prev[from % lzexe_window];
            if (before >= candidate) break;  // the ring slot was reused by a newer position
            candidate = before;
        }
        return best;
    }
};

}  // namespace

byte_buffer lzexe_compress(const std::uint8_t* data, std::size_t length, const lzexe_options& options,
                           lzexe_counts* counts) {
    lzexe_stream stream;
    lzexe_stream_begin(stream);
    matcher m{data, length, std::max(1, options.chain_limit)};
    std::size_t next_marker = options.segment_interval;
    std::size_t at = 0;
    while (at < length) {
        if (options.segment_interval != 0 && stream.output_length >= next_marker) {
            lzexe_put_segment_marker(stream);
            while (next_marker <= stream.output_length) next_marker += options.segment_interval;
        }
        m.insert_up_to(at);
        match here = m.find(at);
        if (here.gain > 0 && at + 1 < length) {
            // One step of lazy matching: a literal now may open a better copy at the next byte.
            m.insert_up_to(at + 1);
            match next = m.find(at + 1);
            if (next.gain > here.gain) here = {};
        }
        if (here.gain > 0) {
            lzexe_put_match(stream, -here.distance, here.length);
            at += static_cast<std::size_t>(here.length);
        } else {
            lzexe_put_literal(stream, data[at]);
            ++at;
        }
    }
    lzexe_put_end(stream);
    if (counts) *counts = stream.counts;
    return stream.bytes;
}

byte_buffer lzexe_executable(const byte_buffer& stream, std::size_t unpacked_length, const mz_fields& program,
                             const char* mark) {
    std::size_t packed_paragraphs = (stream.size() + 15) / 16;
    std::size_t unpacked_paragraphs = (unpacked_length + 15) / 16;
    std::size_t loader_length = lzexe_loader_words_length + sizeof loader_filler;
    std::size_t loader_paragraphs = (loader_length + 15) / 16;
    auto clamp = [](std::size_t v) { return static_cast<std::uint16_t>(std::min<std::size_t>(v, 0xFFFF)); };
    std::uint16_t extra_paragraphs =
        clamp(unpacked_paragraphs > packed_paragraphs ? unpacked_paragraphs - packed_paragraphs : 0);

    mz_fields header;
    header.header_paragraphs = program.header_paragraphs;
    header.ip = loader_entry;
    header.cs = clamp(packed_paragraphs);
    header.ss = clamp(packed_paragraphs + loader_paragraphs);
    header.sp = loader_stack;
    header.min_extra_paragraphs = clamp(extra_paragraphs + loader_stack / 16u);
    std::snprintf(header.mark, sizeof header.mark, "%s", mark);

    byte_buffer body(stream);
    body.resize(packed_paragraphs * 16, 0);
    std::size_t loader_at = body.size();
    body.resize(loader_at + loader_length, 0);
    mz_set_word(body, loader_at + 0, program.ip);
    mz_set_word(body, loader_at + 2, program.cs);
    mz_set_word(body, loader_at + 4, program.sp);
    mz_set_word(body, loader_at + 6, program.ss);
    mz_set_word(body, loader_at + 8, clamp(packed_paragraphs));
    mz_set_word(body, loader_at + 10, extra_paragraphs);
    mz_set_word(body, loader_at + 12, static_cast<std::uint16_t>(sizeof loader_filler));
    std::memcpy(body.data() + loader_at + lzexe_loader_words_length, loader_filler, sizeof loader_filler);

    byte_buffer file = mz_header(header, 0);
    file.insert(file.end(), body.begin(), body.end());
    byte_buffer final_header = mz_header(header, file.size());
    std::copy(final_header.begin(), final_header.end(), file.begin());
    return file;
}

byte_buffer lzexe_pack(const byte_buffer& load_module, const mz_fields& program, const lzexe_options& options,
                       lzexe_counts* counts) {
    byte_buffer stream = lzexe_compress(load_module.data(), load_module.size(), options, counts);
    return lzexe_executable(stream, load_module.size(), program, options.mark);
}

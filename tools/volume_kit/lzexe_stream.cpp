// lzexe_stream.cpp -- the bit and byte layout of each LZEXE code
#include "volume_kit/lzexe_stream.h"

namespace {

void store_control(lzexe_stream& stream) {
    stream.bytes[stream.control_at] = static_cast<std::uint8_t>(stream.control & 0xFF);
    stream.bytes[stream.control_at + 1] = static_cast<std::uint8_t>(stream.control >> 8);
}

void new_control_word(lzexe_stream& stream) {
    stream.control_at = stream.bytes.size();
    stream.bytes.push_back(0);
    stream.bytes.push_back(0);
    stream.control = 0;
    stream.control_bits = 0;
}

// Bits fill the control word from its low end; a full word is stored and the next one's place is taken
// at once, so that the bytes this bit calls for follow that place.
void put_bit(lzexe_stream& stream, int bit) {
    stream.control |= static_cast<unsigned>(bit & 1) << stream.control_bits;
    if (++stream.control_bits == 16) {
        store_control(stream);
        new_control_word(stream);
    }
}

void put_byte(lzexe_stream& stream, int value) {
    stream.bytes.push_back(static_cast<std::uint8_t>(value));
}

// Bits 0 1 and the two offset bytes; the high byte's low three bits carry `length_bits`.
void put_long_head(lzexe_stream& stream, int offset, int length_bits) {
    int distance = offset + lzexe_window;  // 0..8191
    put_bit(stream, 0);
    put_bit(stream, 1);
    put_byte(stream, distance & 0xFF);
    put_byte(stream, (distance >> 8) << 3 | length_bits);
}

void count_copy(lzexe_stream& stream, int offset, int length) {
    if (-offset < length) ++stream.counts.overlapping_copies;
    stream.output_length += static_cast<std::size_t>(length);
}

}  // namespace

void lzexe_stream_begin(lzexe_stream& stream) {
    stream = {};
    new_control_word(stream);
}

void lzexe_put_literal(lzexe_stream& stream, std::uint8_t value) {
    put_bit(stream, 1);
    put_byte(stream, value);
    ++stream.counts.literals;
    ++stream.output_length;
}

int lzexe_put_long_match(lzexe_stream& stream, int offset, int length) {
    if (offset < -lzexe_window || offset > -1 || length < 3 || length > lzexe_max_match) return -1;
    if (length <= 9) {
        put_long_head(stream, offset, length - 2);
        ++stream.counts.long_matches;
    } else {
        put_long_head(stream, offset, 0);
        put_byte(stream, length - 1);
        ++stream.counts.extended_matches;
    }
    count_copy(stream, offset, length);
    return 0;
}

int lzexe_put_match(lzexe_stream& stream, int offset, int length) {
    if (length >= 2 && length <= 5 && offset >= -lzexe_short_window && offset <= -1) {
        int code = length - 2;
        put_bit(stream, 0);
        put_bit(stream, 0);
        put_bit(stream, code >> 1);
        put_bit(stream, code & 1);
        put_byte(stream, offset + 256);
        ++stream.counts.short_matches;
        count_copy(stream, offset, length);
        return 0;
    }
    return lzexe_put_long_match(stream, offset, length);
}

void lzexe_put_segment_marker(lzexe_stream& stream) {
    put_long_head(stream, -lzexe_window, 0);
    put_byte(stream, 1);
    ++stream.counts.segment_markers;
}

void lzexe_put_end(lzexe_stream& stream) {
    put_long_head(stream, -lzexe_window, 0);
    put_byte(stream, 0);
    ++stream.counts.end_markers;
    store_control(stream);
}

void lzexe_flush_control(lzexe_stream& stream) {
    store_control(stream);
}

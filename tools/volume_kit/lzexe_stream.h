// lzexe_stream.h -- writing the codes of an LZEXE 0.90/0.91 packed stream one by one: control bits, literals, matches
#pragma once

#include <cstddef>
#include <cstdint>

#include "volume/dos_exe.h"

constexpr int lzexe_window = 8192;        // a long match reaches back at most this far
constexpr int lzexe_short_window = 256;   // a short match reaches back at most this far
constexpr int lzexe_max_match = 256;      // the longest copy one code can ask for

// How many codes of each kind a stream holds; the tests check that an encoding really took every path.
struct lzexe_counts {
    std::size_t literals = 0;
    std::size_t short_matches = 0;          // bits 0 0 a b, one offset byte: length 2-5, offset -256..-1
    std::size_t long_matches = 0;           // bits 0 1, two bytes with the length in the high byte: 3-9
    std::size_t extended_matches = 0;       // bits 0 1, two bytes and a length byte c (c + 1 = 3..256)
    std::size_t segment_markers = 0;        // the length byte 1: nothing written
    std::size_t overlapping_copies = 0;     // matches whose offset is shorter than their length (runs)
    std::size_t end_markers = 0;            // the length byte 0
};

// A stream being written. The decoder reads a 16-bit control word first and the next one the moment it has
// taken the 16th bit of the current one, before any byte that bit calls for; the writer therefore keeps a
// place for the next control word as soon as a word is full.
struct lzexe_stream {
    byte_buffer bytes;
    std::size_t control_at = 0;     // where the control word being filled goes
    unsigned control = 0;
    int control_bits = 0;
    std::size_t output_length = 0;  // bytes the decoder will have written after the codes so far
    lzexe_counts counts;
};

// Starts an empty stream: the place of the first control word.
void lzexe_stream_begin(lzexe_stream& stream);

void lzexe_put_literal(lzexe_stream& stream, std::uint8_t value);

// A copy of `length` bytes from `offset` bytes back (offset -8192..-1, length 2..256; length 2 only within
// -256). Takes the shortest form: short for 2-5 within -256, long for 3-9, extended for 10-256.
// Returns 0, or -1 (nothing written) for a pair no code can express.
int lzexe_put_match(lzexe_stream& stream, int offset, int length);

// The same copy in the two-byte form even where the short form would do (length 3-256).
int lzexe_put_long_match(lzexe_stream& stream, int offset, int length);

// The length byte 1: the DOS loader moves its segment registers on here; the decoder writes nothing.
void lzexe_put_segment_marker(lzexe_stream& stream);

// The end marker (length byte 0), then the last control word is stored. The stream is complete.
void lzexe_put_end(lzexe_stream& stream);

// Stores the control word being filled without ending the stream (for streams cut short on purpose).
void lzexe_flush_control(lzexe_stream& stream);

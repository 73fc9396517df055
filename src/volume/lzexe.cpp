// lzexe.cpp -- the LZEXE 0.90/0.91 decompressor: a bit-flag LZ77 stream between the MZ header and the loader
#include "volume/lzexe.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace {

constexpr std::size_t header_paragraphs_at = 8;   // where the packed data begins, in paragraphs
constexpr std::size_t loader_cs_at = 22;          // the loader's segment, relative to the packed data
constexpr std::size_t loader_header_length = 14;  // seven words the loader begins with

std::size_t word_at(const std::uint8_t* bytes, std::size_t at) {
    return bytes[at] | static_cast<std::size_t>(bytes[at + 1]) << 8;
}

// Reads the packed stream: bytes and control bits, never past the loader's first byte.
struct stream_reader {
    const std::uint8_t* bytes;
    std::size_t pos;
    std::size_t end;          // the loader begins here
    unsigned control = 0;
    int bits_left = 0;
    bool ran_out = false;

    int next_byte() {
        if (pos >= end) {
            ran_out = true;
            return 0;
        }
        return bytes[pos++];
    }
    void load_control() {
        int lo = next_byte();
        int hi = next_byte();
        control = static_cast<unsigned>(lo | hi << 8);
        bits_left = 16;
    }
    // The next control word is fetched the moment the 16th bit is taken, before any byte the bit asks for.
    int next_bit() {
        int bit = control & 1;
        control >>= 1;
        if (--bits_left == 0) load_control();
        return bit;
    }
};

// The unpacked image, grown byte by byte inside room reserved ahead (doubled when it runs out), so that no room is
// zero-filled only to be written over; the image never passes lzexe_max_image.
struct image_writer {
    byte_buffer& out;

    // Makes room for `count` more bytes, so that appending them moves nothing. Returns 0, or -1 with the reason.
    int reserve(std::size_t count, char* error_text, std::size_t error_capacity) {
        std::size_t needed = out.size() + count;
        if (needed > lzexe_max_image) {
            std::snprintf(error_text, error_capacity, "decompressed image is implausibly large");
            return -1;
        }
        if (needed <= out.capacity()) return 0;
        try {
            out.reserve(std::min(std::max(needed, out.capacity() * 2), lzexe_max_image));
        } catch (const std::bad_alloc&) {
            std::snprintf(error_text, error_capacity, "out of memory");
            return -1;
        }
        return 0;
    }
};

int fail(byte_buffer& image, char* error_text, std::size_t error_capacity, const char* text) {
    byte_buffer().swap(image);
    if (text) std::snprintf(error_text, error_capacity, "%s", text);
    return -1;
}

}  // namespace

int lzexe_unpack(const std::uint8_t* bytes, std::size_t length, byte_buffer& image, char* error_text,
                 std::size_t error_capacity) {
    byte_buffer().swap(image);
    if (!is_lzexe(bytes, length)) return fail(image, error_text, error_capacity, "not an LZEXE-packed executable");

    std::size_t start = word_at(bytes, header_paragraphs_at) * 16;
    std::size_t loader = start + word_at(bytes, loader_cs_at) * 16;
    if (length < loader + loader_header_length)
        return fail(image, error_text, error_capacity, "LZEXE loader is outside the file");

    try {
        image.reserve(lzexe_initial_room);
    } catch (const std::bad_alloc&) {
        return fail(image, error_text, error_capacity, "out of memory");
    }
    constexpr const char* ran_into_loader = "compressed data ran into the loader";
    stream_reader in{bytes, start, loader};
    image_writer out{image};
    in.load_control();

    for (;;) {
        if (in.ran_out) return fail(image, error_text, error_capacity, ran_into_loader);
        if (in.next_bit()) {
            int literal = in.next_byte();
            if (in.ran_out) return fail(image, error_text, error_capacity, ran_into_loader);
            if (out.reserve(1, error_text, error_capacity) < 0) return fail(image, error_text, error_capacity, nullptr);
            image.push_back(static_cast<std::uint8_t>(literal));
            continue;
        }
        std::size_t count;
        std::ptrdiff_t offset;
        if (in.next_bit() == 0) {
            int a = in.next_bit();
            int b = in.next_bit();
            count = 2 + 2 * a + b;
            offset = in.next_byte() - 256;
        } else {
            int lo = in.next_byte();
            int hi = in.next_byte();
            offset = ((hi & 0xF8) * 32 + lo) - 8192;
            if (hi & 7) {
                count = (hi & 7) + 2;
            } else {
                int c = in.next_byte();
                if (in.ran_out) return fail(image, error_text, error_capacity, ran_into_loader);
                if (c == 0) break;
                if (c == 1) continue;  // segment marker: the DOS loader moves its segments on; nothing is written
                count = static_cast<std::size_t>(c) + 1;
            }
        }
        if (in.ran_out) return fail(image, error_text, error_capacity, ran_into_loader);
        if (static_cast<std::ptrdiff_t>(image.size()) + offset < 0)
            return fail(image, error_text, error_capacity, "back-reference before start of image");
        if (out.reserve(count, error_text, error_capacity) < 0) return fail(image, error_text, error_capacity, nullptr);
        // Front to back, one byte at a time: an offset shorter than the length repeats a pattern.
        const std::size_t from = image.size() + offset;
        for (std::size_t i = 0; i < count; ++i) image.push_back(image[from + i]);
    }
    image.shrink_to_fit();
    return 0;
}

// kit_pcx.cpp -- writing 2 bpp run-length PCX files
#include "volume_kit/kit_pcx.h"

namespace {

// Both top bits set mark a run byte, which leaves the low six bits for the count.
constexpr std::uint8_t run_mark = 0xC0;

// Stores the low byte first, so 320 becomes 40 01; `at + 1` must lie inside `bytes`.
void put_word(byte_buffer& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

byte_buffer kit_pcx_header_bytes(const kit_pcx_header& header) {
    byte_buffer bytes(kit_pcx_header_length, 0);
    bytes[0] = header.manufacturer;
    bytes[1] = header.version;
    bytes[2] = header.encoding;
    bytes[3] = header.bits_per_pixel;
    put_word(bytes, 4, header.x_min);
    put_word(bytes, 6, header.y_min);
    put_word(bytes, 8, header.x_max);
    put_word(bytes, 10, header.y_max);
    put_word(bytes, 12, 320);  // horizontal and vertical resolution, as the screen's
    put_word(bytes, 14, 200);
    bytes[65] = header.planes;
    put_word(bytes, 66, header.bytes_per_line);
    put_word(bytes, 68, 1);    // palette info: colour
    return bytes;
}

// A length of 0 gives an empty stream and `bytes` is never read.
byte_buffer kit_pcx_runs(const std::uint8_t* bytes, std::size_t length) {
    byte_buffer out;
    for (std::size_t at = 0; at < length;) {
        std::uint8_t value = bytes[at];
        std::size_t count = 1;
        while (at + count < length && count < kit_run_max && bytes[at + count] == value) ++count;
        // A lone C5 written plainly would read back as a run of 5, so it goes out as C1 C5.
        if (count > 1 || value >= run_mark) out.push_back(static_cast<std::uint8_t>(run_mark | count));
        out.push_back(value);
        // `count` is at least 1, so the loop always advances; 100 equal bytes v become FF v (63),
        // then E5 v (37).
        at += count;
    }
    return out;
}

byte_buffer kit_pcx_file(const byte_buffer& bitmap, const kit_pcx_header& header) {
    byte_buffer file = kit_pcx_header_bytes(header);
    // The header's dimensions are not derived from the bitmap, so the caller must keep the two in
    // agreement.
    byte_buffer runs = kit_pcx_runs(bitmap.data(), bitmap.size());
    file.insert(file.end(), runs.begin(), runs.end());
    return file;
}

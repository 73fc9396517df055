// pcx.cpp -- reading the title and menu pictures: the header checks and the run-length decoding
#include "volume/pcx.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "files/regular_file.h"

namespace {

// Header fields (offsets in bytes, words little-endian) and the values the game's pictures hold.
constexpr std::size_t manufacturer_at = 0;      // 10: a PCX file
constexpr std::size_t encoding_at = 2;          // 1: run-length encoded
constexpr std::size_t bits_per_pixel_at = 3;    // 2: four colours
constexpr std::size_t x_min_at = 4;
constexpr std::size_t y_min_at = 6;
constexpr std::size_t x_max_at = 8;
constexpr std::size_t y_max_at = 10;
constexpr std::size_t planes_at = 65;           // 1: the two bits of a pixel lie side by side
constexpr std::size_t bytes_per_line_at = 66;   // 80

constexpr std::uint8_t run_mark = 0xC0;         // a byte at or above it starts a run
constexpr std::uint8_t run_count_bits = 0x3F;

// The file as read; main thread only, like every picture load.
std::uint8_t file_bytes[pcx_read_limit];

int word_at(const std::uint8_t* bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8;
}

// Runs the data after the header into the cleared bitmap, as one stream of 16000 bytes (runs may cross
// line ends). A run that would pass the end is cut there.
void decode_runs(const std::uint8_t* data, std::size_t length, linear_bitmap& bitmap) {
    std::size_t out = 0;
    std::size_t in = 0;
    while (out < linear_bitmap_bytes && in < length) {
        std::uint8_t code = data[in++];
        if (code < run_mark) {
            bitmap.bytes[out++] = code;
            continue;
        }
        std::size_t count = code & run_count_bits;
        // A run byte that ends the data has no value byte: it writes its count of zeros.
        std::uint8_t value = in < length ? data[in++] : 0;
        if (count > linear_bitmap_bytes - out) count = linear_bitmap_bytes - out;
        std::memset(bitmap.bytes + out, value, count);
        out += count;
    }
}

}  // namespace

int read_pcx(const char* path, linear_bitmap& bitmap, char* error_text, std::size_t error_capacity) {
    std::memset(bitmap.bytes, 0, sizeof bitmap.bytes);
    // Only the first 64 KiB are read, so the file may be of any length; a folder, a FIFO or a device is
    // refused at once, as good as a file that does not open.
    std::FILE* file = open_regular_file(path, any_length);
    if (!file) {
        std::snprintf(error_text, error_capacity, "can't open %s", path);
        return -1;
    }
    std::size_t length = std::fread(file_bytes, 1, sizeof file_bytes, file);
    bool read_failed = std::ferror(file) != 0;
    std::fclose(file);
    if (read_failed) {
        std::snprintf(error_text, error_capacity, "can't open %s", path);
        return -1;
    }

    const std::uint8_t* header = file_bytes;
    if (length < pcx_header_bytes || header[manufacturer_at] != 10 || header[encoding_at] != 1 ||
        header[bits_per_pixel_at] != 2 || header[planes_at] != 1) {
        std::snprintf(error_text, error_capacity, "%s is not a 2 bpp RLE PCX file", path);
        return -1;
    }
    // Only the extents' differences matter: a picture placed at x 10-329 is still 320 wide.
    int width = word_at(header, x_max_at) - word_at(header, x_min_at) + 1;
    int height = word_at(header, y_max_at) - word_at(header, y_min_at) + 1;
    if (width != 320 || height != 200 || word_at(header, bytes_per_line_at) != linear_line_bytes) {
        std::snprintf(error_text, error_capacity, "%s is %dx%d, expected 320x200", path, width, height);
        return -1;
    }

    decode_runs(file_bytes + pcx_header_bytes, length - pcx_header_bytes, bitmap);
    return 0;
}

// png_writer.cpp -- PNG files: raw scanlines, a zlib stream of stored blocks, chunks with their CRC-32
#include "host/png_writer.h"

#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::size_t stored_block_max = 65535;    // the most a stored deflate block holds
constexpr std::size_t stored_block_header = 5;     // BFINAL/BTYPE, LEN, NLEN
constexpr std::size_t zlib_header = 2;
constexpr std::size_t adler_bytes = 4;
constexpr std::size_t chunk_length_max = 0x7FFFFFFF;  // a chunk's length field may not go beyond this
constexpr std::uint32_t adler_modulus = 65521;

const std::uint8_t png_signature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// The CRC-32 of the PNG chunks, one entry per byte value; built when the first file is written.
std::uint32_t crc_table[256];
bool crc_table_built = false;

void build_crc_table() {
    if (crc_table_built) return;
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        crc_table[n] = c;
    }
    crc_table_built = true;
}

// Continues a CRC over more bytes; start with 0xFFFFFFFF and complement at the end.
std::uint32_t crc_update(std::uint32_t crc, const std::uint8_t* bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) crc = crc_table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void put_big_endian(std::uint8_t* out, std::uint32_t value) {
    out[0] = static_cast<std::uint8_t>(value >> 24);
    out[1] = static_cast<std::uint8_t>(value >> 16);
    out[2] = static_cast<std::uint8_t>(value >> 8);
    out[3] = static_cast<std::uint8_t>(value);
}

// Writes everything or marks the file as failed; after the first short write nothing more is written.
struct png_file {
    std::FILE* stream;
    bool ok;
};

void put_bytes(png_file& file, const std::uint8_t* bytes, std::size_t length) {
    if (file.ok && length > 0 && std::fwrite(bytes, 1, length, file.stream) != length) file.ok = false;
}

// Length, type, data, and the CRC over type and data.
void put_chunk(png_file& file, const char* type, const std::uint8_t* data, std::size_t length) {
    std::uint8_t head[8];
    put_big_endian(head, static_cast<std::uint32_t>(length));
    for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<std::uint8_t>(type[i]);
    std::uint32_t crc = crc_update(0xFFFFFFFFu, head + 4, 4);
    crc = crc_update(crc, data, length) ^ 0xFFFFFFFFu;
    std::uint8_t tail[4];
    put_big_endian(tail, crc);
    put_bytes(file, head, sizeof head);
    put_bytes(file, data, length);
    put_bytes(file, tail, sizeof tail);
}

// Fills the R, G, B bytes of row y (3 x width bytes) of the picture being written.
using row_filler = void (*)(const void* source, int y, int width, std::uint8_t* rgb);

void put_rgb(std::uint8_t* rgb, std::uint32_t pixel) {
    rgb[0] = static_cast<std::uint8_t>(pixel >> 16);
    rgb[1] = static_cast<std::uint8_t>(pixel >> 8);
    rgb[2] = static_cast<std::uint8_t>(pixel);
}

void fill_from_pixels(const void* source, int y, int width, std::uint8_t* rgb) {
    const std::uint32_t* row = static_cast<const std::uint32_t*>(source) + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) put_rgb(rgb + 3 * x, row[x]);
}

struct scaled_screen {
    const std::uint8_t* image;
    std::uint32_t colours[4];
    int scale;
};

void fill_from_screen(const void* source, int y, int width, std::uint8_t* rgb) {
    const scaled_screen& screen = *static_cast<const scaled_screen*>(source);
    const std::uint8_t* row = screen.image + cga_row_offset(y / screen.scale);
    for (int x = 0; x < width; ++x) {
        int sx = x / screen.scale;
        put_rgb(rgb + 3 * x, screen.colours[(row[sx >> 2] >> ((3 - (sx & 3)) * 2)) & 3]);
    }
}

// The zlib stream of the raw data: header 78 01 (deflate, 32 KiB window, fastest), stored blocks of at most
// 65535 bytes, and the Adler-32 of the raw data. `out` holds zlib_stream_length(length) bytes.
std::size_t zlib_stream_length(std::size_t length) {
    std::size_t blocks = (length + stored_block_max - 1) / stored_block_max;
    return zlib_header + stored_block_header * blocks + length + adler_bytes;
}

void build_zlib_stream(const std::uint8_t* raw, std::size_t length, std::uint8_t* out) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    *out++ = 0x78;
    *out++ = 0x01;
    for (std::size_t at = 0; at < length;) {
        std::size_t piece = length - at < stored_block_max ? length - at : stored_block_max;
        bool last = at + piece == length;
        std::uint16_t nlen = static_cast<std::uint16_t>(piece ^ 0xFFFF);
        *out++ = last ? 1 : 0;  // BFINAL, BTYPE 00 (stored)
        *out++ = static_cast<std::uint8_t>(piece);
        *out++ = static_cast<std::uint8_t>(piece >> 8);
        *out++ = static_cast<std::uint8_t>(nlen);
        *out++ = static_cast<std::uint8_t>(nlen >> 8);
        for (std::size_t i = 0; i < piece; ++i) {
            std::uint8_t byte = raw[at + i];
            *out++ = byte;
            a = (a + byte) % adler_modulus;
            b = (b + a) % adler_modulus;
        }
        at += piece;
    }
    put_big_endian(out, b << 16 | a);
}

int encode_png(const char* path, int width, int height, row_filler fill, const void* source) {
    if (width < 1 || height < 1) return -1;
    std::size_t row_length = 3 * static_cast<std::size_t>(width) + 1;
    if (row_length > chunk_length_max / static_cast<std::size_t>(height)) return -1;
    std::size_t raw_length = row_length * static_cast<std::size_t>(height);
    std::size_t stream_length = zlib_stream_length(raw_length);
    if (stream_length > chunk_length_max) return -1;

    auto* raw = static_cast<std::uint8_t*>(std::malloc(raw_length));
    auto* stream = static_cast<std::uint8_t*>(std::malloc(stream_length));
    if (!raw || !stream) {
        std::free(raw);
        std::free(stream);
        return -1;
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = raw + static_cast<std::size_t>(y) * row_length;
        row[0] = 0;  // filter None
        fill(source, y, width, row + 1);
    }
    build_zlib_stream(raw, raw_length, stream);
    build_crc_table();

    png_file file{std::fopen(path, "wb"), true};
    if (file.stream) {
        std::uint8_t header[13] = {};
        put_big_endian(header, static_cast<std::uint32_t>(width));
        put_big_endian(header + 4, static_cast<std::uint32_t>(height));
        header[8] = 8;   // bits per sample
        header[9] = 2;   // RGB truecolour; compression, filter and interlace stay 0
        put_bytes(file, png_signature, sizeof png_signature);
        put_chunk(file, "IHDR", header, sizeof header);
        put_chunk(file, "IDAT", stream, stream_length);
        put_chunk(file, "IEND", nullptr, 0);
        if (std::fclose(file.stream) != 0) file.ok = false;
    } else {
        file.ok = false;
    }
    std::free(raw);
    std::free(stream);
    return file.ok ? 0 : -1;
}

}  // namespace

int write_png(const char* path, const std::uint32_t* pixels, int width, int height) {
    return encode_png(path, width, height, fill_from_pixels, pixels);
}

int write_scaled_png(const char* path, const cga_palette& palette, int scale, const std::uint8_t* image) {
    scaled_screen screen;
    screen.image = image;
    screen.scale = scale < 1 ? 1 : scale;
    for (int c = 0; c < 4; ++c) screen.colours[c] = palette_pixel(palette, c);
    // Keeps the width an int; encode_png then refuses whatever no chunk could hold.
    if (screen.scale > INT_MAX / screen_width) return -1;
    return encode_png(path, screen_width * screen.scale, screen_height * screen.scale, fill_from_screen, &screen);
}

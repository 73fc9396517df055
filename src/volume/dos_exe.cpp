// dos_exe.cpp -- whole-file reads and the MZ header of a volume's executable
#include "volume/dos_exe.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "files/regular_file.h"

namespace {

constexpr std::size_t mz_min_length = 32;       // the header fields the engine reads all lie in the first 32 bytes
constexpr std::size_t mz_header_paragraphs = 8; // word: header size in 16-byte paragraphs
constexpr std::size_t mz_packer_mark = 28;      // four bytes naming the packer, "LZ91" or "LZ09"

}  // namespace

byte_buffer read_entire_file(const char* path, std::uint64_t max_length) {
    byte_buffer bytes;
    std::FILE* file = open_regular_file(path, max_length);
    if (!file) return bytes;
    // Stays -1 when the seek to the end fails, so the check below skips the read and the buffer
    // returned is empty.
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    // The sign is tested before the cast, since a negative length would turn into a huge unsigned
    // one.
    if (length > 0 && static_cast<std::uint64_t>(length) <= max_length && std::fseek(file, 0, SEEK_SET) == 0) {
        try {
            bytes.resize(static_cast<std::size_t>(length));
            // A short read drops what did arrive, so the caller gets the whole file or nothing.
            if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) bytes.clear();
        } catch (const std::bad_alloc&) {
            bytes.clear();
        }
    }
    std::fclose(file);
    bytes.shrink_to_fit();
    return bytes;
}

bool is_lzexe(const std::uint8_t* bytes, std::size_t length) {
    // The length test comes first: it keeps the mark's bytes 28 to 31 inside the buffer.
    if (length < mz_min_length || bytes[0] != 'M' || bytes[1] != 'Z') return false;
    const std::uint8_t* mark = bytes + mz_packer_mark;
    return std::memcmp(mark, "LZ91", 4) == 0 || std::memcmp(mark, "LZ09", 4) == 0;
}

int mz_load_module(const std::uint8_t* bytes, std::size_t length, const char* path, byte_buffer& image,
                   char* error_text, std::size_t error_capacity) {
    // `bytes` must not point into `image`, which is emptied before the copy.
    image.clear();
    // Header bytes 8 and 9 holding 0x20, 0x00 give 32 paragraphs, or 512 bytes. A file under 32
    // bytes counts as all header, so the next test refuses it.
    std::size_t header_length = length < mz_min_length
        ? length
        : (bytes[mz_header_paragraphs] | bytes[mz_header_paragraphs + 1] << 8) * 16u;
    // Equality fails too, so a successful load has at least one byte.
    if (header_length >= length) {
        std::snprintf(error_text, error_capacity, "%s has a bad MZ header", path);
        return -1;
    }
    try {
        image.assign(bytes + header_length, bytes + length);
    } catch (const std::bad_alloc&) {
        std::snprintf(error_text, error_capacity, "out of memory");
        return -1;
    }
    return 0;
}

// mz_writer.cpp -- MZ headers and plain executables
#include "volume_kit/mz_writer.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t page_length = 512;          // DOS counts an executable's length in 512-byte pages
constexpr std::uint16_t relocation_table_at = 0x1C;  // no entries; the usual place of the (empty) table

}  // namespace

std::uint16_t mz_word(const byte_buffer& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

void mz_set_word(byte_buffer& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

byte_buffer mz_header(const mz_fields& fields, std::size_t file_length) {
    std::size_t length = std::max<std::size_t>(mz_fields_length, fields.header_paragraphs * std::size_t{16});
    byte_buffer header(length, 0);
    header[0] = 'M';
    header[1] = 'Z';
    mz_set_word(header, 2, static_cast<std::uint16_t>(file_length % page_length));
    std::size_t pages = (file_length + page_length - 1) / page_length;
    mz_set_word(header, 4, static_cast<std::uint16_t>(std::min<std::size_t>(pages, 0xFFFF)));
    mz_set_word(header, 6, 0);  // relocation entries
    mz_set_word(header, 8, fields.header_paragraphs);
    mz_set_word(header, 10, fields.min_extra_paragraphs);
    mz_set_word(header, 12, 0xFFFF);  // as much memory as there is, as DOS linkers write it
    mz_set_word(header, 14, fields.ss);
    mz_set_word(header, 16, fields.sp);
    mz_set_word(header, 18, 0);  // checksum, unused by DOS
    mz_set_word(header, 20, fields.ip);
    mz_set_word(header, 22, fields.cs);
    mz_set_word(header, 24, relocation_table_at);
    mz_set_word(header, 26, 0);  // overlay number: the main program
    std::memcpy(header.data() + 28, fields.mark, std::min<std::size_t>(std::strlen(fields.mark), 4));
    return header;
}

byte_buffer mz_plain_executable(const byte_buffer& load_module, const mz_fields& fields) {
    byte_buffer file = mz_header(fields, 0);
    std::size_t header_length = file.size();
    file.insert(file.end(), load_module.begin(), load_module.end());
    byte_buffer header = mz_header(fields, file.size());
    std::copy(header.begin(), header.begin() + static_cast<std::ptrdiff_t>(header_length), file.begin());
    return file;
}

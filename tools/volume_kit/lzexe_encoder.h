// lzexe_encoder.h -- packing a load module the way LZEXE 0.91 does: an LZ77 stream, then the MZ file around it
#pragma once

#include <cstddef>
#include <cstdint>

#include "volume/dos_exe.h"
#include "volume_kit/lzexe_stream.h"
#include "volume_kit/mz_writer.h"

// The loader's seven words: IP, CS, SP, SS, packed paragraphs, extra paragraphs, loader size.
constexpr std::size_t lzexe_loader_words_length = 14;

struct lzexe_options {
    char mark[5] = "LZ91";                  // "LZ09" marks LZEXE 0.90, which the engine reads the same way
    std::size_t segment_interval = 0x2000;  // a segment marker each time the output passes another multiple; 0: none
    int chain_limit = 128;                  // candidates tried per position; more packs tighter and slower
};

// The packed stream of `length` bytes of `data`, ending with the end marker. `counts` (optional) receives
// the number of codes of each kind.
byte_buffer lzexe_compress(const std::uint8_t* data, std::size_t length, const lzexe_options& options,
                           lzexe_counts* counts = nullptr);

// The LZEXE executable around a finished stream: the MZ header (mark at 28, CS pointing at the loader), the
// stream padded to whole paragraphs, and the loader segment. `program` holds the entry and stack of the
// unpacked program, which the loader's first words keep, and the file's header size; `unpacked_length` sizes
// the memory the file asks for.
byte_buffer lzexe_executable(const byte_buffer& stream, std::size_t unpacked_length, const mz_fields& program,
                             const char* mark);

// Both steps: the packed executable of a load module.
byte_buffer lzexe_pack(const byte_buffer& load_module, const mz_fields& program, const lzexe_options& options,
                       lzexe_counts* counts = nullptr);

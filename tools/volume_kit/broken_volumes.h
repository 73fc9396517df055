// broken_volumes.h -- kit volumes damaged on purpose, one for each way the engine refuses a volume
#pragma once

#include <string>

#include "volume/dos_exe.h"

enum class broken_kind {
    tiny_file,              // 31 bytes that begin "MZ"
    no_mz_signature,        // a whole executable beginning "ZM" instead of "MZ"
    bad_header_size,        // plain: the header size word covers the whole file
    loader_outside_file,    // packed, cut short inside the loader's seven words
    empty_stream,           // packed, the loader right after the header: no control word at all
    stream_into_loader,     // packed stream without its end marker
    back_reference,         // a literal, then a copy from two bytes back
    oversized_image,        // 4 MiB + 1 byte of output from a small stream of long overlapping copies
    no_level_sequence,
    level_sequence_at_zero,
    ds_sequence_too_far,    // the data-segment sequence's last byte 1537 bytes before the level sequence
    no_ds_sequence,
    ds_paragraph_zero,      // the data-segment sequence loads segment 0
    ds_outside_image,       // the data-segment sequence loads the paragraph just past the image
    image_too_short,        // the image ends one byte before level_base + 4837
    missing_igs,            // a good executable without its QUILn.IGS
};

struct broken_case {
    broken_kind kind;
    const char* name;
    const char* error_format;  // the engine's message; %s (if any) is the path of the file named below
    const char* error_file;    // "EXE" or "IGS": the extension of the file %s names; "" when none
};

extern const broken_case broken_cases[];
extern const int broken_case_count;

// The bytes of QUILn.EXE for that damage. Kinds about the image (level and data-segment sequences, the
// image's length, a missing IGS) are packed with LZEXE, or plain when `packed` is false; the other kinds
// decide for themselves.
byte_buffer broken_executable(broken_kind kind, int number = 1, bool packed = true);

// Writes QUILn.EXE of that damage into `folder` (created), with the default QUILn.IGS unless the damage is
// missing_igs. Returns 0, or -1 with the reason in `error`; `exe_path` (optional) receives the EXE's path.
int write_broken_volume(broken_kind kind, const std::string& folder, int number, std::string& error,
                        std::string* exe_path = nullptr, bool packed = true);

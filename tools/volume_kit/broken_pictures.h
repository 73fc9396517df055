// broken_pictures.h -- title and menu picture files damaged on purpose, one for each way the engine refuses one
#pragma once

#include "volume/dos_exe.h"

enum class broken_picture_kind {
    empty_file,
    short_header,        // the first 127 bytes of a good file
    not_pcx,             // manufacturer 11
    not_run_length,      // encoding 0
    one_bit,             // 1 bit per pixel
    two_planes,
    narrow,              // x 0-159
    short_picture,       // y 0-99
    half_lines,          // 320x200 but 40 bytes per line: the message names the size it expected
    reversed_extents,    // x min 319, x max 0
};

struct broken_picture_case {
    broken_picture_kind kind;
    const char* name;
    const char* error_format;  // the engine's message; %s is the file's path
};

extern const broken_picture_case broken_picture_cases[];
extern const int broken_picture_case_count;

// The bytes of the damaged file; the picture data after the header is the kit's title picture.
byte_buffer broken_picture_file(broken_picture_kind kind);

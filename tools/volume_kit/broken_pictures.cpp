// broken_pictures.cpp -- damaged title and menu picture files and the engine's message for each
#include "volume_kit/broken_pictures.h"

#include "volume_kit/kit_pcx.h"
#include "volume_kit/kit_pictures.h"

// Pairs each kind of damaged picture with a readable name and the message expected for it, and
// builds the damaged bytes on demand. The table and the switch in broken_picture_file share the
// enumeration as their key, so a new kind needs an entry in both. The sizes in the messages follow
// from the header fields set in the switch: x_max 159 gives 159 - 0 + 1 = 160.
const broken_picture_case broken_picture_cases[] = {
    {broken_picture_kind::empty_file, "empty file", "%s is not a 2 bpp RLE PCX file"},
    {broken_picture_kind::short_header, "127 bytes", "%s is not a 2 bpp RLE PCX file"},
    {broken_picture_kind::not_pcx, "manufacturer 11", "%s is not a 2 bpp RLE PCX file"},
    {broken_picture_kind::not_run_length, "encoding 0", "%s is not a 2 bpp RLE PCX file"},
    {broken_picture_kind::one_bit, "1 bpp", "%s is not a 2 bpp RLE PCX file"},
    {broken_picture_kind::two_planes, "2 planes", "%s is not a 2 bpp RLE PCX file"},
    {broken_picture_kind::narrow, "160 wide", "%s is 160x200, expected 320x200"},
    {broken_picture_kind::short_picture, "100 high", "%s is 320x100, expected 320x200"},
    {broken_picture_kind::half_lines, "40 bytes a line", "%s is 320x200, expected 320x200"},
    {broken_picture_kind::reversed_extents, "x 319 to 0", "%s is -318x200, expected 320x200"},
};
const int broken_picture_case_count = sizeof broken_picture_cases / sizeof broken_picture_cases[0];

// Starts from a header with its default values and changes just the fields that belong to the
// kind. The two cases about file length return early, before any picture data is added.
byte_buffer broken_picture_file(broken_picture_kind kind) {
    kit_pcx_header header;
    switch (kind) {
        case broken_picture_kind::empty_file: return {};
        case broken_picture_kind::short_header: {
            byte_buffer file = kit_pcx_header_bytes();
            file.pop_back();
            return file;
        }
        case broken_picture_kind::not_pcx: header.manufacturer = 11; break;
        case broken_picture_kind::not_run_length: header.encoding = 0; break;
        case broken_picture_kind::one_bit: header.bits_per_pixel = 1; break;
        case broken_picture_kind::two_planes: header.planes = 2; break;
        case broken_picture_kind::narrow: header.x_max = 159; break;
        case broken_picture_kind::short_picture: header.y_max = 99; break;
        case broken_picture_kind::half_lines: header.bytes_per_line = 40; break;
        // The width is x_max - x_min + 1, so 0 - 319 + 1 gives the -318 of the message.
        case broken_picture_kind::reversed_extents:
            header.x_min = 319;
            header.x_max = 0;
            break;
    }
    return kit_pcx_file(kit_title_picture(1), header);
}

// content_pictures.cpp -- reading character-art pictures into the shapes of a volume's IGS file
#include "volume_kit/content_pictures.h"

#include <cstdio>
#include <cstring>

#include "volume_kit/content_file.h"

namespace {

// Turns blocks of character art into shape bytes and overwrites the matching shapes of a picture
// set the caller already has. Each block is built pixel by pixel in a local shape, which is copied
// to its place once its rows have been gone through. A mistake is noted and reading goes on, so
// one run can report several, and the result is settled when the file is finished.
constexpr int picture_rows = 16;
constexpr int picture_columns = 16;

// The colour a character stands for: 0-3 opaque, -1 transparent, -2 not a pixel.
int pixel_colour(char c) {
    if (c == '.') return -1;
    if (c >= '0' && c <= '3') return c - '0';
    return -2;
}

}  // namespace

int read_content_pictures(const std::string& path, byte_buffer& igs, bool (&defined)[kit_shape_count],
                          std::string& error) {
    // Cleared ahead of the first check that can return, so no flag from an earlier call survives a
    // failure.
    for (bool& d : defined) d = false;
    if (igs.size() < kit_shape_count * kit_shape_length) {
        error = path + ": the picture set is shorter than " + std::to_string(kit_shape_count) + " shapes";
        return -1;
    }
    content_file file;
    if (file.open(path, error) < 0) return -1;
    const std::string& line = file.line;
    while (file.next_meaningful()) {
        int number = -1;
        int name_at = 0;
        // sscanf does not count %n, so a good heading gives 1. name_at is where the name starts:
        // 10 for "picture 7 door". A line that ends after the number has no name there and is
        // refused.
        if (std::sscanf(line.c_str(), "picture %d %n", &number, &name_at) != 1 || name_at == 0 ||
            line.size() <= static_cast<std::size_t>(name_at)) {
            file.note("expected \"picture N name\"");
            file.skip_to("picture");
            continue;
        }
        // A picture with a bad heading still has its rows read, so they are checked and not taken for headings.
        bool wanted = false;
        if (number < 0 || number >= kit_shape_count) {
            file.note("picture " + std::to_string(number) + " is not 0-" + std::to_string(kit_shape_count - 1));
        } else if (defined[number]) {
            file.note("picture " + std::to_string(number) + " appears twice");
        } else {
            wanted = true;
        }

        std::uint8_t shape[kit_shape_length] = {};
        for (int row = 0; row < picture_rows; ++row) {
            if (!file.next()) {
                file.note("picture " + std::to_string(number) + " has fewer than 16 rows");
                wanted = false;
                break;
            }
            if (line.size() != picture_columns) {
                file.note("a picture row has 16 pixels");
                continue;
            }
            for (int column = 0; column < picture_columns; ++column) {
                int colour = pixel_colour(line[static_cast<std::size_t>(column)]);
                if (colour == -2) {
                    file.note(quoted_character(line[static_cast<std::size_t>(column)]) + " is not a pixel (. 0 1 2 3)");
                    break;
                }
                kit_shape_pixel(shape, row, column, colour);
            }
        }
        if (!wanted) continue;
        // Copied as soon as the block ends, not after the whole file is checked: when the function
        // returns -1, igs may already hold some new pictures, with their flags set.
        std::memcpy(igs.data() + static_cast<std::size_t>(number) * kit_shape_length, shape, kit_shape_length);
        defined[number] = true;
    }
    return file.finish(error);
}

// content_pictures.cpp -- reading character-art pictures into the shapes of a volume's IGS file
#include "volume_kit/content_pictures.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

constexpr int picture_rows = 16;
constexpr int picture_columns = 16;

bool skipped(const std::string& line) {
    return line.empty() || line[0] == ';';
}

// The colour a character stands for: 0-3 opaque, -1 transparent, -2 not a pixel.
int pixel_colour(char c) {
    if (c == '.') return -1;
    if (c >= '0' && c <= '3') return c - '0';
    return -2;
}

}  // namespace

int read_content_pictures(const std::string& path, byte_buffer& igs, bool (&defined)[kit_shape_count],
                          std::string& error) {
    for (bool& d : defined) d = false;
    if (igs.size() < kit_shape_count * kit_shape_length) {
        error = path + ": the picture set is shorter than " + std::to_string(kit_shape_count) + " shapes";
        return -1;
    }
    std::ifstream file(path);
    if (!file) {
        error = "can't read " + path;
        return -1;
    }
    std::string line;
    int line_number = 0;
    auto fail = [&](const std::string& reason) {
        error = path + ":" + std::to_string(line_number) + ": " + reason;
        return -1;
    };
    auto next_line = [&]() {
        if (!std::getline(file, line)) return false;
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    };
    while (next_line()) {
        if (skipped(line)) continue;
        int number = -1;
        int name_at = 0;
        if (std::sscanf(line.c_str(), "picture %d %n", &number, &name_at) != 1 || name_at == 0 ||
            line.size() <= static_cast<std::size_t>(name_at))
            return fail("expected \"picture N name\"");
        if (number < 0 || number >= kit_shape_count)
            return fail("picture " + std::to_string(number) + " is not 0-" + std::to_string(kit_shape_count - 1));
        if (defined[number]) return fail("picture " + std::to_string(number) + " appears twice");

        std::uint8_t shape[kit_shape_length] = {};
        for (int row = 0; row < picture_rows; ++row) {
            if (!next_line())
                return fail("picture " + std::to_string(number) + " has fewer than 16 rows");
            if (line.size() != picture_columns) return fail("a picture row has 16 pixels");
            for (int column = 0; column < picture_columns; ++column) {
                int colour = pixel_colour(line[static_cast<std::size_t>(column)]);
                if (colour == -2) {
                    return fail(std::string("'") + line[static_cast<std::size_t>(column)] +
                                "' is not a pixel (. 0 1 2 3)");
                }
                kit_shape_pixel(shape, row, column, colour);
            }
        }
        std::memcpy(igs.data() + static_cast<std::size_t>(number) * kit_shape_length, shape, kit_shape_length);
        defined[number] = true;
    }
    return 0;
}

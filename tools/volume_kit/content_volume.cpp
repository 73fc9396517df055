// content_volume.cpp -- a demo volume made from the text sources under content/
#include "volume_kit/content_volume.h"

#include "volume_kit/content_levels.h"

int make_content_volume(const std::string& content, int number, kit_volume& volume, std::string& error) {
    volume = make_kit_volume(number);
    std::string folder = content + "/volume" + std::to_string(number);
    return read_content_levels(folder + "/levels.txt", volume, error);
}

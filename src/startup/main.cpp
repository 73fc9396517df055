// main.cpp -- the program's entry
#include <SDL.h>

#include <vector>

#include "startup/startup.h"
#include "volume_kit/content_volume.h"

namespace {

// --from-content: the volume kit writes the volumes of the text sources for this run.
int make_volumes_from_content(const std::string& content, const std::string& folder, std::string& error) {
    std::vector<int> made;
    return write_content_volumes(content, folder, made, error);
}

}  // namespace

int main(int argc, char** argv) {
    return run_program(argc, argv, make_volumes_from_content);
}

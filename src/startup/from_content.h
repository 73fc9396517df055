// from_content.h -- --from-content: the volumes of a folder of text sources, made for this run only
#pragma once

#include <string>

#include "startup/launch_options.h"

// Makes the volumes a folder of text sources describes and writes them into a folder: the volume kit's maker,
// handed in by the program's entry so that the engine itself needs nothing of the kit. Returns 0, or -1 with
// every mistake of the sources (one a line, "FILE:LINE: reason") or why nothing was written in `error`.
using content_volume_maker = int (*)(const std::string& content, const std::string& folder, std::string& error);

// A folder of the run's own under the system's temporary folder, removed with what it holds when the run ends.
class run_folder {
public:
    run_folder() = default;
    run_folder(const run_folder&) = delete;
    run_folder& operator=(const run_folder&) = delete;
    ~run_folder();

    // Makes the folder; false when it cannot be made.
    bool make();
    const std::string& path() const { return made; }

private:
    std::string made;
};

// With --from-content, makes the volumes of options.content_path into `folder` and points the options at them:
// the volume named on the command line (by its file name) or, without a window, the first one made; a window
// offers every one made. Returns 0, or the exit code after printing every mistake.
int make_content_volumes(launch_options& options, content_volume_maker maker, run_folder& folder);

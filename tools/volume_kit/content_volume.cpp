// content_volume.cpp -- a demo volume made from the text sources under content/
#include "volume_kit/content_volume.h"

#include <filesystem>

#include "volume_kit/content_file.h"
#include "volume_kit/content_font.h"
#include "volume_kit/content_levels.h"
#include "volume_kit/content_pictures.h"
#include "volume_kit/content_screen.h"
#include "volume_kit/content_text_screens.h"
#include "volume_kit/content_texts.h"

namespace {

// Makes demo volumes by laying text sources over a volume of kit defaults, and copies bundled
// replays. make_content_volume starts from make_kit_volume and lets each reader replace its own
// part; pictures and font are read before the title and menu, which are drawn from them. Mistakes
// are gathered in one string, and that string being empty is what counts as success.
// write_content_volumes makes its volumes in memory before writing them, while
// copy_bundled_replays works on the folders alone.
bool present(const std::string& path) {
    std::error_code ignored;
    // The error_code overload keeps a failed lookup from throwing; such a path simply counts as
    // not present.
    return std::filesystem::is_regular_file(path, ignored);
}

// The volume's own file when it has one, else the shared file, else "" (the kit's default stays).
std::string own_or_shared(const std::string& content, const std::string& folder, const std::string& name) {
    if (present(folder + "/" + name)) return folder + "/" + name;
    if (present(content + "/" + name)) return content + "/" + name;
    return "";
}

// The shared pictures must draw every picture the game shows; a volume's own file redraws a few of them.
int read_pictures(const std::string& content, const std::string& folder, byte_buffer& igs, std::string& error) {
    bool defined[kit_shape_count];
    std::string problems;
    std::string shared = content + "/pictures.txt";
    // Without a shared file nothing is checked for completeness, and igs keeps what the caller put
    // there.
    if (present(shared)) {
        if (read_content_pictures(shared, igs, defined, error) < 0) append_content_problems(problems, error);
        // Checked before the volume's own file is read, so a picture left out here is reported
        // even if that file draws it.
        for (int n = 0; n < kit_shape_count; ++n)
            if (!defined[n]) append_content_problems(problems, shared + ": picture " + std::to_string(n) + " is missing");
    }
    std::string own = folder + "/pictures.txt";
    // Read second into the same igs, so its pictures land over the shared ones; it may name just a
    // few, so no completeness check follows.
    if (present(own) && read_content_pictures(own, igs, defined, error) < 0) append_content_problems(problems, error);
    error = problems;
    return problems.empty() ? 0 : -1;
}

// An empty path leaves the bitmap as it was and succeeds. The parts point into the volume itself,
// so its glyphs and pictures must already be in their final state.
int draw_screen(const std::string& path, kit_volume& volume, byte_buffer& bitmap, std::string& error) {
    if (path.empty()) return 0;
    content_screen_parts parts;
    parts.glyphs = &volume.glyphs;
    parts.igs = &volume.igs;
    parts.volume_number = volume.number;
    return draw_content_screen(path, parts, bitmap, error);
}

}  // namespace

int make_content_volume(const std::string& content, int number, kit_volume& volume, std::string& error) {
    volume = make_kit_volume(number);
    std::string folder = content + "/volume" + std::to_string(number);

    // Every file is read whatever the ones before it held, so that one run names every mistake.
    std::string problems;
    std::string reason;  // the mistakes of the file just read
    // The reader in the argument fills `reason` before this body runs. Clearing it afterwards
    // keeps one file's mistakes from being added again with the next.
    auto keep = [&](int result) {
        if (result < 0) append_content_problems(problems, reason);
        reason.clear();
    };
    std::string levels = folder + "/levels.txt";
    if (present(levels)) keep(read_content_levels(levels, volume, reason));
    keep(read_pictures(content, folder, volume.igs, reason));
    std::string font = own_or_shared(content, folder, "font.txt");
    if (!font.empty()) keep(read_content_font(font, volume.glyphs, reason));
    std::string texts = folder + "/texts.txt";
    if (present(texts)) keep(read_content_texts(texts, volume.texts, reason));
    std::string screens = folder + "/screens.txt";
    if (present(screens)) keep(read_content_text_screens(screens, volume.screens, reason));
    keep(draw_screen(own_or_shared(content, folder, "title.txt"), volume, volume.cf1, reason));
    keep(draw_screen(own_or_shared(content, folder, "menu.txt"), volume, volume.cf2, reason));
    // `error` is set only on failure, and by then the volume may already hold parts of the sources
    // that read well.
    if (problems.empty()) return 0;
    error = problems;
    return -1;
}

std::vector<int> content_volume_numbers(const std::string& content) {
    std::vector<int> numbers;
    std::error_code ignored;
    // Gaps are allowed: with folders volume1 and volume3 the result is 1, 3.
    for (int number = 1; number <= 4; ++number)
        if (std::filesystem::is_directory(content + "/volume" + std::to_string(number), ignored))
            numbers.push_back(number);
    return numbers;
}

int write_content_volumes(const std::string& content, const std::string& folder, std::string& error) {
    std::vector<int> numbers = content_volume_numbers(content);
    if (numbers.empty()) {
        error = content + " holds no folder volume1 to volume4";
        return -1;
    }
    std::vector<kit_volume> volumes(numbers.size());
    std::string problems;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        std::string reason;
        if (make_content_volume(content, numbers[i], volumes[i], reason) < 0)
            append_content_problems(problems, reason);
    }
    if (!problems.empty()) {
        error = problems;
        return -1;
    }
    // Reached only when every volume was made without a mistake. The first failed write ends the
    // loop, and volumes written before it stay in the folder.
    for (kit_volume& volume : volumes) {
        volume.packed = false;
        if (write_kit_volume(volume, folder, error) < 0) return -1;
    }
    return 0;
}

int copy_bundled_replays(const std::string& content, int number, const std::string& folder,
                         std::vector<std::string>& written, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path from = fs::path(content) / ("volume" + std::to_string(number)) / "replays";
    std::error_code failure;
    // A volume without a replays folder is no failure; `written` is left as it was.
    if (!fs::is_directory(from, failure)) return 0;
    std::vector<fs::path> replays;
    // The extension is compared exactly, so NAME.QRP is passed over, as is a folder whose name
    // ends in .qrp.
    for (const fs::directory_entry& entry : fs::directory_iterator(from, failure))
        if (entry.path().extension() == ".qrp" && entry.is_regular_file(failure)) replays.push_back(entry.path());
    if (failure) {
        error = from.string() + ": " + failure.message();
        return -1;
    }
    // Returning here avoids creating an empty replays folder at the destination.
    if (replays.empty()) return 0;
    const fs::path to = fs::path(folder) / "replays";
    fs::create_directories(to, failure);
    for (const fs::path& replay : replays) {
        // The number keeps equally named replays of different volumes apart: demo.qrp of volume 2
        // becomes QUIL2-demo.qrp.
        const fs::path copy = to / ("QUIL" + std::to_string(number) + "-" + replay.filename().string());
        // On the first pass `failure` still holds the result of create_directories, so a folder
        // that could not be made is reported before any copy is tried.
        if (failure || !fs::copy_file(replay, copy, fs::copy_options::overwrite_existing, failure)) {
            error = copy.string() + ": " + (failure ? failure.message() : "can't be written");
            return -1;
        }
        // Added after each successful copy, so `written` is right even when a later replay fails.
        written.push_back(copy.string());
    }
    return 0;
}

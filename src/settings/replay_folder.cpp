// replay_folder.cpp -- the replays of the games played in a window, named by their time, the newest kept
#include "settings/replay_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "settings/player_files.h"

namespace {

constexpr const char* replay_extension = ".qrp";

bool replays_folder(const char* volume_folder, std::string& out) {
    char data[player_path_capacity];
    if (!player_data_folder(volume_folder, data, sizeof data)) return false;
    out = std::string(data) + "replays/";
    return true;
}

// The volume's replays in the folder, oldest first: their names begin with the base name and a '-' and hold the
// time in a fixed-width form, so the names without their extension sort as the times do ("-2" after the first
// of the same second).
std::vector<std::string> volume_replays(const std::string& folder, const char* base_name) {
    std::vector<std::string> names;
    const std::string prefix = std::string(base_name) + "-";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.size() > std::strlen(replay_extension) &&
            name.compare(name.size() - std::strlen(replay_extension), std::string::npos, replay_extension) == 0)
            names.push_back(name);
    }
    const std::size_t extension = std::strlen(replay_extension);
    std::sort(names.begin(), names.end(), [extension](const std::string& a, const std::string& b) {
        return a.compare(0, a.size() - extension, b, 0, b.size() - extension) < 0;
    });
    return names;
}

}  // namespace

bool new_replay_path(const char* volume_folder, const char* base_name, char* out, std::size_t capacity) {
    std::string folder;
    if (!replays_folder(volume_folder, folder)) return false;
    const std::string probe = folder + "x";
    if (!make_parent_folders(probe.c_str())) return false;

    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (int n = 1; n < 100; ++n) {
        char suffix[8] = "";
        if (n > 1) std::snprintf(suffix, sizeof suffix, "-%d", n);
        const int written = std::snprintf(out, capacity, "%s%s-%s%s%s", folder.c_str(), base_name, stamp, suffix,
                                          replay_extension);
        if (written < 0 || static_cast<std::size_t>(written) >= capacity) return false;
        std::error_code error;
        if (!std::filesystem::exists(out, error)) return true;
    }
    return false;
}

namespace {

// The volume's replays in `folder` (ending in '/', or "" for the current folder) as paths, by name.
int replay_paths_in(const std::string& folder, const char* base_name, char (*paths)[player_path_capacity],
                    int capacity) {
    int count = 0;
    for (const std::string& name : volume_replays(folder.empty() ? "." : folder, base_name)) {
        if (count == capacity) break;
        const int written = std::snprintf(paths[count], player_path_capacity, "%s%s", folder.c_str(), name.c_str());
        if (written > 0 && static_cast<std::size_t>(written) < player_path_capacity) ++count;
    }
    return count;
}

}  // namespace

int volume_replay_paths(const char* volume_folder, const char* base_name, char (*paths)[player_path_capacity],
                        int capacity) {
    std::string folder;
    if (!replays_folder(volume_folder, folder)) return 0;
    return replay_paths_in(folder, base_name, paths, capacity);
}

int bundled_replay_paths(const char* volume_folder, const char* base_name, char (*paths)[player_path_capacity],
                         int capacity) {
    return replay_paths_in(std::string(volume_folder) + "replays/", base_name, paths, capacity);
}

void keep_newest_replays(const char* volume_folder, const char* base_name, int count) {
    std::string folder;
    if (!replays_folder(volume_folder, folder)) return;
    const std::vector<std::string> names = volume_replays(folder, base_name);
    for (std::size_t i = 0; i + static_cast<std::size_t>(count) < names.size(); ++i) {
        std::error_code error;
        std::filesystem::remove(folder + names[i], error);
    }
}

// test_environment.cpp -- every test runs without a display or a sound card, and away from the user's own files
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Set before any test starts (and before SDL is touched); a driver the caller chose is kept, and the window
// tests give the programs they start their own X display and driver.
const bool drivers_chosen = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

// The user's data and config folders, where the program keeps scores, saves and settings when the game's folder
// cannot take them, point into a folder of the test run's own (for the programs the tests start too), so no test
// reads or writes the user's files. A test that looks at these folders sets its own.
struct user_folders {
    std::string root;
    user_folders() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quil-user-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    }
    ~user_folders() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
} test_user_folders;

}  // namespace

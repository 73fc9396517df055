// test_environment.cpp -- every test runs without a display or a sound card unless it sets up its own
#include <cstdlib>

namespace {

// Set before any test starts (and before SDL is touched); a driver the caller chose is kept, and the window
// tests give the programs they start their own X display and driver.
const bool drivers_chosen = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace

// platform.cpp -- the Windows console attachment and the error message box
#include "startup/platform.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

void attach_console() {
#ifdef _WIN32
    bool output_has_type = GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) != FILE_TYPE_UNKNOWN;
    bool error_has_type = GetFileType(GetStdHandle(STD_ERROR_HANDLE)) != FILE_TYPE_UNKNOWN;
    if (output_has_type && error_has_type) return;  // a console, a pipe or a file is already there
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!output_has_type) std::freopen("CONOUT$", "w", stdout);
    if (!error_has_type) std::freopen("CONOUT$", "w", stderr);
#endif
}

namespace {

// With SDL's dummy or offscreen video driver there is no desktop to show a box on: a scripted or tested run
// must not wait for a click on a box nobody sees.
bool desktop_wanted() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return !driver || (std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0);
}

}  // namespace

void report_error(const char* text) {
    std::fprintf(stderr, "quil: %s\n", text);
    if (desktop_wanted()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Catacombs of Quil", text, nullptr);
}

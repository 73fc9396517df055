// x_session.h -- an X server of the test's own (Xvfb), the program running in it, and real X input (xdotool)
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// Xvfb on a free display (it picks the number itself), 1280x1024 in 24-bit colour, stopped when the object goes.
struct x_server {
    pid_t pid = -1;
    std::string display;  // ":N", empty when the server could not be started
    x_server();
    ~x_server();
    x_server(const x_server&) = delete;
    x_server& operator=(const x_server&) = delete;
};

// The built program started in `folder` on the server's display, with SDL's X11 video driver and dummy sound,
// standard output and error going to files. Killed if it is still running when the object goes.
struct window_run {
    pid_t pid = -1;
    std::string folder;
    window_run(const x_server& server, const std::vector<std::string>& arguments, const std::string& folder);
    ~window_run();
    window_run(const window_run&) = delete;
    window_run& operator=(const window_run&) = delete;

    // Waits up to `seconds` for the program to end: its exit code, or -1 when it had to be killed.
    int wait_exit(int seconds);
    std::string out() const;
    std::string err() const;
    bool running();
};

// Runs an xdotool command on the display (e.g. "search --sync --name '^Title$'", "key --window 42 F12") and
// gives its standard output; a command that takes longer than `seconds` is stopped.
std::string xdotool(const x_server& server, const std::string& command, int seconds = 30);

// The shown top-level window named exactly `name` (_NET_WM_NAME, else WM_NAME), waiting for it to appear. 0
// when none came within `seconds`.
unsigned long find_window(const x_server& server, const std::string& name, int seconds = 30);

// What a window manager sends when the user closes a window: a WM_DELETE_WINDOW message. False when the
// display could not be opened.
bool ask_window_to_close(const x_server& server, unsigned long window);

// Listens on the root window as a window manager would (without being one) for the requests clients send it.
struct wm_listener {
    void* display = nullptr;
    explicit wm_listener(const x_server& server);
    ~wm_listener();
    wm_listener(const wm_listener&) = delete;
    wm_listener& operator=(const wm_listener&) = delete;
    // The next _NET_WM_STATE request about full screen for `window`: 1 to add it, 0 to remove it, -1 when
    // none came within `seconds`.
    int next_fullscreen_request(unsigned long window, int seconds = 30);
};

// The window's size as the X server has it.
bool window_size(const x_server& server, unsigned long window, int& width, int& height);

// Waits until `path` exists with `size` bytes (a picture being written is complete), for at most `seconds`.
bool wait_for_file(const std::string& path, std::uintmax_t size, int seconds = 30);

void sleep_ms(int ms);

// The pixels (0xRRGGBB) of a PNG written by the engine: truecolour, stored deflate blocks, filter 0 only.
// Empty when the file is not such a picture.
std::vector<std::uint32_t> read_stored_png(const std::string& path, int& width, int& height);

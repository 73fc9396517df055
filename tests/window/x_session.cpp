// x_session.cpp -- Xvfb, the program under it, xdotool, and a window manager's close message
#include "window/x_session.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// A file that is missing or cannot be opened reads as empty text, so callers can't tell it from an
// empty one.
std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The guard matters: kill with pid -1 would signal every process the user may signal. Setting pid
// back to -1 after reaping makes a second call harmless and keeps a number the system may hand out
// again from being killed.
void stop_process(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// Windows come and go while the test looks at them (SDL opens and closes a small one to try OpenGL): a request
// about a window that is gone is not an error here. Xlib's default handler would end the test program.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

// The handler is set for the whole process, not just this connection. The caller closes the
// display; null means no connection.
Display* open_display(const x_server& server) {
    XSetErrorHandler(ignore_x_errors);
    return XOpenDisplay(server.display.c_str());
}

// Bytes 00 00 03 C0 give 960. The casts come before the shifts, because a byte shifted left by 24
// as an int could reach the sign bit.
std::uint32_t big_endian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

}  // namespace

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Starts the server and waits until it reports its display number. On any failure display stays
// empty and pid ends up not above 0, so the destructor does nothing.
x_server::x_server() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test program that dies leaves no server behind
        close(fds[0]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // _exit rather than exit, so that the forked copy doesn't run the test program's exit
        // handlers or flush its buffered output a second time.
        _exit(127);
    }
    // The parent must drop its own write end: only then does read report end of file when the
    // server dies without writing a number, instead of waiting for the timeout.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    pollfd ready = {fds[0], POLLIN, 0};
    // The 30 seconds apply to each character, not to the whole number. "99" and a newline take
    // three rounds and give ":99".
    while (poll(&ready, 1, 30000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        stop_process(pid);
        return;
    }
    display = ":" + number;
}

x_server::~x_server() {
    if (pid <= 0) return;
    // SIGTERM, unlike SIGKILL, lets the server remove its lock file and socket before it ends.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

window_run::window_run(const x_server& server, const std::vector<std::string>& arguments, const std::string& in)
    : folder(in) {
    std::vector<std::string> argv_text = {QUIL_PROGRAM};
    argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
    // The names are appended without a separator, so the folder has to end in a slash. It also has
    // to be absolute: the child opens these paths after chdir, while out() and err() read them
    // from the parent's directory.
    std::string out_path = folder + ".stdout";
    std::string err_path = folder + ".stderr";
    std::string appimage = folder + "quil";
    pid = fork();
    // The parent leaves here, also when fork failed; pid is then -1 and the other methods treat
    // the program as ended.
    if (pid != 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (chdir(folder.c_str()) != 0) _exit(126);
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    unsetenv("WAYLAND_DISPLAY");
    setenv("DISPLAY", server.display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("APPIMAGE", appimage.c_str(), 1);  // the program's folder is the test's: no settings of the machine
    // The pointers refer into argv_text, which must stay unchanged until execv. The list has to
    // end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

window_run::~window_run() { stop_process(pid); }

// Polls every 50 ms, so 2 seconds make 40 rounds. A program ended by a signal also gives -1, and
// so does one already reaped by running(), whose exit code is lost.
int window_run::wait_exit(int seconds) {
    if (pid <= 0) return -1;
    for (int waited = 0; waited < seconds * 20; ++waited) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        sleep_ms(50);
    }
    stop_process(pid);
    return -1;
}

bool window_run::running() {
    if (pid <= 0) return false;
    int status = 0;
    // WNOHANG returns 0 while the child lives. Once it has ended this call reaps it, so pid must
    // be cleared.
    if (waitpid(pid, &status, WNOHANG) != pid) return true;
    pid = -1;
    return false;
}

std::string window_run::out() const { return read_file(folder + ".stdout"); }
std::string window_run::err() const { return read_file(folder + ".stderr"); }

// The command passes through the shell, so names with spaces or special characters need quoting.
// Failure shows only as missing output, since the exit status is dropped.
std::string xdotool(const x_server& server, const std::string& command, int seconds) {
    std::string line = "DISPLAY=" + server.display + " timeout " + std::to_string(seconds) + " xdotool " + command;
    std::string output;
    if (std::FILE* pipe = popen(line.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        pclose(pipe);
    }
    return output;
}

namespace {

std::string window_name(Display* display, Window window) {
    for (const char* property : {"_NET_WM_NAME", "WM_NAME"}) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        Atom name = XInternAtom(display, property, False);
        // The length limit counts 32-bit units, so up to 4096 bytes are read. A property the
        // window lacks still returns Success, but with type None, and the loop goes on to the
        // older name.
        if (XGetWindowProperty(display, window, name, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                               &after, &data) == Success && data) {
            std::string text(reinterpret_cast<char*>(data), count);
            XFree(data);
            if (type != None) return text;
        }
    }
    return "";
}

}  // namespace

unsigned long find_window(const x_server& server, const std::string& name, int seconds) {
    Display* display = open_display(server);
    if (!display) return 0;
    unsigned long found = 0;
    for (int waited = 0; waited < seconds * 20 && !found; ++waited) {
        Window root, parent;
        Window* children = nullptr;
        unsigned int count = 0;
        // Only direct children of the root are examined, which is where top-level windows sit when
        // no window manager puts frames around them.
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && !found; ++i) {
                XWindowAttributes attributes;
                if (window_name(display, children[i]) == name &&
                    XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
                    found = children[i];
            }
            if (children) XFree(children);
        }
        if (!found) sleep_ms(50);
    }
    XCloseDisplay(display);
    return found;
}

wm_listener::wm_listener(const x_server& server) {
    Display* connection = open_display(server);
    if (!connection) return;
    XSelectInput(connection, DefaultRootWindow(connection), SubstructureNotifyMask);
    // Waits until the server has handled the selection, so a request sent after the constructor
    // returns is not missed.
    XSync(connection, False);
    display = connection;
}

wm_listener::~wm_listener() {
    if (display) XCloseDisplay(static_cast<Display*>(display));
}

int wm_listener::next_fullscreen_request(unsigned long window, int seconds) {
    auto* connection = static_cast<Display*>(display);
    if (!connection) return -1;
    Atom state = XInternAtom(connection, "_NET_WM_STATE", False);
    Atom fullscreen = XInternAtom(connection, "_NET_WM_STATE_FULLSCREEN", False);
    for (int waited = 0; waited < seconds * 50; ++waited) {
        // XNextEvent blocks on an empty queue, hence the XPending test. Events that don't match
        // are discarded, including requests for other windows, so a later call won't find them.
        while (XPending(connection)) {
            XEvent event;
            XNextEvent(connection, &event);
            const XClientMessageEvent& message = event.xclient;
            // One message can change two states at once, in l[1] and l[2], so both are compared;
            // l[0] holds the action.
            if (event.type == ClientMessage && message.message_type == state && message.window == window &&
                (static_cast<Atom>(message.data.l[1]) == fullscreen || static_cast<Atom>(message.data.l[2]) == fullscreen))
                return static_cast<int>(message.data.l[0]);
        }
        sleep_ms(20);
    }
    return -1;
}

bool ask_window_to_close(const x_server& server, unsigned long window) {
    Display* display = open_display(server);
    if (!display) return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window. A true result means it was sent, not that the window closed.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return true;
}

bool window_size(const x_server& server, unsigned long window, int& width, int& height) {
    Display* display = open_display(server);
    if (!display) return false;
    XWindowAttributes attributes;
    Status status = XGetWindowAttributes(display, window, &attributes);
    XCloseDisplay(display);
    if (!status) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool wait_for_file(const std::string& path, std::uintmax_t size, int seconds) {
    for (int waited = 0; waited < seconds * 20; ++waited) {
        std::error_code ignored;
        // With an error code a missing file doesn't throw but yields the largest uintmax_t, which
        // matches no real size, so the wait goes on.
        if (std::filesystem::file_size(path, ignored) == size) return true;
        sleep_ms(50);
    }
    return false;
}

std::vector<std::uint32_t> read_stored_png(const std::string& path, int& width, int& height) {
    std::string file = read_file(path);
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    std::string stream;
    width = height = 0;
    // Starts after the 8-byte signature. Each chunk has 12 bytes besides its data: length, type
    // and checksum, 4 each. With 13 bytes of data the next chunk begins 25 further on.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        std::uint32_t length = big_endian(bytes + at);
        std::string kind = file.substr(at + 4, 4);
        if (at + 12 + length > file.size()) return {};
        if (kind == "IHDR") {
            width = static_cast<int>(big_endian(bytes + at + 8));
            height = static_cast<int>(big_endian(bytes + at + 12));
        }
        // The compressed stream may be split over several chunks, at any byte, so it is joined
        // before the blocks are read.
        if (kind == "IDAT") stream += file.substr(at + 8, length);
        at += 12 + length;
    }
    // zlib header, then stored blocks of (final flag, length, its complement, bytes).
    std::string raw;
    for (std::size_t at = 2; at + 5 <= stream.size();) {
        const auto* block = reinterpret_cast<const unsigned char*>(stream.data() + at);
        // Stored block lengths are little-endian, unlike the PNG's own numbers: bytes 40 01 (hex)
        // mean 320.
        std::size_t length = block[1] | block[2] << 8;
        raw += stream.substr(at + 5, length);
        at += 5 + length;
        if (block[0] & 1) break;
    }
    // Each row is a filter byte plus three bytes per pixel: 320x200 needs 961 * 200 = 192200
    // bytes. A truncated block leaves raw short and is caught here; width and height then keep the
    // header's values although the result is empty.
    std::size_t row_bytes = static_cast<std::size_t>(width) * 3 + 1;
    if (width <= 0 || raw.size() != row_bytes * static_cast<std::size_t>(height)) return {};
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(raw.data() + y * row_bytes);
        if (row[0] != 0) return {};
        for (int x = 0; x < width; ++x)
            pixels.push_back(std::uint32_t(row[1 + 3 * x]) << 16 | std::uint32_t(row[2 + 3 * x]) << 8 | row[3 + 3 * x]);
    }
    return pixels;
}

// regular_file.cpp -- opening only regular files for reading, without waiting on whatever else stands there
#include "files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr int open_flags = O_RDONLY | O_BINARY;  // Windows has no FIFOs that an open could wait on
#else
constexpr int open_flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
#endif

}  // namespace

std::FILE* open_regular_file(const char* path, std::uint64_t max_length) {
    if (!path || !path[0]) {
        errno = ENOENT;
        return nullptr;
    }
    int descriptor = open(path, open_flags);
    if (descriptor < 0) return nullptr;
    struct stat status;
    int refusal = 0;
    if (fstat(descriptor, &status) != 0) {
        refusal = errno;
    } else if (!S_ISREG(status.st_mode)) {
        refusal = EINVAL;
    } else if (static_cast<std::uint64_t>(status.st_size) > max_length) {
        refusal = EFBIG;
    }
#ifndef _WIN32
    // The descriptor reads as usual from here: a regular file never makes a read wait anyway.
    if (!refusal && fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) refusal = errno;
#endif
    std::FILE* file = refusal ? nullptr : fdopen(descriptor, "rb");
    if (!file) {
        if (!refusal) refusal = errno;
        close(descriptor);
        errno = refusal;
    }
    return file;
}

bool file_opens(const char* path) {
    if (!path || !path[0]) return false;
    int descriptor = open(path, open_flags);
    if (descriptor < 0) return false;
    close(descriptor);
    return true;
}

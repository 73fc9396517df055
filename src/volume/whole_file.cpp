// whole_file.cpp -- replacing a small file in one piece: a temporary file beside it, then a rename
#include "volume/whole_file.h"

#include <cstdio>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

bool write_whole_file(const char* path, const void* bytes, std::size_t length) {
    if (!path || !path[0]) return false;
    std::string temporary = std::string(path) + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(bytes, 1, length, file) == length && std::fflush(file) == 0;
#ifndef _WIN32
    if (written && fsync(fileno(file)) != 0) written = false;
#endif
    if (std::fclose(file) != 0) written = false;
    if (written && std::rename(temporary.c_str(), path) != 0) {
#ifdef _WIN32
        // Windows' rename does not replace an existing file: the old one goes only now that the new one is whole.
        written = std::remove(path) == 0 && std::rename(temporary.c_str(), path) == 0;
#else
        written = false;
#endif
    }
    if (!written) std::remove(temporary.c_str());
    return written;
}

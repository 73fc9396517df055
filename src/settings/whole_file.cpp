// whole_file.cpp -- replacing small files in one piece: temporary files beside them, flushed, then renamed
#include "settings/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr int max_whole_files = 4;  // a saved game is two files; nothing writes more at once

#ifndef _WIN32

// The mode an old file had, for the new one to keep; -1 when there is no old file. False when the old file
// must not be replaced: its owner made it read-only, or it is no plain file (a folder, say).
bool may_replace(const char* path, int& old_mode) {
    old_mode = -1;
    struct stat status;
    if (stat(path, &status) != 0) return errno == ENOENT;
    if (!S_ISREG(status.st_mode) || access(path, W_OK) != 0) return false;
    old_mode = static_cast<int>(status.st_mode & 07777);
    return true;
}

bool write_all(int descriptor, const void* bytes, std::size_t length) {
    const char* at = static_cast<const char*>(bytes);
    while (length > 0) {
        ssize_t written = write(descriptor, at, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        at += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// The temporary file made afresh: a stale one that a killed run left behind is removed first (a folder in its
// place is not, and the write fails), so nothing of an older attempt can end up in the new file.
bool write_temporary(const std::string& temporary, const whole_file& file, int old_mode) {
    unlink(temporary.c_str());
    int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) return false;
    if (old_mode >= 0) fchmod(descriptor, static_cast<mode_t>(old_mode));
    bool written = write_all(descriptor, file.bytes, file.length) && fsync(descriptor) == 0;
    if (close(descriptor) != 0) written = false;
    return written;
}

bool put_in_place(const std::string& temporary, const char* path, bool&) {
    return std::rename(temporary.c_str(), path) == 0;
}

// A rename is kept across a power cut only once the folder that holds the name reaches the disk too.
void flush_folder(const char* path) {
    std::string folder(path);
    std::size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash + 1);
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

void remove_temporary(const std::string& temporary) { unlink(temporary.c_str()); }

#else

bool may_replace(const char*, int& old_mode) {
    old_mode = -1;
    return true;
}

bool write_temporary(const std::string& temporary, const whole_file& file, int) {
    std::remove(temporary.c_str());
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return false;
    bool written = std::fwrite(file.bytes, 1, file.length, out) == file.length && std::fflush(out) == 0;
    if (std::fclose(out) != 0) written = false;
    return written;
}

// Windows' rename does not replace an existing file: the old one goes only now that the new one is whole. When
// the old one is gone and the rename still fails, the temporary file is the only copy and must stay.
bool put_in_place(const std::string& temporary, const char* path, bool& keep_temporary) {
    if (std::rename(temporary.c_str(), path) == 0) return true;
    if (std::remove(path) != 0) return false;
    keep_temporary = true;
    return std::rename(temporary.c_str(), path) == 0;
}

void flush_folder(const char*) {}

void remove_temporary(const std::string& temporary) { std::remove(temporary.c_str()); }

#endif

bool exists(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

// The intent file of a set of files: beside the first of them.
std::string intent_path(const char* first) { return std::string(first) + ".set"; }

// Makes the intent file whole (through its own temporary file) and puts it on the disk: from here on the set
// is decided, and its temporaries go in place even when this run is killed before it renames them itself.
bool declare_set(const whole_file* files, int count) {
    std::string names;
    for (int i = 0; i < count; ++i) names += std::string(files[i].path) + "\n";
    const std::string intent = intent_path(files[0].path);
    const std::string temporary = intent + ".tmp";
    const whole_file list{intent.c_str(), names.data(), names.size()};
    bool keep_temporary = false;
    if (!write_temporary(temporary, list, -1) || !put_in_place(temporary, intent.c_str(), keep_temporary)) {
        remove_temporary(temporary);
        return false;
    }
    flush_folder(intent.c_str());
    return true;
}

// The set is in place: its intent file goes, and that too reaches the disk.
void close_set(const char* first) {
    const std::string intent = intent_path(first);
    remove_temporary(intent);
    flush_folder(intent.c_str());
}

}  // namespace

void complete_whole_files(const char* const* paths, int count) {
    if (count < 2 || !paths[0] || !paths[0][0] || !exists(intent_path(paths[0]))) return;
    for (int i = 0; i < count; ++i) {
        const std::string temporary = std::string(paths[i]) + ".tmp";
        bool keep_temporary = false;
        if (exists(temporary)) put_in_place(temporary, paths[i], keep_temporary);
    }
    for (int i = 0; i < count; ++i) flush_folder(paths[i]);
    close_set(paths[0]);
}

int write_whole_files(const whole_file* files, int count, char* error_text, std::size_t error_capacity) {
    if (count <= 0 || count > max_whole_files) {
        std::snprintf(error_text, error_capacity, "can't write %d files at once", count);
        return -1;
    }
    std::string temporaries[max_whole_files];
    int old_modes[max_whole_files];
    // Every old file is looked at before anything is written, so a refused one stops the whole set.
    for (int i = 0; i < count; ++i) {
        if (!files[i].path || !files[i].path[0]) {
            std::snprintf(error_text, error_capacity, "can't write a file whose name is too long");
            return -1;
        }
        if (!may_replace(files[i].path, old_modes[i])) {
            std::snprintf(error_text, error_capacity, "can't write %s", files[i].path);
            return -1;
        }
        temporaries[i] = std::string(files[i].path) + ".tmp";
    }
    // A set decided by a run that was killed before it renamed everything goes in place first: its temporaries
    // are about to be written over.
    const char* paths[max_whole_files];
    for (int i = 0; i < count; ++i) paths[i] = files[i].path;
    complete_whole_files(paths, count);
    // All the new files are whole on the disk before the first old one is replaced: a kill or a failure until
    // then leaves every old file as it was.
    for (int i = 0; i < count; ++i) {
        if (!write_temporary(temporaries[i], files[i], old_modes[i])) {
            std::snprintf(error_text, error_capacity, "can't write %s", temporaries[i].c_str());
            for (int made = 0; made <= i; ++made) remove_temporary(temporaries[made]);
            return -1;
        }
    }
    // Several files are one set: once they are all whole, an intent file says so, and whatever happens next the
    // set is found all old (no intent file yet) or all new (the renames done, or done by the next reader).
    if (count > 1 && !declare_set(files, count)) {
        std::snprintf(error_text, error_capacity, "can't write %s", intent_path(files[0].path).c_str());
        for (int made = 0; made < count; ++made) remove_temporary(temporaries[made]);
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        bool keep_temporary = false;
        if (!put_in_place(temporaries[i], files[i].path, keep_temporary)) {
            std::snprintf(error_text, error_capacity, "can't replace %s", files[i].path);
            for (int left = keep_temporary ? i + 1 : i; left < count; ++left) remove_temporary(temporaries[left]);
            if (count > 1) close_set(files[0].path);
            return -1;
        }
    }
    for (int i = 0; i < count; ++i) flush_folder(files[i].path);
    if (count > 1) close_set(files[0].path);
    return 0;
}

int write_whole_file(const char* path, const void* bytes, std::size_t length, char* error_text,
                     std::size_t error_capacity) {
    const whole_file file{path, bytes, length};
    return write_whole_files(&file, 1, error_text, error_capacity);
}

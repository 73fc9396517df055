// whole_file.h -- writing the small files kept beside a volume (saved games, high scores) and the settings file
#pragma once

#include <cstddef>

// Writes `bytes` as the whole of `path` so that the file is never left half-written: into "path.tmp" first,
// flushed to the disk, then renamed over the old file (an atomic replacement on POSIX; only where a rename
// cannot replace a file is the old one removed first). Returns false when the new file could not be put in
// place; the old file is then untouched, except where it had to be removed before the rename.
bool write_whole_file(const char* path, const void* bytes, std::size_t length);

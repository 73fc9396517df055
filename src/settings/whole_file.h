// whole_file.h -- replacing the player's small files in one piece: saved games, high scores, the settings file
#pragma once

#include <cstddef>

// One file to put in place whole.
struct whole_file {
    const char* path;
    const void* bytes;
    std::size_t length;
};

// Writes each file's bytes as the whole of its path so that no file is ever left half-written: every file goes
// into "path.tmp" first and is flushed to the disk, and only when all of them are whole are they renamed over
// the old files, one after the other (an atomic replacement each on POSIX; only where a rename cannot replace a
// file is the old one removed first). A stale "path.tmp" left by a run that was killed is replaced.
//
// Nothing is written when an old file exists but may not be written (made read-only by its owner) or is not a
// plain file: the rename would go round its mode. Returns 0, or -1 with the reason in error_text; the old files
// are then untouched, except when a rename fails after an earlier file of the list was already replaced.
//
// Several files are one set (a saved game's two): once their temporaries are whole, an intent file
// "FIRST.set" beside the first says so, before the first rename, and goes when all are renamed. A kill in between
// leaves the set decided; complete_whole_files, called before the set is read, and the next write of it, finish
// the renames, so the set is read all old or all new, never one of each.
int write_whole_files(const whole_file* files, int count, char* error_text, std::size_t error_capacity);
// Puts in place a set of files whose writer was killed after deciding it (see above); nothing when there is no
// intent file beside the first of them.
void complete_whole_files(const char* const* paths, int count);
int write_whole_file(const char* path, const void* bytes, std::size_t length, char* error_text,
                     std::size_t error_capacity);

// regular_file.h -- opening the files the program reads, safe against whatever stands in their place
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// No size limit: for readers that take a bounded start of the file and never look further.
constexpr std::uint64_t any_length = UINT64_MAX;

// Opens `path` for binary reading when it is a regular file of at most `max_length` bytes. A FIFO, a device or a
// folder is refused without waiting (the open does not block on a FIFO with no writer), as is a longer file, so
// no reader can hang or run on without end. Returns null when the file cannot be opened or is refused; errno then
// says why: the open's own error, EINVAL for a file that is not a regular file, EFBIG for one that is too long.
std::FILE* open_regular_file(const char* path, std::uint64_t max_length);

// True when `path` can be opened for reading, asked without waiting on a FIFO: the test of a file's presence.
bool file_opens(const char* path);

// content_file.h -- one text source of content/ read line by line, its mistakes reported with file and line
#pragma once

#include <fstream>
#include <string>

struct content_file {
    std::string path;
    std::ifstream stream;
    std::string line;      // the line last read, without its line end (LF or CR LF)
    int line_number = 0;

    // Opens the file; -1 with "can't read PATH" in `error`.
    int open(const std::string& file_path, std::string& error);
    // The next line into `line`; false at the end.
    bool next();
    // The next line that is neither blank nor a ';' comment.
    bool next_meaningful();
    // Formats "PATH:LINE: reason" into `error` and returns -1.
    int fail(std::string& error, const std::string& reason) const;
};

// Blank lines and lines starting with ';' carry nothing.
bool content_line_skipped(const std::string& line);

// content_file.cpp -- one text source of content/ read line by line, its mistakes reported with file and line
#include "volume_kit/content_file.h"

int content_file::open(const std::string& file_path, std::string& error) {
    path = file_path;
    line_number = 0;
    stream.open(path);
    if (!stream) {
        error = "can't read " + path;
        return -1;
    }
    return 0;
}

bool content_file::next() {
    if (!std::getline(stream, line)) return false;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool content_file::next_meaningful() {
    while (next())
        if (!content_line_skipped(line)) return true;
    return false;
}

int content_file::fail(std::string& error, const std::string& reason) const {
    error = path + ":" + std::to_string(line_number) + ": " + reason;
    return -1;
}

bool content_line_skipped(const std::string& line) {
    return line.empty() || line[0] == ';';
}

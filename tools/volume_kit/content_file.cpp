// content_file.cpp -- one text source of content/ read line by line, every mistake in it noted with file and line
#include "volume_kit/content_file.h"

// Reads a text source a line at a time and gathers its mistakes instead of stopping at the first.
// After open, a reader pulls lines through next or next_meaningful, may give one back with hold,
// and reports through note or note_file; finish then joins the gathered problems into one error
// text and a result. Once the list is full, next returns false, which ends the reader's loops
// without a separate check.
int content_file::open(const std::string& file_path, std::string& error) {
    path = file_path;
    line_number = 0;
    held = false;
    stopped_early = false;
    problems.clear();
    stream.open(path);
    if (!stream) {
        error = "can't read " + path;
        return -1;
    }
    return 0;
}

bool content_file::next() {
    // Tested before the held line, so even a line given back is not returned once the limit is
    // reached.
    if (problems.size() >= content_problems_named) {
        stopped_early = true;
        return false;
    }
    // line_number stays as it is, for the held line was counted when it was first read.
    if (held) {
        held = false;
        return true;
    }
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

void content_file::hold() {
    held = true;
}

void content_file::skip_to(const std::string& word) {
    while (next_meaningful())
        if (content_line_starts(line, word)) {
            hold();
            return;
        }
}

int content_file::note(const std::string& reason) {
    if (problems.size() < content_problems_named)
        problems.push_back(path + ":" + std::to_string(line_number) + ": " + reason);
    return -1;
}

int content_file::note_file(const std::string& reason) {
    if (problems.size() < content_problems_named) problems.push_back(path + ": " + reason);
    return -1;
}

int content_file::finish(std::string& error) const {
    if (problems.empty()) return 0;
    // What `error` held before is dropped, so a caller gathering several files has to merge the
    // results itself.
    error.clear();
    for (const std::string& problem : problems) append_content_problems(error, problem);
    if (stopped_early)
        append_content_problems(error, path + ": read no further after " + std::to_string(content_problems_named) +
                                           " mistakes");
    return -1;
}

// Only the first character is looked at: a line of blanks, or a ';' after a blank, still counts as
// meaningful.
bool content_line_skipped(const std::string& line) {
    return line.empty() || line[0] == ';';
}

std::string quoted_character(char c) {
    // Where char is signed, a byte from 0x80 up would be negative and index before `digits`; as
    // unsigned, 0x9C gives '\x9C'.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
    static const char digits[] = "0123456789ABCDEF";
    return std::string("'\\x") + digits[byte >> 4] + digits[byte & 15] + "'";
}

bool content_line_starts(const std::string& line, const std::string& word) {
    return line.compare(0, word.size(), word) == 0 && (line.size() == word.size() || line[word.size()] == ' ');
}

void append_content_problems(std::string& error, const std::string& more) {
    std::size_t at = 0;
    while (at < more.size()) {
        std::size_t end = more.find('\n', at);
        if (end == std::string::npos) end = more.size();
        const std::string problem = more.substr(at, end - at);
        at = end + 1;
        // The added newlines make the search match whole lines, so "a: x" is not taken as known
        // because of "a: xy". Rebuilt for each problem, it also catches repeats within `more`.
        const std::string known = "\n" + error + "\n";
        if (problem.empty() || known.find("\n" + problem + "\n") != std::string::npos) continue;
        if (!error.empty()) error += '\n';
        error += problem;
    }
}

// content_file.h -- one text source of content/ read line by line, every mistake in it noted with file and line
#pragma once

#include <fstream>
#include <string>
#include <vector>

// A reader notes a mistake and reads on, so that one pass names every mistake of a file, as a maker fixing a
// room wants, rather than the first one only.
// A file is read up to its hundredth mistake: a file that is no text source at all (a picture, a log) would
// otherwise bury the listing in a mistake a line.
constexpr std::size_t content_problems_named = 100;

struct content_file {
    std::string path;
    std::ifstream stream;
    std::string line;      // the line last read, without its line end (LF or CR LF)
    int line_number = 0;
    std::vector<std::string> problems;  // "PATH:LINE: reason", in the order found

    // Opens the file; -1 with "can't read PATH" in `error`.
    int open(const std::string& file_path, std::string& error);
    // The next line into `line`; false at the end.
    bool next();
    // The next line that is neither blank nor a ';' comment.
    bool next_meaningful();
    // The line just read is read again by the next call: a reader that went one line too far gives it back.
    void hold();
    // Passes over lines up to the next meaningful one that starts with `word` and a blank, which is held: after a
    // heading that could not be read, its block is passed over instead of being read as headings.
    void skip_to(const std::string& word);
    // Notes "PATH:LINE: reason" for the line last read; -1, so a step can end with it. At the hundredth mistake
    // the file is read no further: next() finds its end.
    int note(const std::string& reason);
    // Notes "PATH: reason", a mistake of the whole file.
    int note_file(const std::string& reason);
    // 0 when nothing was noted; else every problem, one a line, into `error` and -1.
    int finish(std::string& error) const;

private:
    bool held = false;
    bool stopped_early = false;  // a line was left unread after the hundredth mistake
};

// Blank lines and lines starting with ';' carry nothing.
bool content_line_skipped(const std::string& line);

// A character of a source in quotes for a message: 'c' when it prints, else '\xNN', so that a stray byte of a
// file that is no text never reaches the terminal as a control code.
std::string quoted_character(char c);

// Whether `line` begins with `word` followed by a blank or the line's end.
bool content_line_starts(const std::string& line, const std::string& word);

// The problems of `more`, one a line, after the ones already in `error`; one already there is not repeated (the
// shared files are read for each volume).
void append_content_problems(std::string& error, const std::string& more);

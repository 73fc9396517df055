// content_texts.h -- the words of a volume's data segment, one text a line
#pragma once

#include <string>
#include <vector>

// Reads a texts file: every line "|TEXT|" is one text, the characters between the bars exactly ("||" is an empty
// text; the closing bar keeps trailing blanks visible); lines starting with ';' and blank lines are skipped, any
// other line is refused. A text holds at most 40 characters (a screen row), all of them ones that game text
// draws: A-Z, 0-9, the blank and * . - ' / , ) ( $ : ! " = ?. Returns 0 with the texts in file order, or -1
// with every mistake, "path:line: reason" one a line, in `error`.
int read_content_texts(const std::string& path, std::vector<std::string>& texts, std::string& error);

// Whether game text draws the character as written: letters and digits from the volume's font, the blank and
// the punctuation above from the built-in one.
bool content_text_drawable(char c);

// content_texts.cpp -- reading a volume's texts, refusing characters the game's text drawing cannot show
#include "volume_kit/content_texts.h"

#include <cstring>

#include "volume_kit/content_file.h"

namespace {

constexpr std::size_t screen_columns = 40;

}  // namespace

// Letters and digits come from the volume's font; the blank and this punctuation from the built-in one.
// Anything else (lower case, '&', ';' ...) would land on a code the font does not draw as intended.
bool content_text_drawable(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           (c != '\0' && std::strchr("*.-'/,)($:!\"=?", c) != nullptr);
}

int read_content_texts(const std::string& path, std::vector<std::string>& texts, std::string& error) {
    content_file file;
    if (file.open(path, error) < 0) return -1;
    std::vector<std::string> read;
    while (file.next_meaningful()) {
        const std::string& line = file.line;
        if (line.size() < 2 || line.front() != '|' || line.back() != '|') {
            file.note("expected \"|TEXT|\"");
            continue;
        }
        std::string text = line.substr(1, line.size() - 2);
        if (text.size() > screen_columns) file.note("a text is longer than 40 characters");
        for (char c : text)
            if (!content_text_drawable(c)) {
                file.note("game text cannot draw " + quoted_character(c));
                break;
            }
        read.push_back(text);
    }
    if (file.finish(error) < 0) return -1;
    texts = read;
    return 0;
}

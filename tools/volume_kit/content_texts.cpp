// content_texts.cpp -- reading a volume's texts, refusing characters the game's text drawing cannot show
#include "volume_kit/content_texts.h"

#include <cstring>
#include <fstream>

namespace {

constexpr std::size_t screen_columns = 40;

// Letters and digits come from the volume's font; the blank and this punctuation from the built-in one.
// Anything else (lower case, '&', ';' ...) would land on a code the font does not draw as intended.
bool drawable(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           (c != '\0' && std::strchr("*.-'/,)($:!\"=?", c) != nullptr);
}

}  // namespace

int read_content_texts(const std::string& path, std::vector<std::string>& texts, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "can't read " + path;
        return -1;
    }
    std::vector<std::string> read;
    std::string line;
    int line_number = 0;
    auto fail = [&](const std::string& reason) {
        error = path + ":" + std::to_string(line_number) + ": " + reason;
        return -1;
    };
    while (std::getline(file, line)) {
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line.size() < 2 || line.front() != '|' || line.back() != '|') return fail("expected \"|TEXT|\"");
        std::string text = line.substr(1, line.size() - 2);
        if (text.size() > screen_columns) return fail("a text is longer than 40 characters");
        for (char c : text)
            if (!drawable(c)) return fail(std::string("game text cannot draw '") + c + "'");
        read.push_back(text);
    }
    texts = read;
    return 0;
}

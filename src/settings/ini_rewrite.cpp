// ini_rewrite.cpp -- save_settings: writes chosen keys into the settings file in place, keeping every other line
#include "settings/ini_rewrite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "settings/ini.h"
#include "settings/settings.h"
#include "settings/whole_file.h"

namespace {

char settings_path[ini_path_capacity] = "";
char first_lines_path[ini_path_capacity] = "";  // what a settings file that does not exist yet starts from

constexpr std::size_t value_capacity = 64;        // a value text holds at most 63 characters
constexpr std::size_t kept_comment_length = 180;  // of a rewritten line's old comment

// Every line of the file without its line end. The table grows with the file, so a file of any number of lines
// (up to ini_read_limit bytes) and lines of any length come back whole. A carriage return ending a line (DOS line
// ends) is dropped; one inside a line is kept with the text after it, so a rewrite never loses what the user
// wrote. Returns false when a file that exists cannot be read or is refused (a folder, FIFO or device, or a file
// too long): the rewrite must then leave it alone rather than replace it with the new keys only.
bool read_lines(const char* path, std::vector<std::string>& lines) {
    std::FILE* file = open_settings_file(path);
    if (file == nullptr) return errno == ENOENT;
    std::string line;
    bool pending = false;  // characters were read since the last line feed
    auto end_line = [&] {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        line.clear();
        pending = false;
    };
    for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
        if (c == '\n') {
            end_line();
        } else {
            line.push_back(static_cast<char>(c));
            pending = true;
        }
    }
    if (pending) end_line();
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string trimmed(const std::string& text, std::size_t begin, std::size_t end) {
    while (begin < end && is_space(text[begin])) ++begin;
    while (end > begin && is_space(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool only_blanks(const std::string& line) {
    for (char c : line) {
        if (!is_blank(c)) return false;
    }
    return true;
}

// What the scan of the file found for one key.
struct key_places {
    int match = -1;            // the last line that sets the key
    bool match_outside = false;  // that line stands before any section header
    int section_last = -1;     // the section's last line that is neither blank nor a header
    int section_header = -1;   // the section's last header
};

key_places scan(const std::vector<std::string>& lines, const std::string& key, const std::string& section) {
    key_places places;
    bool in_section = false;   // some header has been met
    std::string current;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        std::size_t comment = line.find_first_of(";#");
        std::size_t end = comment == std::string::npos ? line.size() : comment;
        std::string text = trimmed(line, 0, end);
        if (!text.empty() && text[0] == '[' && text.find(']') != std::string::npos) {
            // Whatever follows the ']' is ignored here, so "[display] x" still counts as the display section.
            current = trimmed(text, 1, text.find(']'));
            in_section = true;
            if (current == section) places.section_header = i;
            continue;
        }
        if (in_section && current == section && !only_blanks(line)) places.section_last = i;
        std::size_t equals = text.find('=');
        if (equals == std::string::npos || (!text.empty() && text[0] == '[')) continue;
        std::string name = trimmed(text, 0, equals);
        std::string full = in_section ? current + "." + name : name;
        if (full == key) {
            places.match = i;
            places.match_outside = !in_section;
        }
    }
    return places;
}

void write_key(std::vector<std::string>& lines, const char* key, const char* value) {
    const char* dot = std::strchr(key, '.');
    if (dot == nullptr) return;
    std::string section(key, static_cast<std::size_t>(dot - key));
    std::string name(dot + 1);
    std::string entry = name + " = " + value;
    if (lines.empty()) {
        lines.push_back("[" + section + "]");
        lines.push_back(entry);
        return;
    }
    key_places places = scan(lines, key, section);
    if (places.match >= 0) {
        std::string& line = lines[static_cast<std::size_t>(places.match)];
        std::string rewritten = (places.match_outside ? std::string(key) : name) + " = " + value;
        std::size_t comment = line.find_first_of(";#");
        if (comment != std::string::npos) rewritten += " " + line.substr(comment, kept_comment_length);
        line = rewritten;
        return;
    }
    int after = places.section_last >= 0 ? places.section_last : places.section_header;
    if (after >= 0) {
        lines.insert(lines.begin() + after + 1, entry);
        return;
    }
    if (!lines.back().empty()) lines.push_back("");
    lines.push_back("[" + section + "]");
    lines.push_back(entry);
}

}  // namespace

void set_ini_path(const char* path, const char* start_from) {
    // A path that does not fit would name another file: then nothing is written at all.
    first_lines_path[0] = '\0';
    if (std::strlen(path) >= sizeof settings_path) {
        settings_path[0] = '\0';
        return;
    }
    std::snprintf(settings_path, sizeof settings_path, "%s", path);
    if (std::strlen(start_from) < sizeof first_lines_path)
        std::snprintf(first_lines_path, sizeof first_lines_path, "%s", start_from);
}

const char* ini_path() { return settings_path; }

int save_settings(const char* const* keys, int count) {
    if (settings_path[0] == '\0' || count <= 0) return 0;
    std::vector<std::string> lines;
    // The first rewrite of a settings file kept in the user's folder keeps every line of the one it stands in for.
    const char* source = settings_path;
    std::FILE* probe = std::fopen(settings_path, "rb");
    if (probe) std::fclose(probe);
    else if (errno == ENOENT && first_lines_path[0]) source = first_lines_path;
    if (!read_lines(source, lines)) {
        std::fprintf(stderr, "quil: can't read %s\n", source);
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        char value[value_capacity];
        if (!format_setting(keys[i], value, sizeof value)) continue;
        write_key(lines, keys[i], value);
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    // The new file reaches the disk whole before it takes the old one's place, so that a crash or a power cut
    // leaves either the old settings or the new ones, never an empty file.
    char error[ini_path_capacity + 32];
    if (write_whole_file(settings_path, text.data(), text.size(), error, sizeof error) < 0) {
        std::fprintf(stderr, "quil: %s\n", error);
        return -1;
    }
    return 0;
}

// ini.cpp -- read_ini: the settings file as a list of section.key = value entries with their line numbers
#include "settings/ini.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr int line_capacity = 256;     // a line holds at most 255 characters; the rest is read as a line of its own
constexpr int section_capacity = 32;   // a section name holds at most 31 characters

// Cuts white space off both ends of `text` in place and returns where it now begins.
char* trim(char* text) {
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    std::size_t length = std::strlen(text);
    while (length > 0 && std::isspace(static_cast<unsigned char>(text[length - 1]))) --length;
    text[length] = '\0';
    return text;
}

// Copies at most capacity - 1 characters of `text`.
void copy_text(char* out, std::size_t capacity, const char* text) {
    std::snprintf(out, capacity, "%s", text);
}

// One line into `line`, its line feed kept. Returns false at the end of the file or on a read error.
bool read_line(std::FILE* file, char (&line)[line_capacity]) {
    if (std::fgets(line, line_capacity, file) == nullptr) return false;
    std::size_t length = std::strlen(line);
    if (length == line_capacity - 1 && line[length - 1] != '\n') {
        // A line of exactly 255 characters ends with its line feed just outside the buffer: take it here, so
        // that the line feed does not count as an empty line of its own and shift every later line number.
        int next = std::getc(file);
        if (next != '\n' && next != EOF) std::ungetc(next, file);
    }
    return true;
}

}  // namespace

int read_ini(const char* path, ini_entry* entries, int capacity) {
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) return 0;
    char section[section_capacity] = "";
    int count = 0;
    int line_number = 0;
    char buffer[line_capacity];
    while (read_line(file, buffer)) {
        ++line_number;
        buffer[std::strcspn(buffer, ";#")] = '\0';
        char* text = trim(buffer);
        if (*text == '\0') continue;
        if (*text == '[') {
            char* close = std::strchr(text, ']');
            if (close == nullptr || close[1] != '\0') {
                std::fprintf(stderr, "quil: %s:%d: bad section header\n", path, line_number);
                continue;
            }
            *close = '\0';
            copy_text(section, sizeof section, trim(text + 1));
            continue;
        }
        char* equals = std::strchr(text, '=');
        if (equals == nullptr) {
            std::fprintf(stderr, "quil: %s:%d: expected key = value\n", path, line_number);
            continue;
        }
        if (count >= capacity) {
            std::fprintf(stderr, "quil: %s:%d: too many settings, ignoring the rest\n", path, line_number);
            break;
        }
        *equals = '\0';
        const char* key = trim(text);
        const char* value = trim(equals + 1);
        ini_entry& entry = entries[count++];
        if (section[0] != '\0') {
            std::snprintf(entry.name, sizeof entry.name, "%s.%s", section, key);
        } else {
            copy_text(entry.name, sizeof entry.name, key);
        }
        copy_text(entry.value, sizeof entry.value, value);
        entry.line = line_number;
    }
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? -1 : count;
}

// ini.cpp -- read_ini: the settings file as a list of section.key = value entries with their line numbers
#include "settings/ini.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "files/regular_file.h"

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

// One bad line: its message while fewer than max_bad_line_messages were printed, else only counted, so that a
// file of endless bad lines cannot flood the terminal.
void report_bad_line(const char* path, int line_number, const char* what, int& bad_lines) {
    if (bad_lines++ < max_bad_line_messages) std::fprintf(stderr, "quil: %s:%d: %s\n", path, line_number, what);
}

}  // namespace

std::FILE* open_settings_file(const char* path) { return open_regular_file(path, ini_read_limit); }

int read_ini(const char* path, ini_entry* entries, int capacity) {
    std::FILE* file = open_settings_file(path);
    if (file == nullptr) return errno == EINVAL || errno == EFBIG ? -1 : 0;
    char section[section_capacity] = "";
    int count = 0;
    int line_number = 0;
    int bad_lines = 0;
    char buffer[line_capacity];
    while (read_line(file, buffer)) {
        ++line_number;
        buffer[std::strcspn(buffer, ";#")] = '\0';
        char* text = trim(buffer);
        if (*text == '\0') continue;
        if (*text == '[') {
            char* close = std::strchr(text, ']');
            if (close == nullptr || close[1] != '\0') {
                report_bad_line(path, line_number, "bad section header", bad_lines);
                continue;
            }
            *close = '\0';
            copy_text(section, sizeof section, trim(text + 1));
            continue;
        }
        char* equals = std::strchr(text, '=');
        if (equals == nullptr) {
            report_bad_line(path, line_number, "expected key = value", bad_lines);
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
    if (bad_lines > max_bad_line_messages)
        std::fprintf(stderr, "quil: %s: %d more bad lines passed over\n", path, bad_lines - max_bad_line_messages);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? -1 : count;
}

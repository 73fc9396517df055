// test_files.cpp -- temporary folders, whole-file reads and writes, and runs of the built programs
#include "support/test_files.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "settings/player_files.h"

// Gives the tests temporary folders, scoped environment variables, whole-file reads and writes,
// and runs of other programs. The scoped objects undo their work in their destructors. The public
// run functions all end in run_limited, which builds one shell command, sends the output to two
// files in the run's folder and reads them back into a program_run. The picture check uses the
// same path to start a Python script. Folder names are joined by plain concatenation, so a folder
// passed in must end in '/', as temp_folder::path does.
temp_folder::temp_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quil-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in the string's own buffer, so pattern holds the
    // real folder name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("can't make a temporary folder");
    path = pattern + "/";
}

temp_folder::~temp_folder() {
    // The error_code form keeps remove_all from throwing out of a destructor; a folder that can't
    // be removed is simply left.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

scoped_environment::scoped_environment(const char* variable, const char* value) : name(variable) {
    // The old value is copied before setenv, which may invalidate the pointer from getenv. was_set
    // tells an unset variable from one set to an empty string, so each is put back as it was.
    if (const char* old = std::getenv(variable)) {
        was_set = true;
        old_value = old;
    }
    if (value) setenv(variable, value, 1);
    else unsetenv(variable);
}

scoped_environment::~scoped_environment() {
    if (was_set) setenv(name.c_str(), old_value.c_str(), 1);
    else unsetenv(name.c_str());
}

// The "data/quil/" part follows the XDG_DATA_HOME that this object sets, and folder_key turns the
// folder's path into the last folder name.
std::string scoped_user_folders::data_folder_for(const std::string& folder) const {
    char key[1200];
    folder_key(folder.c_str(), key, sizeof key);
    return root.path + "data/quil/" + key + "/";
}

// Tries to create a file instead of looking at the mode bits, because root may write whatever the
// bits say.
bool read_only_is_kept() {
    temp_folder folder;
    chmod(folder.path.c_str(), 0555);
    const std::string probe = folder / "probe";
    std::FILE* file = std::fopen(probe.c_str(), "wb");
    if (file) {
        std::fclose(file);
        std::remove(probe.c_str());
    }
    chmod(folder.path.c_str(), 0755);
    return file == nullptr;
}

void write_text_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

void write_bytes_file(const std::string& path, const byte_buffer& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// A file that is missing or can't be opened reads as empty text, which the picture check uses to
// notice a picture that was not written.
std::string read_text_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

namespace {

// Inside single quotes the shell leaves everything alone but the quote itself, so that one is
// closed, escaped and reopened: it's becomes 'it'\''s'.
std::string shell_quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The run of `program`, under coreutils' timeout when `seconds` is above 0.
program_run run_limited(int seconds, const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& folder, const std::vector<std::string>& environment) {
    std::string command = "cd " + shell_quoted(folder) + " && env -u DISPLAY -u WAYLAND_DISPLAY"
                          " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy APPIMAGE=" + shell_quoted(folder + "quil");
    // These come after the defaults because env applies assignments in order and the last one
    // wins. An entry for APPIMAGE or SDL_VIDEODRIVER therefore replaces the value set above.
    for (const std::string& entry : environment) command += " " + shell_quoted(entry);
    // timeout ends the program with SIGTERM, then SIGKILL five seconds later, and exits with 124 when it did.
    if (seconds > 0) command += " timeout -k 5 " + std::to_string(seconds);
    command += " " + shell_quoted(program);
    for (const std::string& argument : arguments) command += " " + shell_quoted(argument);
    std::string out_path = folder + ".stdout";
    std::string err_path = folder + ".stderr";
    command += " >" + shell_quoted(out_path) + " 2>" + shell_quoted(err_path);

    program_run run;
    int status = std::system(command.c_str());
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // timeout passes on a signal that ended the program by ending itself with it; 124 and 137 are its own.
    if (seconds > 0 && (run.exit_code == 124 || run.exit_code == 137)) {
        run.timed_out = true;
        // A run that was stopped gets no exit code of its own, so it can't be mistaken for a
        // program that returned 124.
        run.exit_code = -1;
    }
    run.out = read_text_file(out_path);
    run.err = read_text_file(err_path);
    // Removed once read, so a test that lists the folder finds only what the program left there.
    std::remove(out_path.c_str());
    std::remove(err_path.c_str());
    return run;
}

}  // namespace

program_run run_program(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& folder, const std::vector<std::string>& environment) {
    return run_limited(0, program, arguments, folder, environment);
}

program_run run_quil_within(int seconds, const std::vector<std::string>& arguments, const std::string& folder,
                            const std::vector<std::string>& environment) {
    return run_limited(seconds, QUIL_PROGRAM, arguments, folder, environment);
}

program_run run_quil(const std::vector<std::string>& arguments, const std::string& folder,
                     const std::vector<std::string>& environment) {
    return run_program(QUIL_PROGRAM, arguments, folder, environment);
}

// Without a line end find gives npos, and substr then returns the whole text.
std::string first_line(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// The script runs from a scratch folder while made is also read from the current one, so made must
// be an absolute path.
void expect_reference_picture(const std::string& made, const std::string& name) {
    const std::string reference = std::string(QUIL_REFERENCE_PICTURES) + "/" + name;
    const std::string script = std::string(QUIL_REFERENCE_PICTURES) + "/../support/reference_picture.py";
    ASSERT_FALSE(read_text_file(made).empty()) << made << " was not written";
    temp_folder scratch;
    const char* update = std::getenv("QUIL_UPDATE_PICTURES");
    if (update && std::string(update) == "1") {
        program_run kept = run_program("python3", {script, "keep", made, reference}, scratch.path);
        EXPECT_EQ(kept.exit_code, 0) << kept.err;
        return;
    }
    program_run compared = run_program("python3", {script, "same", made, reference}, scratch.path);
    // Drops a four-character ending, so title.png gives title.new.png; name must end in such an
    // extension.
    const std::string kept = name.substr(0, name.size() - 4) + ".new.png";  // in the folder the tests run in
    if (compared.exit_code == 0) {
        // A match clears away the picture kept by an earlier failing run.
        std::remove(kept.c_str());
        return;
    }
    write_text_file(kept, read_text_file(made));
    ADD_FAILURE() << "the picture differs from " << reference << " " << compared.err << "; the new one is " << kept
                  << " (QUIL_UPDATE_PICTURES=1 makes it the reference when the change is meant)";
}

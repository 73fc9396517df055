// test_files.h -- temporary folders, whole-file reads and writes, and runs of the built programs for the tests
#pragma once

#include <string>
#include <vector>

#include "volume/dos_exe.h"

// A fresh folder under the system's temporary folder, removed with everything in it when the object goes.
struct temp_folder {
    std::string path;  // ends in '/'
    temp_folder();
    ~temp_folder();
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;
    std::string operator/(const std::string& name) const { return path + name; }
};

// Sets an environment variable (or unsets it, for a null value) and puts the old value back at the end.
struct scoped_environment {
    std::string name;
    bool was_set = false;
    std::string old_value;
    scoped_environment(const char* variable, const char* value);
    scoped_environment(const char* variable, const std::string& value) : scoped_environment(variable, value.c_str()) {}
    ~scoped_environment();
    scoped_environment(const scoped_environment&) = delete;
    scoped_environment& operator=(const scoped_environment&) = delete;
};

// The user's data and config folders pointed at a fresh folder for one test: "data/" and "config/" in it.
struct scoped_user_folders {
    temp_folder root;
    scoped_environment data{"XDG_DATA_HOME", (root.path + "data").c_str()};
    scoped_environment config{"XDG_CONFIG_HOME", (root.path + "config").c_str()};
    // Where the player's files of the volumes in `folder` (an absolute path with its links resolved) go.
    std::string data_folder_for(const std::string& folder) const;
};

// False where a folder made read-only still takes new files (the tests run as root): tests of read-only
// folders and files then skip.
bool read_only_is_kept();

void write_text_file(const std::string& path, const std::string& text);
void write_bytes_file(const std::string& path, const byte_buffer& bytes);
std::string read_text_file(const std::string& path);
// The first line of a text of several (the first mistake a reader named), without its line end.
std::string first_line(const std::string& text);

// The picture file `made` holds the pixels of the reference picture tests/pictures/`name` (compared by
// tests/support/reference_picture.py; the references are kept compressed). With QUIL_UPDATE_PICTURES=1 in the environment it becomes the reference instead, for
// a change of the look that is meant. A mismatch keeps the new picture as NAME.new.png in the folder the tests run in.
void expect_reference_picture(const std::string& made, const std::string& name);

struct program_run {
    int exit_code = -1;       // -1 when the program was ended by a signal
    std::string out;          // standard output
    std::string err;          // standard error
    bool timed_out = false;   // stopped by the time limit of run_quil_within
};

// Runs a program in `folder` with the arguments, SDL's dummy drivers, no display, and `environment` entries
// ("NAME=value") added. APPIMAGE is set to a file in `folder` unless `environment` names it, so the program's
// own folder is the test's folder and no settings file of the machine is read.
program_run run_program(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& folder, const std::vector<std::string>& environment = {});
program_run run_quil(const std::vector<std::string>& arguments, const std::string& folder,
                     const std::vector<std::string>& environment = {});
// As run_quil, but a run still going after `seconds` is stopped and marked timed out, so that a program that
// hangs fails its test instead of holding it up.
program_run run_quil_within(int seconds, const std::vector<std::string>& arguments, const std::string& folder,
                            const std::vector<std::string>& environment = {});

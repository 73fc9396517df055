// player_files.h -- where the player's own files live: beside the game's files, or in the user's own folders
#pragma once

#include <cstddef>

constexpr std::size_t player_path_capacity = 1100;  // as long as the path of any file beside a volume

// The user's folder for the game's data, "$XDG_DATA_HOME/quil/" (by default "~/.local/share/quil/"), and the
// settings file kept in the user's config folder, "$XDG_CONFIG_HOME/quil/quil.ini" (by default
// "~/.config/quil/quil.ini"). False when neither the variable nor HOME names an absolute folder.
bool user_data_folder(char* out, std::size_t capacity);
bool user_config_file(char* out, std::size_t capacity);

// The name of the folder inside the user's data folder that keeps the files of the volumes in the folder with
// this absolute path: the path without its first '/', each further '/' written '-', and '-', '%', control
// characters and the characters few file systems take written %XX (a leading '.' too, so the folder is never
// hidden), so two folders never share one. Names too long for a file system keep their start and end in "%%"
// and a hash of the whole path. The root folder is "-".
void folder_key(const char* absolute_folder, char* out, std::size_t capacity);

// The folder inside the user's data folder for the volumes in `volume_folder`, "$XDG_DATA_HOME/quil/KEY/" with
// the folder key of its absolute path. False when there is no user's data folder or the path does not fit.
bool player_data_folder(const char* volume_folder, char* out, std::size_t capacity);

// True when new files can be made in the folder ("" is the current folder).
bool folder_writable(const char* folder);
// True when the file exists and may be written; or, when it does not exist, its folder can be written.
bool file_writable(const char* path);

// Makes the folders above the file that do not exist yet, readable by the user only. True when they all exist.
bool make_parent_folders(const char* path);

constexpr bool for_reading = false;
constexpr bool for_writing = true;

// The player's file "BASE.EXTENSION" (high scores, saved games, the special notice's marker) of the volume in
// `folder`. The copy in the user's data folder wins when it exists; otherwise the file lives beside the volume,
// except that a file to write goes to the user's data folder (made now) when the volume's folder cannot be
// written. Empty when the path does not fit.
void player_file_path(const char* folder, const char* base_name, const char* extension, bool writing, char* out,
                      std::size_t capacity);

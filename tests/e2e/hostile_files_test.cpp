// hostile_files_test.cpp -- runs of the built program with each file it reads damaged, swapped or unreadable
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/test_files.h"
#include "volume_kit/volume_kit.h"

namespace {

namespace fs = std::filesystem;

// A hang becomes a failure after this long; a run takes well under a second.
constexpr int run_seconds = 30;
// Bigger than any file the program reads whole (a volume's executable is refused from 4 MiB); made sparse.
constexpr std::uintmax_t huge_length = 256u << 20;

enum class damage { cut_half, cut_anywhere, flip_one_bit, flip_many_bits, random_bytes, empty, huge, folder, fifo,
                    read_only };

const struct {
    damage kind;
    const char* name;
} damages[] = {
    {damage::cut_half, "cut in half"},
    {damage::cut_anywhere, "cut anywhere"},
    {damage::flip_one_bit, "one bit flipped"},
    {damage::flip_many_bits, "many bits flipped"},
    {damage::random_bytes, "random bytes"},
    {damage::empty, "empty"},
    {damage::huge, "huge"},
    {damage::folder, "a folder"},
    {damage::fifo, "a FIFO"},
    {damage::read_only, "read-only"},
};

// Each file the program reads, a headless run that reads it, and what that run says when the file is a folder
// or a FIFO, or (`huge_refused`) longer than its reader takes. Its other damages may say anything in the
// program's style.
const struct file_row {
    const char* name;
    std::vector<std::string> arguments;
    const char* refused_err;
    int refused_exit;
    bool huge_refused;
} files[] = {
    {"QUIL1.EXE", {"QUIL1.EXE", "--level", "1", "--script", "10 20r 3rj 20r", "--screenshot", "out.png"},
     "quil: can't read QUIL1.EXE\n", 1, true},
    {"QUIL1.IGS", {"QUIL1.EXE", "--level", "1", "--script", "10 20r 3rj 20r", "--screenshot", "out.png"},
     "quil: can't read QUIL1.IGS\n", 1, false},
    {"QUIL1.CF1", {"--screenshot", "out.png"}, "quil: can't open QUIL1.CF1\n", 1, false},
    {"QUIL1.CF2", {"--show", "menu"}, "quil: can't open QUIL1.CF2\n", 1, false},
    {"QUIL1.HS", {"--show", "hiscores"}, "", 0, true},
    {"QUIL1.KBD", {"--script", "5 5rj 5fj"}, "", 0, false},
    {"QUIL1.SV1", {"--script", "3 1R 3"}, "", 0, false},
    {"QUIL1.SV2", {"--script", "3 1R 3"}, "", 0, true},
    {"QUIL1.SPD", {"--show", "title"}, "", 0, false},
    {"quil.ini", {"--config", "quil.ini", "--print-settings"}, "quil: can't read quil.ini\n", 0, true},
};

// The files beside the volume's own four that the runs above read, as the game writes them.
void write_companions(const std::string& folder) {
    std::string table;
    for (int i = 0; i < 10; ++i) table += std::to_string(50000 - 4000 * i) + "PLAYER " + std::to_string(i) + "\r\n";
    write_text_file(folder + "QUIL1.HS", table);
    write_text_file(folder + "QUIL1.KBD", "B");
    write_bytes_file(folder + "QUIL1.SV1", {1, 5});
    write_text_file(folder + "QUIL1.SV2", "1234\r\n");
    write_text_file(folder + "QUIL1.SPD", "");
    write_text_file(folder + "quil.ini", "[game]\npreset = enhanced\n\n[display]\ncrt = on ; CRT look\n");
}

// What a file is, to tell afterwards whether the run changed it: kind, length, time of change, and the bytes of
// any file short enough to compare.
struct file_state {
    fs::file_type type;
    std::uintmax_t length;
    timespec changed;
    std::string bytes;
    bool operator==(const file_state& other) const {
        return type == other.type && length == other.length && changed.tv_sec == other.changed.tv_sec &&
               changed.tv_nsec == other.changed.tv_nsec && bytes == other.bytes;
    }
};

std::map<std::string, file_state> folder_state(const std::string& folder) {
    std::map<std::string, file_state> state;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        struct stat status{};
        lstat(entry.path().c_str(), &status);
        file_state& file = state[entry.path().filename().string()];
        file.type = entry.symlink_status().type();
        file.length = file.type == fs::file_type::regular ? static_cast<std::uintmax_t>(status.st_size) : 0;
        file.changed = status.st_mtim;
        if (file.type == fs::file_type::regular && file.length <= (1u << 20)) file.bytes = read_text_file(entry.path());
    }
    return state;
}

// Puts the damaged form of `original` at `path`. False when the damage leaves a file of no bytes unchanged.
bool damage_file(const std::string& path, const std::string& original, damage kind, std::mt19937& random) {
    std::string bytes = original;
    std::size_t length = bytes.size();
    auto anywhere = [&](std::size_t below) { return std::uniform_int_distribution<std::size_t>(0, below - 1)(random); };
    switch (kind) {
    case damage::cut_half:
    case damage::cut_anywhere:
    case damage::flip_one_bit:
    case damage::flip_many_bits:
        if (length == 0) return false;
        break;
    default:
        break;
    }
    fs::remove(path);
    switch (kind) {
    case damage::cut_half: bytes.resize(length / 2); break;
    case damage::cut_anywhere: bytes.resize(anywhere(length)); break;
    case damage::flip_one_bit: bytes[anywhere(length)] ^= static_cast<char>(1 << anywhere(8)); break;
    case damage::flip_many_bits:
        for (int i = 0; i < 64; ++i) bytes[anywhere(length)] ^= static_cast<char>(1 << anywhere(8));
        break;
    case damage::random_bytes:
        for (char& c : bytes) c = static_cast<char>(anywhere(256));
        if (bytes.empty()) bytes = "\x7f\x01\xfe";
        break;
    case damage::empty: bytes.clear(); break;
    case damage::huge:
        write_text_file(path, bytes);
        fs::resize_file(path, huge_length);
        return true;
    case damage::folder: fs::create_directory(path); return true;
    case damage::fifo: mkfifo(path.c_str(), 0644); return true;
    case damage::read_only:
        write_text_file(path, bytes);
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        return true;
    }
    write_text_file(path, bytes);
    return true;
}

// Runs every file row with every damage over the volume in `source` (QUIL1.EXE, .IGS, .CF1, .CF2). Each run must
// end by itself with one of the program's exit codes, say anything it says in its own style, change none of the
// files it found and leave nothing behind but the pictures it was asked for.
void run_damaged(const std::string& source) {
    temp_folder outside;  // where the program would keep the user's own files
    const std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + outside / "config",
                                                  "XDG_DATA_HOME=" + outside / "data"};
    std::mt19937 random(1);
    for (const file_row& file : files) {
        for (const auto& d : damages) {
            SCOPED_TRACE(std::string(file.name) + ", " + d.name);
            temp_folder folder;
            for (const char* name : {"QUIL1.EXE", "QUIL1.IGS", "QUIL1.CF1", "QUIL1.CF2"})
                fs::copy_file(source + name, folder / name);
            write_companions(folder.path);
            std::string original = read_text_file(folder / file.name);
            if (!damage_file(folder / file.name, original, d.kind, random)) continue;

            std::map<std::string, file_state> before = folder_state(folder.path);
            program_run run = run_quil_within(run_seconds, file.arguments, folder.path, environment);
            EXPECT_FALSE(run.timed_out) << "still running after " << run_seconds << " s";
            EXPECT_TRUE(run.exit_code == 0 || run.exit_code == 1 || run.exit_code == 2) << run.exit_code;
            std::size_t line = 0;
            while (line < run.err.size()) {
                std::size_t end = run.err.find('\n', line);
                std::string text = run.err.substr(line, end == std::string::npos ? end : end - line + 1);
                EXPECT_EQ(text.rfind("quil: ", 0), 0u) << text;
                if (end == std::string::npos) break;
                line = end + 1;
            }
            bool refused = d.kind == damage::folder || d.kind == damage::fifo ||
                           (d.kind == damage::huge && file.huge_refused);
            if (refused) {
                EXPECT_EQ(run.err, file.refused_err);
                EXPECT_EQ(run.exit_code, file.refused_exit);
            } else if (d.kind == damage::huge || d.kind == damage::read_only) {
                EXPECT_EQ(run.err, "");
                EXPECT_EQ(run.exit_code, 0);
            }

            std::map<std::string, file_state> after = folder_state(folder.path);
            for (const auto& [name, state] : before) {
                auto found = after.find(name);
                EXPECT_TRUE(found != after.end() && found->second == state) << name << " changed";
            }
            for (const auto& [name, state] : after)
                EXPECT_TRUE(before.count(name) || name.ends_with(".png")) << name << " was made";
        }
    }
}

TEST(HostileFiles, KitVolumeRunsEndCleanlyWhateverStandsInAFilesPlace) {
    temp_folder source;
    std::string error;
    ASSERT_EQ(write_kit_volume(make_kit_volume(1), source.path, error), 0) << error;
    run_damaged(source.path);
}

TEST(HostileFiles, DemoVolumeRunsEndCleanlyWhateverStandsInAFilesPlace) {
    temp_folder source;
    program_run made = run_program(QUIL_MKVOLUME, {"--content", QUIL_CONTENT, "."}, source.path);
    ASSERT_EQ(made.exit_code, 0) << made.err;
    run_damaged(source.path);
}

}  // namespace

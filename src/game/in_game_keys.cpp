// in_game_keys.cpp -- the DOS game's keys during play, its question boxes, and saved games
#include "game/in_game_keys.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "files/regular_file.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/session.h"
#include "game/status_line.h"
#include "host/clock.h"
#include "input/dos_keyboard.h"
#include "input/key_waits.h"
#include "picture/smooth_recording.h"
#include "picture/text.h"
#include "settings/player_files.h"
#include "settings/whole_file.h"
#include "sound/speaker.h"
#include "volume/volume_image.h"

namespace {

constexpr std::uint8_t box_colour = 1;
constexpr std::uint8_t box_text_colour = 2;
constexpr std::uint8_t question_mark_colour = 3;

constexpr int freeze_pause_ms = 300;   // lets go of F5 before looking for it again
constexpr int sound_box_ms = 551;      // how long the sound switch's box holds the game

// QUILn.SV2 holds the score as the game writes it: at most ten digits and CR LF. A longer file is a damaged one,
// passed over like a missing one, with room left for blanks a hand edit may have added.
constexpr std::uint64_t sv2_read_limit = 64;

bool yes_or_no(int code, int) { return code == dos_y || code == dos_n; }
bool pause_key(int code, int) { return code == dos_f5; }

void draw_lines(const char* const* lines, int count, int row, int column) {
    for (int i = 0; i < count; ++i) draw_game_text(box_colour, lines[i], row + i, column);
}

// Q: the quit question. Y (or the window closing) ends the session.
keys_outcome quit_question() {
    static const char* const box[] = {"************", "*          *", "*          *", "************"};
    draw_lines(box, 4, 10, 14);
    draw_game_text(box_text_colour, "  PAUSED  ", 11, 15);
    draw_game_text(box_text_colour, "QUIT (Y/N)", 12, 15);
    // Closing the window answers yes; so does a run without one, where nobody could answer.
    const bool yes = wait_scan_code(yes_or_no, wait_route::question) != dos_n;
    if (!yes) return keys_outcome::go_on;  // the box stays until the next step draws the play area over it
    speaker_off();
    return keys_outcome::end_session;
}

// R answered yes: the level left behind gets its map back, and the saved level begins.
void restore_level() {
    put_back_level_map();
    restore_game();
    forget_tracks();
    game.progress.restart_level = true;
    draw_score();
}

void give_up() {
    game.player.hit = true;
    game.player.death_x = game.player.x;
    game.player.death_y = game.player.y;
}

// F5 holds the game until F5 is pressed again (or is still down after the first pause).
void freeze() {
    wait_ms(freeze_pause_ms);
    wait_scan_code(pause_key);
    wait_ms(freeze_pause_ms);
}

void sound_switch() {
    static const char* const box[] = {"************", "*          *", "************"};
    draw_lines(box, 3, 11, 14);
    // The box names the state the sound is switched to.
    draw_game_text(box_text_colour, game.sound_on ? "SOUND OFF." : "SOUND  ON.", 12, 15);
    game.sound_on = !game.sound_on;
    wait_ms(sound_box_ms);
}


// The pause menu is the front end's: the session's outward calls open it, when it has one.
keys_outcome open_pause_menu() {
    if (!session.hooks || !session.hooks->pause_menu) return keys_outcome::go_on;
    const pause_result result = session.hooks->pause_menu();
    if (result.end_game) return keys_outcome::end_session;
    return result.physics_switched ? keys_outcome::switch_rules : keys_outcome::go_on;
}

}  // namespace

keys_outcome in_game_keys() {
    switch (game.keys.scan_code) {
    case dos_menu_request:
    case dos_esc:
        return open_pause_menu();
    case dos_q:
        return quit_question();
    case dos_s:
        if (confirm_box("  SAVING..  ")) save_game();
        return keys_outcome::go_on;
    case dos_r:
        // The step is skipped whatever the answer.
        if (confirm_box(" RESTORING.")) restore_level();
        return keys_outcome::skip_step;
    case dos_f6:
        give_up();
        return keys_outcome::go_on;
    case dos_f5:
        freeze();
        return keys_outcome::go_on;
    case dos_f1:
        sound_switch();
        return keys_outcome::go_on;
    default:
        return keys_outcome::go_on;
    }
}

bool confirm_box(const char* title) {
    static const char* const box[] = {"**************", "*            *", "*            *", "*            *",
                                      "**************"};
    draw_lines(box, 5, 11, 13);
    draw_game_text(box_text_colour, title, 12, 14);
    draw_game_text(box_text_colour, "ARE YOU SURE", 13, 14);
    draw_game_text(box_text_colour, "   (Y/N) ", 14, 14);
    draw_game_text(question_mark_colour, "?", 14, 23);
    if (session.scripted) return true;

    // Closing the window answers no: nothing is saved or restored on the way out.
    return wait_scan_code(yes_or_no, wait_route::question) == dos_y;
}

bool save_game() {
    char sv1[player_path_capacity];
    char sv2[player_path_capacity];
    player_file_path(game.volume->folder, game.volume->base_name, "SV1", for_writing, sv1, sizeof sv1);
    player_file_path(game.volume->folder, game.volume->base_name, "SV2", for_writing, sv2, sizeof sv2);
    const std::uint8_t start[2] = {static_cast<std::uint8_t>(game.progress.level & 0xFF),
                                   static_cast<std::uint8_t>(game.progress.level_start_shots & 0xFF)};
    char score[32];
    int length = std::snprintf(score, sizeof score, "%lu\r\n",
                               static_cast<unsigned long>(game.progress.level_start_score));
    // The two files are written whole before either replaces the old save, so a save cut short leaves the old
    // one; only a kill between the two renames can leave the new SV1 beside the old SV2. The DOS game stopped
    // without a word when a file could not be written (one made read-only, say); the game goes on as it did,
    // and the reason is told on standard error.
    const whole_file files[2] = {{sv1, start, sizeof start}, {sv2, score, static_cast<std::size_t>(length)}};
    char error[player_path_capacity + 32];
    if (write_whole_files(files, 2, error, sizeof error) < 0) {
        std::fprintf(stderr, "quil: %s\n", error);
        return false;
    }
    return true;
}

void restore_game() {
    char path[player_path_capacity];
    player_file_path(game.volume->folder, game.volume->base_name, "SV1", for_reading, path, sizeof path);
    // Two bytes are read, whatever follows them; a folder, FIFO or device is passed over like a missing file.
    std::FILE* file = open_regular_file(path, any_length);
    if (!file) return;
    // A byte missing at the end of a damaged file reads as 255.
    int level = std::fgetc(file);
    int shots = std::fgetc(file);
    std::fclose(file);
    game.progress.level = level == EOF ? 255 : level;
    game.progress.level_start_shots = shots == EOF ? 255 : shots;

    player_file_path(game.volume->folder, game.volume->base_name, "SV2", for_reading, path, sizeof path);
    file = open_regular_file(path, sv2_read_limit);
    if (file) {
        unsigned long score = 0;
        if (std::fscanf(file, "%lu", &score) == 1) game.progress.level_start_score = static_cast<long>(score);
        std::fclose(file);
    }
    game.progress.score = game.progress.level_start_score;
    game.progress.shots = game.progress.level_start_shots;
    draw_game_text(0, "        ", 0, 32);
}

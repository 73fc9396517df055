// in_game_keys.cpp -- the DOS game's keys during play, its question boxes, and saved games
#include "game/in_game_keys.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "files/regular_file.h"
#include "game/game_hooks.h"
#include "game/run_timer.h"
#include "game/game_state.h"
#include "game/replay_file.h"
#include "game/play_session.h"
#include "game/quick_keys.h"
#include "game/replay_recording.h"
#include "game/session.h"
#include "game/status_line.h"
#include "host/clock.h"
#include "host/live_switches.h"
#include "input/dos_keyboard.h"
#include "input/key_waits.h"
#include "picture/smooth_recording.h"
#include "picture/text.h"
#include "settings/player_files.h"
#include "settings/settings.h"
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

// The answer to a question: a replay's recorded one, or else the one `ask` gets, recorded when the game is.
bool answer(bool (*ask)()) {
    if (session.replayed) return session.replayed->event == replay_event::answered_yes;
    const bool yes = ask();
    if (recording()) record_event(yes ? replay_event::answered_yes : replay_event::answered_no);
    return yes;
}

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
    const bool yes = answer([] { return wait_scan_code(yes_or_no, wait_route::question) != dos_n; });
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
    if (!session.replayed) wait_scan_code(pause_key);  // a replay's viewer pauses with keys of the replay's own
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


// What a saved game holds: the level it was saved on, with the shots and score the level began with.
struct saved_start {
    int level = 0, shots = 0;
    long score = 0;
};

// QUILn.SV1 and QUILn.SV2 read into `start`; false when there is no saved game (SV1 cannot be opened).
bool read_saved_game(saved_start& start) {
    // A save whose writer was killed after it decided on the new pair is put in place first, so the pair read
    // is all old or all new.
    char sv1[player_path_capacity];
    char sv2[player_path_capacity];
    player_file_path(game.volume->folder, game.volume->base_name, "SV1", for_reading, sv1, sizeof sv1);
    player_file_path(game.volume->folder, game.volume->base_name, "SV2", for_reading, sv2, sizeof sv2);
    const char* const pair[2] = {sv1, sv2};
    complete_whole_files(pair, 2);

    char path[player_path_capacity];
    player_file_path(game.volume->folder, game.volume->base_name, "SV1", for_reading, path, sizeof path);
    // Two bytes are read, whatever follows them; a folder, FIFO or device is passed over like a missing file.
    std::FILE* file = open_regular_file(path, any_length);
    if (!file) return false;
    // A byte missing at the end of a damaged file reads as 255.
    int level = std::fgetc(file);
    int shots = std::fgetc(file);
    std::fclose(file);
    start.level = level == EOF ? 255 : level;
    start.shots = shots == EOF ? 255 : shots;

    player_file_path(game.volume->folder, game.volume->base_name, "SV2", for_reading, path, sizeof path);
    file = open_regular_file(path, sv2_read_limit);
    if (file) {
        unsigned long score = 0;
        if (std::fscanf(file, "%lu", &score) == 1) start.score = static_cast<long>(score);
        std::fclose(file);
    }
    return true;
}

// The pause menu is the front end's: the session's outward calls open it, when it has one.
// A replay decides as the recorded game's menu did, without showing it; the physics it chose is switched to.
keys_outcome open_pause_menu() {
    if (session.replayed) {
        switch (session.replayed->event) {
        case replay_event::menu_ended_game:
        case replay_event::slot_loaded:
            return keys_outcome::end_session;
        case replay_event::menu_switched_rules:
            switch_physics(session.replayed->physics ? physics_modern : physics_classic);
            return keys_outcome::switch_rules;
        default:
            return keys_outcome::go_on;
        }
    }
    if (!session.hooks || !session.hooks->pause_menu) return keys_outcome::go_on;
    const pause_result result = session.hooks->pause_menu();
    if (result.end_game) {
        if (recording()) record_event(replay_event::menu_ended_game);
        return keys_outcome::end_session;
    }
    if (result.loaded) {
        // The replay of the game left behind ends here, as it stood; the slot's game is not recorded.
        if (recording()) {
            record_event(replay_event::slot_loaded);
            keep_recorded_game();
        }
        put_slot_game(*result.loaded, result.loaded_taken_back);
        return keys_outcome::game_loaded;
    }
    if (!result.physics_switched) return keys_outcome::go_on;
    if (recording()) record_event(replay_event::menu_switched_rules, active_settings.physics == physics_modern);
    return keys_outcome::switch_rules;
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
    // A key script answers yes. Closing the window answers no: nothing is saved or restored on the way out.
    if (session.scripted && !session.replayed) {
        if (recording()) record_event(replay_event::answered_yes);
        return true;
    }
    return answer([] { return wait_scan_code(yes_or_no, wait_route::question) == dos_y; });
}

bool save_game() {
    if (session.replayed) return true;  // a replay never writes the player's files
    char sv1[player_path_capacity];
    char sv2[player_path_capacity];
    player_file_path(game.volume->folder, game.volume->base_name, "SV1", for_writing, sv1, sizeof sv1);
    player_file_path(game.volume->folder, game.volume->base_name, "SV2", for_writing, sv2, sizeof sv2);
    const std::uint8_t start[2] = {static_cast<std::uint8_t>(game.progress.level & 0xFF),
                                   static_cast<std::uint8_t>(game.progress.level_start_shots & 0xFF)};
    char score[32];
    int length = std::snprintf(score, sizeof score, "%lu\r\n",
                               static_cast<unsigned long>(game.progress.level_start_score));
    // The two files are written whole as one set before either replaces the old save: a save cut short leaves
    // the old pair, or a new pair that the next read (or save) puts in place whole. The DOS game stopped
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
    saved_start start;
    if (session.replayed) {
        // A replay loads what the recorded game loaded, whatever the files hold now.
        const replay_pass& pass = *session.replayed;
        if (!pass.restored) return;  // the recorded game found no saved game
        start = {pass.level, pass.shots, static_cast<long>(pass.score)};
    } else {
        start.score = game.progress.level_start_score;  // kept when QUILn.SV2 is missing or unreadable
        if (!read_saved_game(start)) return;
        if (recording()) record_restore(start.level, start.shots, start.score);
    }
    game.progress.level = start.level;
    time_entered_level();
    game.progress.level_start_shots = start.shots;
    game.progress.level_start_score = start.score;
    game.progress.score = game.progress.level_start_score;
    game.progress.shots = game.progress.level_start_shots;
    draw_game_text(0, "        ", 0, 32);
}

// replay_file.h -- the replay file: a game's start, the keys of each of its steps, and how it ended
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/game_state.h"
#include "input/dos_keyboard.h"

struct volume_image;

// What a game takes over from the game played before it in the same run of the program: a session's start and a
// level's start set much of the game's state, and the rest runs on, as it did in the DOS game (the explorer faces
// the way he last faced, the creatures' clocks run on, the sound stays switched off). A replay begins with it.
struct replay_carry {
    player_state player;
    shot_state shot;
    missile_state missile;
    drop_state drop;
    mover_clocks clocks;
    int touched_index = 0, last_cell = -1;
    std::uint8_t saved_elevator_states[max_level_entries] = {};
    float kind_timer[creature_kinds] = {};
    int kind_frame[creature_kinds] = {};
    float walk_distance = 0;
    float_position shot_at, missile_at, drop_at;  // the modern rules' places of the shot, missile and drop
    bool sound_on = true;
};
// The carry of the game as it stands, and the game given a carry: at a session's start.
replay_carry carry_of(const game_state& state);
void put_carry(const replay_carry& carry, game_state& state);

constexpr int replay_version = 3;  // 2: quick saves, quick loads and rewinds; 3: a save slot loaded
constexpr std::size_t replay_summary_capacity = 160;
constexpr std::size_t replay_version_text = 16;  // the program's version, zero-padded
constexpr std::uint64_t replay_read_limit = 64u << 20;

// How the recorded game began.
struct replay_header {
    std::uint64_t volume_hash = 0;     // replay_volume_hash of the volume it was played on
    std::uint8_t volume_number = 0;
    std::uint8_t modern = 0;           // the rules it began under: 0 classic, 1 modern
    std::uint8_t start_level = 0;      // level index, 0-19
    std::uint8_t shots = 0;
    std::uint32_t random_seed = 0;     // the random generator as the game began
    std::uint8_t quick_taps = 0;       // the setting it was played with (the keys recorded have the taps in them)
    std::int64_t date = 0;             // seconds since 1970, UTC
    char program_version[replay_version_text] = {};
    replay_carry carry;
};

// What the in-game key of a pass decided where it asked someone: the answer to a question, or the pause
// menu's choice. Playing the replay again, the pass decides the same without asking.
enum class replay_event : std::uint8_t {
    none = 0,
    answered_yes = 1,         // Q, S or R answered Y (a key script answers yes by itself)
    answered_no = 2,
    menu_ended_game = 3,      // the pause menu's QUIT TO MENU or QUIT GAME
    menu_switched_rules = 4,  // the pause menu's Options switched the physics to `physics`
    quick_loaded = 5,         // the quick save was put back instead of a step
    rewound = 6,              // rewind was held: the game went back instead of a step
    slot_loaded = 7,          // the pause menu's LOAD GAME put a save slot's game in its place: the replay ends
};
constexpr std::uint8_t last_replay_event = 7;

// One step pass of the game: the keys it began with, what its in-game key decided, and what a restore in it
// loaded instead of the files.
struct replay_pass {
    step_keys keys;
    replay_event event = replay_event::none;
    std::uint8_t physics = 0;  // with menu_switched_rules: 0 classic, 1 modern
    bool restored = false;
    std::uint8_t level = 0, shots = 0;
    std::uint64_t score = 0;
};

// How the recorded game ended.
struct replay_footer {
    char summary[replay_summary_capacity] = {};  // the summary line, with its newline
    std::uint64_t screen_hash = 0;               // replay_hash of the screen as the game ended
};

// FNV-1a, 64 bits: of the bytes, on from `hash` (the basis to start).
constexpr std::uint64_t replay_hash_basis = 14695981039346656037ull;
std::uint64_t replay_hash(const void* bytes, std::size_t length, std::uint64_t hash = replay_hash_basis);
// The volume a replay belongs to: its unpacked executable and its pictures.
std::uint64_t replay_volume_hash(const volume_image& volume);

// The passes as they are written: runs of equal passes. A pass with an event or a restore is a run of its own.
struct replay_run {
    std::uint16_t count = 0;
    replay_pass pass;
};

// The whole file for a header, the runs and a footer.
std::vector<std::uint8_t> replay_encode(const replay_header& header, const replay_run* runs, std::size_t run_count,
                                        const replay_footer& footer);

// A file read and checked: its header and footer, and where its runs are.
struct replay_contents {
    replay_header header;
    replay_footer footer;
    std::uint32_t pass_count = 0;
    const std::uint8_t* runs = nullptr;  // inside the bytes given to replay_decode, which must outlive it
    std::size_t runs_length = 0;
};

// Checks every part of a file and fills `contents`. Returns 0, or -1 with the message ("NAME is not a replay",
// "the replay is damaged", or one naming the newer version it needs) in error_text.
int replay_decode(const char* name, const std::uint8_t* bytes, std::size_t length, replay_contents& contents,
                  char* error_text, std::size_t error_capacity);

// The passes of a checked file, one after the other.
struct replay_cursor {
    const std::uint8_t* at = nullptr;
    const std::uint8_t* end = nullptr;
    replay_pass pass;
    std::uint16_t left = 0;  // further passes of the run `pass` came from
};
void start_replay_cursor(replay_cursor& cursor, const replay_contents& contents);
// The next pass; false after the last.
bool next_replay_pass(replay_cursor& cursor, replay_pass& pass);

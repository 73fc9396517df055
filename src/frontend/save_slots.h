// save_slots.h -- the save slots: nine games a player keeps of a volume, and the game kept at each level's start,
// each a small checked file of this program's own in the player's data folder
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/game_snapshot.h"

struct volume_image;

constexpr int autosave_slot = 0;  // the start of the level played last, kept by the game itself
constexpr int first_player_slot = 1;
constexpr int slot_total = 10;    // the autosave, then the player's slots 1-9
constexpr int save_slot_version = 1;
constexpr std::size_t slot_error_capacity = 1200;

// The small picture of the moment: the screen at half its width and height, four pixels a byte as CGA keeps them,
// row after row.
constexpr int thumbnail_width = 160;
constexpr int thumbnail_height = 100;
constexpr int thumbnail_row_bytes = thumbnail_width / 4;
constexpr int thumbnail_bytes = thumbnail_row_bytes * thumbnail_height;

enum class slot_status {
    empty,    // no file
    ready,    // a game of this volume that can be loaded
    damaged,  // a file that is not a whole, checked slot: shown as damaged, never loaded
    newer,    // written by a newer version of the program
    foreign,  // a game of another volume (or of this volume before it changed)
};

// What the slot screen shows of a slot, read from the file's head.
struct slot_summary {
    slot_status status = slot_status::empty;
    int level = 0;  // level index, 0-19
    bool modern = false;
    int shots = 0;
    long score = 0;
    std::int64_t date = 0;    // seconds since 1970, UTC
    bool taken_back = false;  // the game was quick loaded, rewound or loaded from a slot before it was kept
    std::uint8_t thumbnail[thumbnail_bytes] = {};
};

// The half-size picture of an image in the cga_screen layout.
void make_thumbnail(const std::uint8_t* screen, std::uint8_t* thumbnail);

// The file's bytes for a game of the volume with `volume_hash`, and the game from them. decode_save_slot fills
// `summary` (its status says what was found) and, when the slot is ready and `snapshot` is not null, the game;
// it returns 0 for a ready slot, or -1 with "the saved game in NAME is damaged", "... was written by a newer
// version of quil" or "... belongs to another volume" in error_text.
std::vector<std::uint8_t> encode_save_slot(const slot_summary& summary, const game_snapshot& snapshot,
                                           std::uint64_t volume_hash);
int decode_save_slot(const char* name, const std::uint8_t* bytes, std::size_t length, volume_image& volume,
                     std::uint64_t volume_hash, slot_summary& summary, game_snapshot* snapshot, char* error_text,
                     std::size_t error_capacity);

// "$XDG_DATA_HOME/quil/<folder key>/QUIL1-auto.qsl" for the autosave, "...QUIL1-slot3.qsl" for slot 3; false
// when there is no data folder.
bool save_slot_path(const volume_image& volume, int slot, char* out, std::size_t capacity);

// Reads a slot of the volume: its summary, and its game when `snapshot` is not null. Returns 0 for a ready slot;
// -1 with the reason otherwise (an empty slot says "slot N is empty").
int read_save_slot(volume_image& volume, int slot, slot_summary& summary, game_snapshot* snapshot,
                   char* error_text, std::size_t error_capacity);
// Keeps the game in the slot, written whole, with the picture of its screen, now's date and `taken_back`.
// Returns 0, or -1 with the reason.
int write_save_slot(const volume_image& volume, int slot, const game_snapshot& snapshot, bool taken_back,
                    char* error_text, std::size_t error_capacity);

// rewind_history.cpp -- the kept steps as the differences between one step's game and the next
//
// The history holds the newest game whole and, for each older step, what changed from it to the step after: the
// words of the game that differ, as their exclusive-or. A step's game differs from the one before in a few
// hundred bytes of its 81 KB, so ten seconds of modern play take a few megabytes. Going back one step applies
// the newest difference to the newest game, which gives the step before; nothing is ever played again.
#include "game/rewind_history.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "game/game_snapshot.h"
#include "game/game_state.h"

namespace {

constexpr std::size_t game_words = (sizeof(game_snapshot) + 7) / 8;
constexpr long classic_step_us = 54925;  // 65536 / 1193182 of a second
constexpr long modern_step_us = 8333;

// One kept step: where its difference lies in the arena, how long it is, and the game time it took.
struct kept_step {
    std::size_t offset = 0;
    std::size_t words = 0;
    long duration_us = 0;
};
constexpr int most_steps = 4096;  // ten seconds are 1200 modern steps or 183 classic ones

struct history {
    std::uint64_t* newest = nullptr;   // the newest kept game, whole
    std::uint64_t* taken = nullptr;    // the game as the step left it, before it is kept
    game_snapshot* snapshot = nullptr; // the snapshot the words are copied from and to
    std::uint64_t* arena = nullptr;    // the differences, one after the other, in a ring
    std::size_t arena_words = 0;
    kept_step steps[most_steps];
    int first = 0;                     // the oldest kept step's index in `steps`
    int count = 0;
    bool has_newest = false;
    long time_us = 0;
    std::size_t words_used = 0;
};
history kept;

void drop_oldest() {
    const kept_step& oldest = kept.steps[kept.first];
    kept.time_us -= oldest.duration_us;
    kept.words_used -= oldest.words;
    kept.first = (kept.first + 1) % most_steps;
    --kept.count;
}

// Where a difference of `words` words goes in the ring: right after the newest, or at the arena's start when it
// does not fit before the end; the oldest steps go until it fits without reaching them.
std::size_t place_for(std::size_t words) {
    for (;;) {
        if (kept.count == 0) return 0;
        if (kept.count < most_steps) {
            const kept_step& oldest = kept.steps[kept.first];
            const kept_step& newest = kept.steps[(kept.first + kept.count - 1) % most_steps];
            const std::size_t head = newest.offset + newest.words;
            if (newest.offset >= oldest.offset) {  // the steps lie in one piece, the oldest first
                if (head + words <= kept.arena_words) return head;
                if (words <= oldest.offset) return 0;
            } else if (head + words <= oldest.offset) {  // they run past the end and on from the start
                return head;
            }
        }
        drop_oldest();
    }
}

}  // namespace

bool start_rewind_history() {
    const std::size_t whole = game_words * sizeof(std::uint64_t);
    if (!kept.arena) {
        kept.newest = new (std::nothrow) std::uint64_t[game_words]();
        kept.taken = new (std::nothrow) std::uint64_t[game_words]();
        kept.snapshot = new (std::nothrow) game_snapshot;
        kept.arena_words = (rewind_memory - 2 * whole - sizeof(game_snapshot)) / sizeof(std::uint64_t);
        kept.arena = new (std::nothrow) std::uint64_t[kept.arena_words];
        if (!kept.newest || !kept.taken || !kept.snapshot || !kept.arena) {
            drop_rewind_history();
            return false;
        }
    }
    kept.first = 0;
    kept.count = 0;
    kept.time_us = 0;
    kept.words_used = 0;
    kept.has_newest = false;
    return true;
}

void drop_rewind_history() {
    delete[] kept.newest;
    delete[] kept.taken;
    delete kept.snapshot;
    delete[] kept.arena;
    kept = history{};
}

void keep_rewind_step() {
    if (!kept.arena) return;
    take_snapshot(*kept.snapshot);
    std::memcpy(kept.taken, kept.snapshot, sizeof(game_snapshot));
    if (!kept.has_newest) {
        std::memcpy(kept.newest, kept.taken, game_words * sizeof(std::uint64_t));
        kept.has_newest = true;
        return;
    }
    // The difference is written as runs: the run's first word and its length, then its words.
    std::size_t words = 0;
    for (std::size_t i = 0; i < game_words; ++i)
        if (kept.newest[i] != kept.taken[i]) {
            std::size_t end = i + 1;
            while (end < game_words && kept.newest[end] != kept.taken[end]) ++end;
            words += 2 + (end - i);
            i = end;
        }
    const std::size_t at = place_for(words);
    std::uint64_t* out = kept.arena + at;
    for (std::size_t i = 0; i < game_words; ++i)
        if (kept.newest[i] != kept.taken[i]) {
            std::size_t end = i + 1;
            while (end < game_words && kept.newest[end] != kept.taken[end]) ++end;
            *out++ = i;
            *out++ = end - i;
            for (std::size_t w = i; w < end; ++w) *out++ = kept.newest[w] ^ kept.taken[w];
            i = end;
        }
    const long duration = game.modern ? modern_step_us : classic_step_us;
    kept.steps[(kept.first + kept.count) % most_steps] = {at, words, duration};
    ++kept.count;
    kept.time_us += duration;
    kept.words_used += words;
    std::memcpy(kept.newest, kept.taken, game_words * sizeof(std::uint64_t));
    while (kept.time_us > rewind_window_us) drop_oldest();
}

bool rewind_step() {
    if (!kept.arena || kept.count == 0) return false;
    const int last = (kept.first + kept.count - 1) % most_steps;
    const kept_step& step = kept.steps[last];
    const std::uint64_t* in = kept.arena + step.offset;
    const std::uint64_t* end = in + step.words;
    while (in < end) {
        const std::uint64_t first = *in++;
        const std::uint64_t length = *in++;
        for (std::uint64_t w = 0; w < length; ++w) kept.newest[first + w] ^= *in++;
    }
    kept.time_us -= step.duration_us;
    kept.words_used -= step.words;
    --kept.count;
    std::memcpy(static_cast<void*>(kept.snapshot), kept.newest, sizeof(game_snapshot));
    put_snapshot(*kept.snapshot);
    return true;
}

int rewind_steps_kept() { return kept.count; }
long rewind_time_kept_us() { return kept.time_us; }
std::size_t rewind_bytes_used() { return kept.words_used * sizeof(std::uint64_t); }

// replay_file.cpp -- writing and checking replay files, byte by byte, little-endian
#include "game/replay_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "files/little_endian.h"
#include "volume/volume_image.h"

namespace {

// A file is laid out as these eight bytes, the version (2), the header's length (2), the header
// with its carry, the pass count and the runs' length (4 each), the runs, the footer and the
// check. replay_encode writes the parts in that order and replay_decode steps through the same
// offsets, so a change on one side needs the same change on the other.
constexpr char magic[8] = {'Q', 'U', 'I', 'L', 'R', 'P', 'L', 'Y'};
// The header's fields after its length: hash 8, volume 1, rules 1, level 1, shots 1, seed 4, quick taps 1,
// date 8, version 16, then the carry (carry_length).
constexpr std::size_t header_start_fields = 41;
constexpr std::size_t counts_length = 8;          // the pass count and the runs' length
constexpr std::size_t check_length = 4 + 8;       // the file's length and its hash

// A run's flags byte: the held keys, Caps Lock, and whether the pass restored a saved game.
constexpr std::uint8_t flag_jump = 1, flag_fire = 2, flag_left = 4, flag_right = 8, flag_caps = 16;
constexpr std::uint8_t flag_event = 32, flag_quick_save = 64, flag_restored = 128;
// The eight flags fill the byte, 1 + 2 + 4 + ... + 128 = 255, so one more would need another byte
// in each run.
constexpr std::uint8_t known_flags =
    flag_jump | flag_fire | flag_left | flag_right | flag_caps | flag_event | flag_quick_save | flag_restored;
constexpr std::ptrdiff_t restore_length = 1 + 1 + 8;  // the level, the shots and the score a restore loaded

// Every value of the carry, in the file's order: the writer and the reader walk this one list.
template <class Walker>
void walk_carry(Walker& w, replay_carry& c) {
    // The order of the calls is the file's format: moving, adding or dropping one changes what the
    // bytes of existing replays mean. The carry is taken by plain reference because the reader
    // fills it through the same calls that the writer reads it with.
    player_state& p = c.player;
    for (int* value : {&p.x, &p.y, &p.frame, &p.frame_first, &p.frame_last}) w.whole(*value);
    for (bool* flag : {&p.facing_left, &p.on_ground, &p.jump_armed, &p.rise_over}) w.flag(*flag);
    for (int* value : {&p.rise_sub, &p.rise_count, &p.fall_speed, &p.walk_sub}) w.whole(*value);
    w.flag(p.can_left);
    w.flag(p.can_right);
    w.whole(p.hit_slack);
    w.flag(p.hit);
    w.whole(p.death_x);
    w.whole(p.death_y);
    w.flag(c.shot.active);
    w.byte(c.shot.x);
    w.byte(c.shot.y);
    w.whole(c.shot.dir);
    w.flag(c.missile.active);
    w.byte(c.missile.x);
    w.whole(c.missile.dir);
    w.flag(c.drop.active);
    w.whole(c.drop.x);
    w.whole(c.drop.y);
    w.whole(c.clocks.elevator);
    w.whole(c.clocks.platform);
    for (creature_clock& clock : c.clocks.creatures) {
        w.whole(clock.step_clock);
        w.whole(clock.anim_phase);
    }
    w.whole(c.touched_index);
    w.whole(c.last_cell);
    // The whole array goes out whatever the level uses, with no count before it, so the carry's
    // length doesn't depend on the game.
    for (std::uint8_t& state : c.saved_elevator_states) w.byte(state);
    for (float& timer : c.kind_timer) w.real(timer);
    for (int& frame : c.kind_frame) w.whole(frame);
    w.real(c.walk_distance);
    for (float_position* at : {&c.shot_at, &c.missile_at, &c.drop_at})
        for (float* value : {&at->x, &at->y, &at->prev_x, &at->prev_y}) w.real(*value);
    w.flag(c.sound_on);
}

// Measures the carry by writing a default one into a scratch buffer, once, and keeps the size. A
// value added to walk_carry is therefore counted by itself, but it also changes header_fields(),
// and replay_decode refuses a file whose header has another length.
std::size_t carry_length() {
    static const std::size_t length = [] {
        std::vector<std::uint8_t> bytes;
        value_writer writer{bytes};
        replay_carry carry;
        walk_carry(writer, carry);
        return bytes.size();
    }();
    return length;
}

std::size_t header_fields() { return header_start_fields + carry_length(); }

// Quick load and rewind have no flag here: they travel as the pass's event, and read_run sets
// their keys again from it. Fire and left held give 2 + 4 = 6; a rewound pass with no key held
// gives 32, with the event's code in the byte after.
std::uint8_t flags_of(const replay_pass& pass) {
    const step_keys& k = pass.keys;
    return static_cast<std::uint8_t>((k.jump ? flag_jump : 0) | (k.fire ? flag_fire : 0) | (k.left ? flag_left : 0) |
                                     (k.right ? flag_right : 0) | (k.caps_lock ? flag_caps : 0) |
                                     (k.quick_save ? flag_quick_save : 0) |
                                     (pass.event != replay_event::none ? flag_event : 0) |
                                     (pass.restored ? flag_restored : 0));
}

int damaged(char* error_text, std::size_t error_capacity) {
    std::snprintf(error_text, error_capacity, "the replay is damaged");
    return -1;
}

// One run at `at`, no further than `end`; the position after it, or null when it is not a whole, valid run.
const std::uint8_t* read_run(const std::uint8_t* at, const std::uint8_t* end, std::uint16_t& count,
                             replay_pass& pass) {
    // The fixed part is the count (2), the scan code and the flags. Comparing the distance left,
    // instead of moving `at` first, keeps the pointer from going past the end.
    if (end - at < 4) return nullptr;
    count = static_cast<std::uint16_t>(get_le(at, 2));
    const std::uint8_t flags = at[3];
    // A count of 0 must not get through: next_replay_pass takes one off the count at once, and 0
    // would wrap to 65535.
    if (count == 0 || (flags & ~known_flags) != 0) return nullptr;
    // The caller may hand in the pass of the run before, so its event and restore are cleared
    // first.
    pass = {};
    pass.keys.scan_code = at[2];
    pass.keys.jump = (flags & flag_jump) ? 1 : 0;
    pass.keys.fire = (flags & flag_fire) ? 1 : 0;
    pass.keys.left = (flags & flag_left) ? 1 : 0;
    pass.keys.right = (flags & flag_right) ? 1 : 0;
    pass.keys.caps_lock = (flags & flag_caps) ? 1 : 0;
    pass.keys.quick_save = (flags & flag_quick_save) ? 1 : 0;
    at += 4;
    // An event or a restore is one pass.
    if ((flags & (flag_event | flag_restored)) != 0 && count != 1) return nullptr;
    if (flags & flag_event) {
        // The flag promises an event, so code 0 (none) is as wrong as one above the last known. A
        // new event must raise last_replay_event too, or its files are refused here.
        if (at == end || at[0] == 0 || at[0] > last_replay_event) return nullptr;
        pass.event = static_cast<replay_event>(*at++);
        // What quick load and rewind did comes back as their keys: the pass acts on them as it did.
        pass.keys.quick_load = pass.event == replay_event::quick_loaded ? 1 : 0;
        pass.keys.rewind = pass.event == replay_event::rewound ? 1 : 0;
        // Only this event carries a further byte, the physics switched to; replay_encode writes it
        // under the same condition.
        if (pass.event == replay_event::menu_switched_rules) {
            if (at == end || at[0] > 1) return nullptr;
            pass.physics = *at++;
        }
    }
    if (flags & flag_restored) {
        // The saved game the restore loaded follows.
        if (end - at < restore_length) return nullptr;
        pass.restored = true;
        pass.level = at[0];
        pass.shots = at[1];
        pass.score = get_le(at + 2, 8);
        at += restore_length;
    }
    return at;
}

}  // namespace

namespace {

// Copies one value from the game into the carry, or from the carry into the game.
struct into_carry {
    template <class T>
    void operator()(const T& in_game, T& in_carry) const { in_carry = in_game; }
    // Arrays can't be assigned, so they take this overload, which copies element by element. Both
    // sides must have the same type and length, or the call doesn't compile.
    template <class T, std::size_t n>
    void operator()(const T (&in_game)[n], T (&in_carry)[n]) const { std::copy(in_game, in_game + n, in_carry); }
};
// The game is the first argument here too, as pair_carry passes it; only the direction of the copy
// is turned round.
struct into_game {
    template <class T>
    void operator()(T& in_game, const T& in_carry) const { in_game = in_carry; }
    template <class T, std::size_t n>
    void operator()(T (&in_game)[n], const T (&in_carry)[n]) const { std::copy(in_carry, in_carry + n, in_game); }
};

// Every value of the carry beside its place in the game: the one list both directions walk.
template <class State, class Carry, class Copy>
void pair_carry(State& state, Carry& carry, Copy copy) {
    copy(state.player, carry.player);
    copy(state.shot, carry.shot);
    copy(state.missile, carry.missile);
    copy(state.drop, carry.drop);
    copy(state.clocks, carry.clocks);
    copy(state.events.touched_index, carry.touched_index);
    copy(state.events.last_cell, carry.last_cell);
    copy(state.saved_elevator_states, carry.saved_elevator_states);
    // `auto&` follows State: const when carry_of reads the game, writable when put_carry fills it.
    auto& m = state.modern_rules;
    copy(m.kind_timer, carry.kind_timer);
    copy(m.kind_frame, carry.kind_frame);
    copy(m.walk_distance, carry.walk_distance);
    copy(m.shot, carry.shot_at);
    copy(m.missile, carry.missile_at);
    copy(m.drop, carry.drop_at);
    copy(state.sound_on, carry.sound_on);
}

}  // namespace

replay_carry carry_of(const game_state& state) {
    replay_carry carry;
    pair_carry(state, carry, into_carry{});
    return carry;
}

void put_carry(const replay_carry& carry, game_state& state) { pair_carry(state, carry, into_game{}); }

// Passing an earlier result as `hash` carries on from it, so blocks hashed in turn give the same
// value as their bytes joined together. With a length of 0 the hash comes back unchanged.
std::uint64_t replay_hash(const void* bytes, std::size_t length, std::uint64_t hash) {
    const auto* byte = static_cast<const std::uint8_t*>(bytes);
    for (std::size_t i = 0; i < length; ++i) hash = (hash ^ byte[i]) * 1099511628211ull;
    return hash;
}

std::uint64_t replay_volume_hash(const volume_image& volume) {
    const std::uint64_t image = replay_hash(volume.image.data(), volume.image.size());
    return replay_hash(volume.companion, sizeof volume.companion, image);
}

std::vector<std::uint8_t> replay_encode(const replay_header& header, const replay_run* runs, std::size_t run_count,
                                        const replay_footer& footer) {
    std::vector<std::uint8_t> out(magic, magic + sizeof magic);
    put_le(out, replay_version, 2);
    // Counts the bytes after this field up to the pass count: the 41 of the fixed fields and the
    // carry.
    put_le(out, header_fields(), 2);
    put_le(out, header.volume_hash, 8);
    out.insert(out.end(), {header.volume_number, header.modern, header.start_level, header.shots});
    put_le(out, header.random_seed, 4);
    out.push_back(header.quick_taps);
    put_le(out, static_cast<std::uint64_t>(header.date), 8);
    out.insert(out.end(), header.program_version, header.program_version + replay_version_text);
    value_writer writer{out};
    // walk_carry needs a carry it could write to, and the header is const, so a copy is walked.
    replay_carry carry = header.carry;
    walk_carry(writer, carry);

    // The runs are built apart because their pass count and length stand before them in the file
    // and are known only after the loop.
    std::vector<std::uint8_t> body;
    std::uint64_t passes = 0;
    for (std::size_t i = 0; i < run_count; ++i) {
        const replay_run& run = runs[i];
        passes += run.count;
        // A run of 300 passes with left held and scan code 0 becomes the bytes 44, 1, 0, 4, as 300
        // = 1 * 256 + 44.
        put_le(body, run.count, 2);
        body.push_back(static_cast<std::uint8_t>(run.pass.keys.scan_code));
        body.push_back(flags_of(run.pass));
        if (run.pass.event != replay_event::none) {
            body.push_back(static_cast<std::uint8_t>(run.pass.event));
            if (run.pass.event == replay_event::menu_switched_rules) body.push_back(run.pass.physics);
        }
        if (run.pass.restored) {
            body.insert(body.end(), {run.pass.level, run.pass.shots});
            put_le(body, run.pass.score, 8);
        }
    }
    put_le(out, passes, 4);
    put_le(out, body.size(), 4);
    out.insert(out.end(), body.begin(), body.end());

    // Cut to 159 characters at most, so that the length fits its byte and the reader's buffer has
    // room for the closing zero.
    const std::size_t summary = strnlen(footer.summary, replay_summary_capacity - 1);
    out.push_back(static_cast<std::uint8_t>(summary));
    out.insert(out.end(), footer.summary, footer.summary + summary);
    put_le(out, footer.screen_hash, 8);
    // The length counts itself and the hash still to come: after 988 bytes it is 988 + 12 = 1000.
    // The hash then covers everything before it, this length included.
    put_le(out, out.size() + check_length, 4);
    put_le(out, replay_hash(out.data(), out.size()), 8);
    return out;
}

// Goes from the outside in: the magic, the version, the length and hash, then the header, the runs
// and the footer. `contents` is filled along the way, so after a -1 it may be half filled and must
// not be used.
int replay_decode(const char* name, const std::uint8_t* bytes, std::size_t length, replay_contents& contents,
                  char* error_text, std::size_t error_capacity) {
    contents = {};
    if (length < sizeof magic || std::memcmp(bytes, magic, sizeof magic) != 0) {
        std::snprintf(error_text, error_capacity, "%s is not a replay", name);
        return -1;
    }
    if (length < sizeof magic + 2) return damaged(error_text, error_capacity);
    const auto version = static_cast<int>(get_le(bytes + sizeof magic, 2));
    // Tested before the hash and the lengths, so that a file of a later version gets this message
    // even if its layout differs.
    if (version > replay_version) {
        std::snprintf(error_text, error_capacity, "the replay needs a newer quil (it is of version %d)", version);
        return -1;
    }
    // Its length and hash first: every field read after them is the one that was written.
    const std::size_t header_end = sizeof magic + 2 + 2 + header_fields();
    // The least a file can hold: the header, the counts, an empty summary's length byte, the
    // screen hash and the check. Past this test the fixed fields and the check can be read without
    // leaving the bytes.
    if (version < 1 || length < header_end + counts_length + 1 + 8 + check_length)
        return damaged(error_text, error_capacity);
    const std::uint8_t* check = bytes + length - check_length;
    if (get_le(check, 4) != length || get_le(check + 4, 8) != replay_hash(bytes, length - 8))
        return damaged(error_text, error_capacity);
    if (get_le(bytes + sizeof magic + 2, 2) != header_fields()) return damaged(error_text, error_capacity);

    const std::uint8_t* at = bytes + sizeof magic + 4;
    replay_header& header = contents.header;
    header.volume_hash = get_le(at, 8);
    header.volume_number = at[8];
    header.modern = at[9];
    header.start_level = at[10];
    header.shots = at[11];
    header.random_seed = static_cast<std::uint32_t>(get_le(at + 12, 4));
    header.quick_taps = at[16];
    header.date = static_cast<std::int64_t>(get_le(at + 17, 8));
    std::memcpy(header.program_version, at + 25, replay_version_text);
    // The field may come with all 16 bytes in use, so the last is made zero to keep it a string.
    header.program_version[replay_version_text - 1] = '\0';
    if (header.modern > 1 || header.start_level >= level_count) return damaged(error_text, error_capacity);
    // The reader gets exactly the carry's bytes, from behind the 41 fixed ones to the header's
    // end.
    value_reader reader{at + header_start_fields, bytes + header_end};
    walk_carry(reader, header.carry);
    if (!reader.good) return damaged(error_text, error_capacity);
    at = bytes + header_end;

    contents.pass_count = static_cast<std::uint32_t>(get_le(at, 4));
    const std::uint64_t runs_length = get_le(at + 4, 4);
    at += counts_length;
    // Compared before `at` is moved by it, so that runs_end can't lie beyond the check.
    if (runs_length > static_cast<std::uint64_t>(check - at)) return damaged(error_text, error_capacity);
    contents.runs = at;
    contents.runs_length = static_cast<std::size_t>(runs_length);
    const std::uint8_t* const runs_end = at + runs_length;
    std::uint64_t passes = 0;
    // A valid run takes at least 4 bytes, so the loop comes to an end, and with runs_end as the
    // limit no run can reach into the footer.
    while (at < runs_end) {
        std::uint16_t count = 0;
        replay_pass pass;
        at = read_run(at, runs_end, count, pass);
        if (!at) return damaged(error_text, error_capacity);
        passes += count;
    }
    if (passes != contents.pass_count) return damaged(error_text, error_capacity);

    // The footer fills what is left before the check exactly.
    if (check - at < 1 + 8) return damaged(error_text, error_capacity);
    const std::size_t summary = at[0];
    // A summary of 60 characters needs 1 + 60 + 8 = 69 bytes before the check, no more and no
    // fewer.
    if (summary >= replay_summary_capacity || static_cast<std::size_t>(check - at) != 1 + summary + 8)
        return damaged(error_text, error_capacity);
    // A zero inside would end the string early and hide the rest of the summary. The closing zero
    // isn't in the file: it is left from clearing `contents` at the start.
    if (std::memchr(at + 1, '\0', summary) != nullptr) return damaged(error_text, error_capacity);
    std::memcpy(contents.footer.summary, at + 1, summary);
    contents.footer.screen_hash = get_le(at + 1 + summary, 8);
    return 0;
}

// With `left` at 0 the first next_replay_pass reads the first run. The cursor points into the
// decoded bytes, which must stay in place while it is used.
void start_replay_cursor(replay_cursor& cursor, const replay_contents& contents) {
    cursor = {};
    cursor.at = contents.runs;
    cursor.end = contents.runs + contents.runs_length;
}

// Unpacks the runs one pass at a time: a run of 3 is read once and handed out three times, `left`
// going 2, 1, 0, and the call after that reads the next run.
bool next_replay_pass(replay_cursor& cursor, replay_pass& pass) {
    if (cursor.left == 0) {
        // The null test covers a cursor that was never started and one whose last read failed,
        // which then keeps returning false.
        if (cursor.at == nullptr || cursor.at >= cursor.end) return false;
        std::uint16_t count = 0;
        cursor.at = read_run(cursor.at, cursor.end, count, cursor.pass);
        if (!cursor.at) return false;  // a checked file has none: replay_decode read every run
        cursor.left = count;
    }
    --cursor.left;
    pass = cursor.pass;
    return true;
}

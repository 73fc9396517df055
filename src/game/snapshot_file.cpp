// snapshot_file.cpp -- a game snapshot walked value by value, written and read back checked
#include "game/snapshot_file.h"

#include <climits>
#include <memory>

#include "files/little_endian.h"

namespace {

// How far from the play area a place may lie, in the rules' own units: byte columns and bank rows for the
// classic lists, pixels for the modern rules' places. The rules clip what they draw and test against the map's
// bounds; these ranges only keep their arithmetic finite and small.
constexpr int place_reach = 400;
// Besides places, this bounds the modern rules' two vertical speeds.
constexpr float pixel_reach = 4000.0f;
constexpr float longest_time = 1e9f;  // ticks: a creature kind's timer runs on from the program's start
constexpr int most_shots = 9999;
constexpr long most_score = 0xFFFFFFFFL;  // the status line shows the score as the DOS game's unsigned long
constexpr int most_clock = 1000;          // the movers' step clocks count up to a small period
// The phases are therefore 0, 128, 256 and 384.
constexpr int last_anim_phase = 384;      // the creatures' four phases, 128 apart
constexpr int last_thing_anim = 256;
constexpr int last_touch = touches_creature + max_level_entries;  // what a pixel test can find
constexpr int largest_fall = 8;
constexpr int longest_climb = 32;
constexpr int largest_slack = 8;
constexpr int last_letter_stage = 4;
constexpr int largest_shot_dir = 8;
constexpr int last_kind_frame = 3;

// All the entries are walked, not just the first `count`, so a list takes up the same number of
// values however many movers it holds. The count's limit keeps later loops over the list inside
// its array.
template <class Walker>
void walk_movers(Walker& w, mover_list& list) {
    for (mover& entry : list.entries) {
        w.byte(entry.state, creature_dead);
        w.byte(entry.x);
        w.byte(entry.y);
    }
    w.whole(list.count, 0, max_level_entries);
}

// The order of these calls is the order of the values in the file: moving, adding or removing one
// changes the layout for writing and reading alike, and files written before no longer match.
template <class Walker>
void walk_things(Walker& w, level_things& t) {
    w.whole(t.level, 0, last_level);
    w.whole(t.start_x, -place_reach, place_reach);
    w.whole(t.start_y, -place_reach, place_reach);
    // The order of this list is part of the layout too. The pointers let one loop change the real
    // lists when the walker is the reader.
    for (mover_list* list : {&t.elevators, &t.platforms, &t.boulders, &t.crawlers, &t.flyers, &t.walkers, &t.figures})
        walk_movers(w, *list);
    for (thing_entry& thing : t.things) {
        w.byte(thing.code);
        w.byte(thing.x);
        w.byte(thing.y);
    }
    w.bytes(t.thing_visible, sizeof t.thing_visible);
    w.whole(t.thing_count, 0, max_level_entries);
    for (drip_span& span : t.drip_spans) {
        w.byte(span.width);
        w.byte(span.left);
        w.byte(span.y);
    }
    w.whole(t.drip_span_count, 0, max_level_entries);
    // These are ints used as yes or no, so they are held to 0 and 1 by range instead of being
    // walked as flags.
    for (int* value : {&t.turret_present, &t.core_present}) w.whole(*value, 0, 1);
    for (int* value : {&t.turret_x, &t.turret_y, &t.core_x, &t.core_y}) w.whole(*value, -place_reach, place_reach);
    w.whole(t.thing_anim, 0, last_thing_anim);
}

// The fields go in by pointer, since a copy would lose what the reader puts there. Fields of one
// type and one range share a loop, and their order in the braces is their order in the file.
template <class Walker>
void walk_player(Walker& w, player_state& p) {
    for (int* value : {&p.x, &p.y, &p.death_x, &p.death_y}) w.whole(*value, -place_reach, place_reach);
    // Picture numbers: any outside the volume's shows picture 0.
    for (int* value : {&p.frame, &p.frame_first, &p.frame_last}) w.whole(*value, 0, picture_count);
    for (bool* flag : {&p.facing_left, &p.on_ground, &p.jump_armed, &p.rise_over, &p.can_left, &p.can_right, &p.hit})
        w.flag(*flag);
    w.whole(p.rise_sub, 0, longest_climb);
    w.whole(p.rise_count, 0, longest_climb);
    w.whole(p.fall_speed, 0, largest_fall);
    w.whole(p.walk_sub, 0, most_clock);
    w.whole(p.hit_slack, 0, largest_slack);
}

// The previous place is kept beside the present one, so a game read back has both ends of its last
// movement.
template <class Walker>
void walk_place(Walker& w, float_position& at) {
    for (float* value : {&at.x, &at.y, &at.prev_x, &at.prev_y}) w.real(*value, -pixel_reach, pixel_reach);
}

// walk_state calls this whichever rules are in play, so the values are present in a classic game's
// snapshot too and the length does not depend on the rules.
template <class Walker>
void walk_modern(Walker& w, modern_rule_state& m) {
    w.flag(m.enter_pressed);
    w.whole(m.previous_scan_code, 0, 255);
    for (float_position* at : {&m.player, &m.shot, &m.missile, &m.drop}) walk_place(w, *at);
    for (float_position* list : {m.movers.elevators, m.movers.platforms, m.movers.boulders, m.movers.crawlers,
                                 m.movers.flyers, m.movers.walkers})
        for (int i = 0; i < max_level_entries; ++i) walk_place(w, list[i]);
    // Timers count up or down past 0 by a fraction of a step.
    w.real(m.thing_anim_timer, -longest_time, longest_time);
    for (float& timer : m.kind_timer) w.real(timer, -longest_time, longest_time);
    for (int& frame : m.kind_frame) w.whole(frame, 0, last_kind_frame);
    for (float& pause : m.platform_pause) w.real(pause, -longest_time, longest_time);
    w.real(m.walk_distance, -longest_time, longest_time);
    for (float* value : {&m.jump_buffer, &m.fire_buffer, &m.jump_time}) w.real(*value, -longest_time, longest_time);
    for (bool* flag : {&m.jump_prev_held, &m.fire_prev_held, &m.climbing_now}) w.flag(*flag);
    w.real(m.vertical_speed, -pixel_reach, pixel_reach);
    w.real(m.fall_vel, -pixel_reach, pixel_reach);
    // The range runs from -1 up to the last creature's id, touches_creature plus the list's
    // capacity.
    for (int* id : {&m.head_block, &m.left_block, &m.right_block, &m.standing_id, &m.current_boulder})
        w.whole(*id, -1, last_touch);
    for (modern_explosion& explosion : m.explosions) {
        w.real(explosion.x, -pixel_reach, pixel_reach);
        w.real(explosion.y, -pixel_reach, pixel_reach);
        w.real(explosion.time, -longest_time, longest_time);
    }
    // As with the movers, the whole array comes first and the count after it, held to the array's
    // capacity.
    w.whole(m.explosion_count, 0, max_explosions);
}

// Both counters are walked because a game whose rules were switched in a pause can have time in
// each.
template <class Walker>
void walk_time(Walker& w, game_time& time) {
    w.whole(time.ticks, 0, INT_MAX);
    w.whole(time.steps, 0, INT_MAX);
}

// A new field of the game's state must be given a line here, or it is lost when a snapshot is
// written and read back. The volume pointer is left out on purpose: an address means nothing in a
// file, and decode_snapshot sets it.
template <class Walker>
void walk_state(Walker& w, game_state& s) {
    game_progress& progress = s.progress;
    w.whole(progress.level, 0, last_level);
    w.signed_wide(progress.score, 0, most_score);
    w.signed_wide(progress.level_start_score, 0, most_score);
    w.whole(progress.shots, 0, most_shots);
    w.whole(progress.level_start_shots, 0, most_shots);
    w.flag(progress.restart_level);
    w.flag(progress.volume_done);
    w.bytes(s.level_copy, sizeof s.level_copy);
    w.whole(s.level_copy_of, -1, last_level);
    walk_things(w, s.things);
    w.bytes(s.saved_elevator_states, sizeof s.saved_elevator_states);
    walk_player(w, s.player);

    w.flag(s.shot.active);
    w.byte(s.shot.x);
    w.byte(s.shot.y);
    // The direction is signed, so its range lies evenly about 0, here and for the missile.
    w.whole(s.shot.dir, -largest_shot_dir, largest_shot_dir);
    w.flag(s.missile.active);
    w.byte(s.missile.x);
    w.whole(s.missile.dir, -largest_shot_dir, largest_shot_dir);
    w.flag(s.drop.active);
    w.whole(s.drop.x, -place_reach, place_reach);
    w.whole(s.drop.y, -place_reach, place_reach);

    w.whole(s.clocks.elevator, 0, most_clock);
    w.whole(s.clocks.platform, 0, most_clock);
    for (creature_clock& clock : s.clocks.creatures) {
        w.whole(clock.step_clock, 0, most_clock);
        w.whole(clock.anim_phase, 0, last_anim_phase);
    }
    for (bool& flag : s.letters.flags) w.flag(flag);
    w.whole(s.letters.stage, 0, last_letter_stage);
    w.flag(s.events.has_card);
    w.flag(s.events.discovered_shown);
    w.flag(s.events.finale_done);
    w.whole(s.events.touched_index, -1, max_level_entries);
    // A cell is an index into the level's cells, so the highest is one less than their number; -1
    // lies outside the map.
    w.whole(s.events.last_cell, -1, level_cells - 1);

    w.flag(s.modern);
    walk_modern(w, s.modern_rules);
    w.flag(s.sound_on);
    w.word(s.random_seed);

    step_keys& keys = s.keys;
    w.whole(keys.scan_code, 0, 255);
    // The second argument is the highest value allowed: these bytes hold 0 or 1.
    for (std::uint8_t* held : {&keys.jump, &keys.fire, &keys.left, &keys.right, &keys.caps_lock, &keys.quick_save,
                               &keys.quick_load, &keys.rewind})
        w.byte(*held, 1);
    w.wide(s.steps);
    w.whole(s.frames, 0, INT_MAX);
    w.real(s.frame_ticks, 0, 2);
    w.whole(s.deaths, 0, INT_MAX);

    // The finished flag and `last` are walked too, so a level finished but not yet taken by
    // take_finished_level is still reported after a restore.
    run_timer& timer = s.timer;
    walk_time(w, timer.level);
    walk_time(w, timer.total);
    w.flag(timer.level_counts);
    w.flag(timer.finished);
    w.whole(timer.last.level, 0, last_level);
    walk_time(w, timer.last.on_level);
    walk_time(w, timer.last.in_game);
    w.flag(timer.last.counts);
    w.flag(timer.last.modern);
}

// The state comes first, then the map, screen and other byte arrays, copied whole by their sizes
// with no range to check. The three small numbers at the end have ranges again.
template <class Walker>
void walk_snapshot(Walker& w, game_snapshot& snapshot) {
    walk_state(w, snapshot.state);
    w.bytes(snapshot.live_map, sizeof snapshot.live_map);
    w.bytes(snapshot.screen, sizeof snapshot.screen);
    w.bytes(snapshot.frame, sizeof snapshot.frame);
    w.bytes(snapshot.backdrop, sizeof snapshot.backdrop);
    w.bytes(snapshot.probes, sizeof snapshot.probes);
    w.whole(snapshot.palette, 0, 1);
    w.whole(snapshot.bright, 0, 1);
    // Sixteen colours, 0 to 15.
    w.whole(snapshot.background_colour, 0, 15);
}

}  // namespace

void encode_snapshot(const game_snapshot& snapshot, std::vector<std::uint8_t>& out) {
    value_writer writer{out};
    // The walk is one list for both directions, so it takes the snapshot as a value it may change; the writer
    // changes nothing.
    walk_snapshot(writer, const_cast<game_snapshot&>(snapshot));
}

// The values are read straight into `snapshot`, so after a false return it may be partly changed.
// Use it only when this returns true.
bool decode_snapshot(const std::uint8_t* bytes, std::size_t length, volume_image& volume, game_snapshot& snapshot) {
    value_reader reader{bytes, bytes + length};
    walk_snapshot(reader, snapshot);
    // The snapshot keeps only the address, so `volume` must outlive its use. This is set even when
    // the reading failed.
    snapshot.state.volume = &volume;
    // Both tests are needed: `good` reports a value that could not be accepted, and the comparison
    // refuses bytes left over, such as a file one byte longer than snapshot_file_length().
    return reader.good && reader.at == reader.end;
}

// The length is measured by encoding a default snapshot, so it follows the walk without a number
// to keep up to date. That holds only while no walk skips or repeats values according to what the
// snapshot contains.
std::size_t snapshot_file_length() {
    // The static is set on the first call, and later calls return it without encoding again.
    static const std::size_t length = [] {
        std::vector<std::uint8_t> bytes;
        // The snapshot is tens of kilobytes, so it is made on the heap to spare the stack.
        auto snapshot = std::make_unique<game_snapshot>();
        encode_snapshot(*snapshot, bytes);
        return bytes.size();
    }();
    return length;
}

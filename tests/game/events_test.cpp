// events_test.cpp -- pieces touched, cells stood on, shot targets, message screens, level ends and deaths
#include "game/events.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/endings.h"
#include "game/game_fixture.h"
#include "game/level_build.h"
#include "game/status_line.h"
#include "game/tile_codes.h"
#include "host/pump.h"
#include "picture/cga_screen.h"
#include "picture/text.h"

namespace {

// A kit volume with one level drawn as a map, begun as the play session begins it.
struct event_level : game_fixture {
    // `number` is the kit's volume: the tests pass 1, 2 or 4 to reach the screens that differ
    // between volumes.
    explicit event_level(int number = 1) : game_fixture(number) {}
    // The font selection and the palette are globals that outlive the fixture. The selected font
    // points into `volume`, so it is dropped here, before the base class destroys that volume.
    ~event_level() {
        forget_volume_font();
        cga_palette_state = {};
    }
    // Works on the kit as it stands, so a test that patches `kit.levels` or `kit.level_action`
    // does so between `set_level` and this call. A fatal failure leaves only the function it
    // happens in, which is why callers wrap this one in ASSERT_NO_FATAL_FAILURE again.
    void begin(int level = 0) {
        ASSERT_NO_FATAL_FAILURE(load(level));
        select_volume_font(volume);
        begin_level();
    }
    // The short way for a level that needs nothing beyond its drawn map: a character is a cell,
    // counted from 0, so "..L" puts the lock in cell 2, at column 8.
    void start(const char* map, int level = 0) {
        ASSERT_NO_FATAL_FAILURE(set_level(level, map));
        ASSERT_NO_FATAL_FAILURE(begin(level));
    }
    // The kit's text that begins with `prefix`, and the ones after it.
    const std::string& text(const char* prefix, int after = 0) const {
        // The first text with the prefix wins, and `after` counts on from it in the kit's own
        // order. The caller keeps that sum inside the list, as the index is not checked.
        for (std::size_t i = 0; i < kit.texts.size(); ++i)
            if (kit.texts[i].rfind(prefix, 0) == 0) return kit.texts[i + after];
        // Static, because the function returns a reference that has to outlive the call. A missing
        // text then shows up as a failed screen comparison that names the problem.
        static const std::string none = "(not in the kit's texts)";
        return none;
    }
};

// Compares codes only, so a piece already taken or hidden is still found. With several of one
// code, the lowest index is returned; -1 means there is none.
int thing_with_code(int code) {
    for (int i = 0; i < game.things.thing_count; ++i)
        if (game.things.things[i].code == code) return i;
    return -1;
}

// Touches the first piece of `code` where it stands and runs its event; the touch result.
int touch_piece(int code) {
    // Looks the piece up by its present code in the list of things, not in the map. After a switch
    // has turned, the caller must therefore ask for the new code.
    int i = thing_with_code(code);
    EXPECT_GE(i, 0) << "no piece " << code;
    // EXPECT_GE reports a missing piece but does not leave the function, so this return keeps -1
    // from being used as an index.
    if (i < 0) return -1;
    // The row comes first and the column second, the reverse of how positions are often written.
    // The coordinates are passed in, so the player does not have to stand there.
    int result = touch_thing(game.things.things[i].y, game.things.things[i].x);
    thing_event(result);
    return result;
}

// Whether the screen shows `text` at (row, column) in `colour` and the font at `font`: drawing it again there
// changes no byte.
bool screen_shows(const volume_image& volume, std::uint32_t font, int colour, const std::string& text, int row,
                  int column) {
    // The drawing goes straight over the live screen, so the bytes are saved first, compared after
    // the drawing and then put back. A probe that fails leaves nothing behind to upset the next
    // one.
    std::vector<std::uint8_t> before(cga_screen, cga_screen + cga_bytes);
    select_volume_font(volume, font);
    draw_game_text(static_cast<std::uint8_t>(colour), text.c_str(), row, column);
    bool same = std::memcmp(before.data(), cga_screen, cga_bytes) == 0;
    std::memcpy(cga_screen, before.data(), cga_bytes);
    // Selects the volume's usual font whatever was selected before the call, so a check on which
    // font the game left selected has to come before the first use of this helper.
    select_volume_font(volume);
    return same;
}

bool screen_blank() {
    for (std::uint8_t byte : cga_screen)
        if (byte) return false;
    return true;
}

// A map row has 20 cells, each 4 columns wide and 8 lines high. Cell 4 gives x 16, y 0; cell 23
// would give x 12, y 8.
void stand_on(int cell) {
    game.player.x = cell % 20 * 4;
    game.player.y = cell / 20 * 8;
}

// The lock is the one thing on the map, so it is thing 0 and stands at column 8. Each row starts a
// new level, because an opened lock would spoil the next case.
TEST(EventsLock, OpensOnlyWithTheCardAndSpendsIt) {
    struct row {
        bool card;
        int result;
        bool note_left;
    } rows[] = {
        {false, 0, true},          // blocks the way, the note stays
        {true, tile_lock, false},  // opens and wipes "CARD!"
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.card ? "with the card" : "without the card");
        event_level f;
        ASSERT_NO_FATAL_FAILURE(f.start("..L"));
        game.events.has_card = r.card;
        // Drawn in both rows, so the row without a card can show that a blocked touch leaves the
        // note alone.
        draw_card_note();
        EXPECT_EQ(touch_thing(0, 9), r.result) << "a column off still touches it";
        // False in both rows for different reasons: the card was spent in one and was not held in
        // the other.
        EXPECT_FALSE(game.events.has_card);
        EXPECT_EQ(game.things.thing_visible[0], r.card ? 0 : 1);
        EXPECT_EQ(backdrop_shows(f.volume, tile_empty, 8, 0), r.card);
        EXPECT_EQ(screen_shows(f.volume, volume_font_offset, 2, "CARD!", 0, 20), r.note_left);
        EXPECT_EQ(touch_thing(0, 8), 0) << "an opened lock is gone";
    }
}

// Each row touches one piece in cell 1 and compares the whole outcome with a start of no points
// and 5 shots. The shot box, for example, pays 250 and adds 3 shots, giving 8. The barrier pays
// nothing, stays visible and marks the player as hit.
TEST(EventsPieces, CardShotBoxTreasureAndHazards) {
    struct row {
        char piece;
        int code;
        long score;
        int shots;
        bool card, hit;
        int death_y;
    } rows[] = {
        {'c', tile_card, 5000, 5, true, false, 0},
        {'s', tile_shot_box, 250, 8, false, false, 0},
        {'$', tile_treasure, 1000, 5, false, false, 0},
        {'k', tile_switch_barrier, 0, 5, false, true, 40},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.piece);
        event_level f;
        // A two-cell map built by hand from the row's character; the final 0 ends the string.
        const char map[] = {'.', r.piece, 0};
        ASSERT_NO_FATAL_FAILURE(f.start(map));
        // The piece is at y 0, so a `death_y` of 40 can only have come from the player's own
        // position.
        game.player.y = 40;
        EXPECT_EQ(touch_piece(r.code), r.code);
        EXPECT_EQ(game.progress.score, r.score);
        EXPECT_EQ(game.progress.shots, r.shots);
        EXPECT_EQ(game.events.has_card, r.card);
        EXPECT_EQ(game.player.hit, r.hit);
        EXPECT_EQ(game.player.death_y, r.death_y);
        EXPECT_EQ(game.things.thing_visible[0], r.hit ? 1 : 0) << "a piece taken is gone";
        EXPECT_EQ(live_map()[1], r.code) << "the map keeps it for the next start";
    }
}

// The rows run in order on one level, each starting from what the last one left. A turn flips the
// levers that share the touched lever's on or off state. In the third row cells 1 and 8 go from on
// to off, while cell 4, already off, stays. In the fourth all three are off and all go back on.
TEST(EventsLevers, TurnOnlyWithEnterAndAgainWhileEnterIsHeld) {
    event_level f;
    ASSERT_NO_FATAL_FAILURE(f.set_level(0, "./..\\..b.."));
    // Written into the kit's map after the drawing and before `begin`, so the level starts with
    // this lever as a thing like the others.
    f.kit.levels[0][8] = tile_lever_right_barriers_on;
    ASSERT_NO_FATAL_FAILURE(f.begin());
    // Things are numbered in map order: the lever in cell 1 is thing 0 and the one in cell 4 is
    // thing 1. The barrier is looked up by its code.
    const int lever = 0, barrier = thing_with_code(tile_lever_barrier);
    const int left_on = tile_lever_left_barriers_on, right_off = tile_lever_right_barriers_off;
    const int left_off = tile_lever_left_barriers_off, right_on = tile_lever_right_barriers_on;

    struct row {
        int scan_code;
        int lever_code, other, far_lever;  // things at cells 1, 4 and 8
        bool barrier_visible;
    } rows[] = {
        {0, left_on, right_off, right_on, true},            // no Enter: solid, nothing turns
        {dos_space, left_on, right_off, right_on, true},    // another key last
        {dos_enter, right_off, right_off, left_off, false},  // 15 and 18 turn one way, the barrier goes
        {dos_enter, left_on, left_on, right_on, true},       // Enter still held: the 16s turn back
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.lever_code);
        game.keys.scan_code = r.scan_code;
        // The result is 0 even when the lever turns, so the turning happens inside `touch_thing`
        // and no `thing_event` is needed.
        EXPECT_EQ(touch_thing(0, 4), 0) << "a lever is solid";
        EXPECT_EQ(game.things.things[lever].code, r.lever_code);
        EXPECT_EQ(game.things.things[1].code, r.other);
        EXPECT_EQ(live_map()[1], r.lever_code);
        EXPECT_EQ(live_map()[4], r.other);
        EXPECT_EQ(live_map()[8], r.far_lever);
        EXPECT_EQ(game.things.thing_visible[barrier], r.barrier_visible ? 1 : 0);
        // The lever in cell 1 is drawn at column 4, and its picture has to follow its code.
        EXPECT_TRUE(backdrop_shows(f.volume, r.lever_code, 4, 0));
    }
    EXPECT_EQ(game.keys.scan_code, dos_enter) << "the key is left for the next touch";

    // The modern rules take one use per press of Enter.
    game.modern = true;
    // `scan_code` still holds Enter from the rows above, so the second touch shows that the modern
    // rules go by this flag and not by the key. The lever, left on by the last row, turns off once
    // and then stays off.
    game.modern_rules.enter_pressed = true;
    touch_thing(0, 4);
    EXPECT_EQ(game.things.things[lever].code, right_off);
    EXPECT_FALSE(game.modern_rules.enter_pressed);
    touch_thing(0, 4);
    EXPECT_EQ(game.things.things[lever].code, right_off) << "the press was used up";
}

// Unlike a lever, a barrier switch returns its code from the touch and turns in `thing_event`. The
// two switches turn together in the list of things, while the map keeps the code it started with.
TEST(EventsBarrierSwitch, HidesAndShowsTheBarriersWithoutChangingTheMap) {
    event_level f;
    ASSERT_NO_FATAL_FAILURE(f.start(".w..w..k"));
    int barrier = thing_with_code(tile_switch_barrier);
    EXPECT_EQ(touch_piece(tile_barrier_switch_on), tile_barrier_switch_on);
    EXPECT_EQ(game.things.things[0].code, tile_barrier_switch_on) << "no Enter, no switch";
    game.keys.scan_code = dos_enter;
    touch_piece(tile_barrier_switch_on);
    EXPECT_EQ(game.things.things[0].code, tile_barrier_switch_off);
    EXPECT_EQ(game.things.things[1].code, tile_barrier_switch_off);
    EXPECT_EQ(game.things.thing_visible[barrier], 0);
    // The barrier is in cell 7, so its picture is wiped at column 28.
    EXPECT_TRUE(backdrop_shows(f.volume, tile_empty, 28, 0));
    EXPECT_EQ(live_map()[1], tile_barrier_switch_on);
    // Both switches now carry the off code, so the search has to ask for that one; it finds thing
    // 0 again.
    touch_piece(tile_barrier_switch_off);
    EXPECT_EQ(game.things.things[1].code, tile_barrier_switch_on);
    EXPECT_EQ(game.things.thing_visible[barrier], 1);
}

// Each letter pays 2000 in either order. Only the full run in order earns 10000 more on the last
// letter: 6000 + 2000 + 10000 = 18000, with the stage at 4. The other order ends at 8000 on stage
// 3, with the fourth flag still set.
TEST(EventsLetters, PayInTheirOrderOnly) {
    struct row {
        const char* order;
        long scores[4];
        int stage;
        bool flags[4];
    } rows[] = {
        // Out of order: each check pays every letter held, counts only the one expected next.
        {"2134", {2000, 4000, 6000, 8000}, 3, {false, false, false, true}},
        {"1234", {2000, 4000, 6000, 18000}, 4, {false, false, false, false}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.order);
        event_level f;
        ASSERT_NO_FATAL_FAILURE(f.start("1.2.3.4"));
        for (int k = 0; k < 4; ++k) {
            // The letter codes follow one another, so the digit '2' becomes `tile_letter_first` +
            // 1.
            int code = tile_letter_first + (r.order[k] - '1');
            EXPECT_EQ(touch_piece(code), code);
            EXPECT_EQ(game.progress.score, r.scores[k]) << "after letter " << code;
        }
        EXPECT_EQ(game.letters.stage, r.stage);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(game.letters.flags[k], r.flags[k]) << tile_letter_first + k;
    }
}

// The codes sit on the edges of the ranges that stop a shot, with neighbours just outside them,
// such as one below and one above the spikes. Moving a bound by one in the game should fail a row
// here.
TEST(EventsShot, CellsEndItOrLetItFlyOn) {
    struct row {
        int code;
        bool ends;
    } rows[] = {
        {tile_empty, false}, {tile_elevator, false}, {tile_barrier_switch_on, false}, {tile_card, false},
        {tile_drip_span_right + 1, false}, {tile_spikes - 1, false}, {tile_spikes + 1, false},
        {tile_hidden_treasure, false}, {tile_start, false}, {tile_boulder, false}, {tile_terminal, false},
        {tile_shot_proof_scenery_last + 1, false}, {255, false},
        {tile_wall, true}, {tile_rock, true}, {tile_lock, true}, {tile_stone_post, true}, {tile_drip_span_left, true},
        {tile_spikes, true}, {tile_turret, true}, {tile_vanishing_wall, true}, {tile_walls_first, true},
        {tile_walls_last, true}, {tile_scenery_first, true}, {tile_shot_proof_scenery_last, true},
    };
    event_level f;
    ASSERT_NO_FATAL_FAILURE(f.start("."));
    for (const row& r : rows) {
        SCOPED_TRACE(r.code);
        // A hit that ends the shot clears both fields, so each row has to set them again.
        game.shot.active = true;
        game.shot.dir = -2;
        // `shot_hits_cell` takes the cell by reference and may rewrite it. A local byte lets any
        // code be tried without building a map, and the last check shows that these codes are left
        // unchanged.
        std::uint8_t cell = static_cast<std::uint8_t>(r.code);
        shot_hits_cell(cell);
        EXPECT_EQ(game.shot.active, !r.ends);
        EXPECT_EQ(game.shot.dir, r.ends ? 0 : -2);
        EXPECT_EQ(cell, r.code);
    }
}

// The rows build on each other. A shot moving right (dir 2) stops running elevators and does
// nothing to stopped ones; a shot moving left (dir -2) does the opposite. The shot ends in all
// four cases, whether or not the switch turns.
TEST(EventsShot, ElevatorSwitchTurnsOnlyFromOneSide) {
    struct row {
        int dir;
        int switch_code, state;
    } rows[] = {
        {-2, tile_elevator_switch_running, elevator_up},      // from its right: the shot just ends
        {2, tile_elevator_switch_stopped, elevator_stopped},  // from its left: the elevators stop
        {2, tile_elevator_switch_stopped, elevator_stopped},  // a 23 shot from its left: nothing
        {-2, tile_elevator_switch_running, elevator_up},      // ...from its right: they run again
    };
    event_level f;
    ASSERT_NO_FATAL_FAILURE(f.start("E..v"));
    // Set by hand so that the first row has a moving elevator to leave alone, and the later rows a
    // state to stop and bring back.
    game.things.elevators.entries[0].state = elevator_up;
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "dir " << r.dir << " -> " << r.switch_code);
        game.shot.active = true;
        game.shot.dir = r.dir;
        shot_hits_cell(live_map()[3]);
        EXPECT_FALSE(game.shot.active);
        EXPECT_EQ(live_map()[3], r.switch_code);
        EXPECT_EQ(game.things.things[0].code, r.switch_code);
        EXPECT_EQ(game.things.elevators.entries[0].state, r.state);
    }
}

// No key is set at any point, so the turn can come only from the shot. The lever is thing 0 and
// the barrier thing 1.
TEST(EventsShot, LeversTurnWithoutEnter) {
    event_level f;
    ASSERT_NO_FATAL_FAILURE(f.start("/..b"));
    game.shot.active = true;
    shot_hits_cell(live_map()[0]);
    EXPECT_FALSE(game.shot.active);
    EXPECT_EQ(live_map()[0], tile_lever_right_barriers_off);
    EXPECT_EQ(game.things.thing_visible[1], 0);
    // The first hit ended the shot, so it is made active again before the lever can be turned
    // back.
    game.shot.active = true;
    shot_hits_cell(live_map()[0]);
    EXPECT_EQ(live_map()[0], tile_lever_left_barriers_on);
    EXPECT_EQ(game.things.thing_visible[1], 1);
}

// The turret is in cell 0 and the core in cell 4. The shot hits only the core, yet both places
// change: the core's cell empties at column 16, and the wreck is drawn at column 0.
TEST(EventsShot, CoreDestroysTheTurret) {
    event_level f;
    ASSERT_NO_FATAL_FAILURE(f.start("T...o"));
    game.shot.active = true;
    game.shot.dir = 2;
    shot_hits_cell(live_map()[4]);
    EXPECT_EQ(live_map()[4], tile_empty);
    EXPECT_FALSE(game.shot.active);
    EXPECT_EQ(game.things.turret_present, 0);
    EXPECT_EQ(game.things.thing_visible[0], 0) << "the turret no longer kills";
    EXPECT_EQ(game.progress.score, 1500);
    EXPECT_TRUE(backdrop_shows(f.volume, wrecked_turret_picture, 0, 0));
    EXPECT_TRUE(backdrop_shows(f.volume, tile_empty, 16, 0));
}

// The same changes are reached in two ways: by standing on a trigger, or by using a terminal whose
// effect comes from the level's action number. Each map has two cells of the kind that changes,
// and both are checked, so an effect that stopped after the first would fail.
TEST(EventsWalls, TriggersAndTerminalsChangeTheirCells) {
    struct row {
        const char* map;
        int action;      // the terminal's action, or 0: the player stands on cell 0, a trigger
        int cell, code;  // a cell that changes and its new code
        int picture;     // the backdrop there
    } rows[] = {
        {"h.H.H", 0, 4, tile_wall, tile_wall},
        {"g.X.X", 0, 4, tile_empty, tile_empty},
        {"M.H.H", 1, 2, tile_wall, tile_wall},
        {"M.X.X", 2, 2, tile_empty, tile_empty},
        {"M.t.t", 3, 4, tile_treasure, tile_empty},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.map);
        event_level f;
        ASSERT_NO_FATAL_FAILURE(f.set_level(0, r.map));
        // The action is part of the kit's data, so it has to be in place before `begin` loads the
        // level.
        f.kit.level_action[0] = static_cast<std::uint8_t>(r.action);
        ASSERT_NO_FATAL_FAILURE(f.begin());
        if (r.action) {
            game.keys.scan_code = dos_enter;
            EXPECT_EQ(touch_piece(tile_terminal), tile_terminal);
        } else {
            stand_on(0);
            cell_event();
            EXPECT_EQ(live_map()[0], tile_empty) << "a trigger acts once";
        }
        EXPECT_EQ(live_map()[r.cell], r.code);
        EXPECT_EQ(live_map()[2], r.code);
        EXPECT_TRUE(backdrop_shows(f.volume, r.picture, r.cell * 4, 0));
        EXPECT_EQ(cga_palette_state.background_colour, 0) << "the flash is over";
        if (r.code == tile_treasure) {
            // The terminal and the two new treasures make 3 things. This is an ASSERT because the
            // next lines read thing 2, which would not be there if the treasures had not been
            // added.
            ASSERT_EQ(game.things.thing_count, 3);
            EXPECT_EQ(game.things.things[2].code, tile_treasure);
            EXPECT_EQ(game.things.thing_visible[2], 1) << "the new treasure can be taken";
        }
    }
}

// The payment and the message come with each use; the transformed figure and the vanishing walls
// come once. `finale_done` keeps the two apart until `begin_level` lets the finale play again.
TEST(EventsTerminal, PaysEveryUseButPlaysTheFinaleOncePerStart) {
    event_level f;
    ASSERT_NO_FATAL_FAILURE(f.set_level(0, "M.f.X"));
    f.kit.level_action[0] = 4;
    ASSERT_NO_FATAL_FAILURE(f.begin());
    const int figure_x = 8;

    EXPECT_EQ(touch_piece(tile_terminal), tile_terminal);
    EXPECT_EQ(game.progress.score, 0) << "no Enter, no use";

    // Set again before each use, because the key wait at the end of the message screen clears it.
    game.keys.scan_code = dos_enter;
    touch_piece(tile_terminal);
    EXPECT_EQ(game.progress.score, 50000);
    EXPECT_TRUE(game.events.finale_done);
    EXPECT_TRUE(backdrop_shows(f.volume, player_right_turned, figure_x, 0)) << "the figure was transformed";
    EXPECT_EQ(live_map()[4], tile_empty) << "the walls vanished";
    EXPECT_TRUE(screen_shows(f.volume, volume_font_offset, 1, f.text(" YOU HAVE DEACTIVATED"), 2, 0));

    // The figure is wiped by hand and the screen cleared, so whatever is found afterwards was
    // drawn by the second use: the text comes back, the figure does not.
    draw_backdrop(picture(f.volume, tile_empty), 0, figure_x);
    clear_screen();
    game.keys.scan_code = dos_enter;
    touch_piece(tile_terminal);
    EXPECT_EQ(game.progress.score, 100000);
    EXPECT_TRUE(backdrop_shows(f.volume, tile_empty, figure_x, 0)) << "no second finale";
    EXPECT_TRUE(screen_shows(f.volume, volume_font_offset, 1, f.text(" YOU HAVE DEACTIVATED"), 2, 0));

    begin_level();
    game.keys.scan_code = dos_enter;
    touch_piece(tile_terminal);
    EXPECT_TRUE(backdrop_shows(f.volume, player_right_turned, figure_x, 0)) << "a new start plays it again";
}

// The player stays on the cell for two calls of `cell_event`. The classic rules show the screen
// both times; the modern ones do not repeat it.
TEST(EventsMessageCells, VolumeOneDeactivatesAtEveryClassicStep) {
    struct row {
        bool modern;
        bool shown_again;
    } rows[] = {{false, true}, {true, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.modern ? "modern" : "classic");
        event_level f(1);
        ASSERT_NO_FATAL_FAILURE(f.start(".?"));
        game.modern = r.modern;
        stand_on(1);
        game.keys.scan_code = dos_keys.last_scan_code = dos_enter;
        cell_event();
        EXPECT_TRUE(screen_shows(f.volume, volume_font_offset, 1, f.text(" YOU HAVE DEACTIVATED"), 2, 0));
        EXPECT_EQ(game.keys.scan_code, 0) << "the key wait takes the key";
        // Without this the text of the first call would still be there, and the blank check could
        // not tell whether the second call drew anything.
        clear_screen();
        cell_event();
        EXPECT_EQ(!screen_blank(), r.shown_again);
    }
}

TEST(EventsMessageCells, DeactivationTextRowsAndColours) {
    struct line {
        int index, row, colour;
    };
    struct row {
        int volume;
        line lines[4];
    } rows[] = {
        {1, {{0, 2, 1}, {4, 6, 3}, {8, 10, 1}, {17, 19, 1}}},
        {4, {{0, 2, 1}, {8, 10, 2}, {12, 14, 3}, {22, 24, 1}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.volume);
        event_level f(r.volume);
        ASSERT_NO_FATAL_FAILURE(f.start("."));
        clear_screen();
        deactivated_screen();
        for (const line& l : r.lines) {
            SCOPED_TRACE(l.index);
            EXPECT_TRUE(screen_shows(f.volume, volume_font_offset, l.colour,
                                     f.text(" YOU HAVE DEACTIVATED", l.index), l.row, 0));
        }
    }
}

TEST(EventsMessageCells, OtherVolumesShowTheDiscoveryOncePerStart) {
    struct line {
        int index, row, colour;
    } lines[] = {{0, 1, 1}, {1, 2, 1}, {2, 4, 2}, {5, 8, 3}, {10, 14, 2}, {18, 23, 3}, {19, 24, 1}};
    for (int volume : {2, 4}) {
        SCOPED_TRACE(volume);
        event_level f(volume);
        ASSERT_NO_FATAL_FAILURE(f.start("i...i..i"));
        // The middle one of the three message cells, so that wiping the last one, in cell 7,
        // cannot be confused with wiping the one stood on.
        stand_on(4);
        clear_screen();
        cell_event();
        EXPECT_TRUE(game.events.discovered_shown);
        // Checked before the loop, because `screen_shows` selects the volume's font itself and
        // would hide a wrong one left by the game.
        EXPECT_EQ(volume_font(), ds_pointer(f.volume, volume_font_offset, volume_font_bytes))
            << "the first font again";
        for (const line& l : lines) {
            SCOPED_TRACE(l.index);
            EXPECT_TRUE(screen_shows(f.volume, second_volume_font_offset, l.colour,
                                     f.text(" YOU HAVE DISCOVERED", l.index), l.row, 0));
        }
        // Volume 4 wipes the last message cell of the map; the others leave the level as it is.
        EXPECT_EQ(backdrop_shows(f.volume, tile_empty, 28, 0), volume == 4);
        EXPECT_TRUE(backdrop_shows(f.volume, tile_message_cell, 16, 0));

        clear_screen();
        cell_event();
        EXPECT_TRUE(screen_blank()) << "once per level start";
        begin_level();
        // Cleared after the new start, so that anything on the screen can only come from the
        // `cell_event` that follows.
        clear_screen();
        cell_event();
        EXPECT_FALSE(screen_blank()) << "shown again after a new start";
    }
}

// A stand-in window for the key waits: Enter stays down from the use until the screen lets go of it, then the
// window lets a key go (a break code) and, a few pumps later, presses another key or closes.
struct key_presser {
    bool close = false;
    int state = 0;  // 0: Enter held, 1: a key let go, 2: a key pressed or the window closed
    int pumps = 0;
};
// A global, because the window's hooks are plain functions without arguments and have nowhere else
// to keep their state.
key_presser presser;

// Called once per pump and moves through the states in order. If the held Enter ended the wait,
// the state would stay 0; if the break code ended it, it would stay 1. Reaching 2 therefore shows
// that the wait went on until the fresh key or the closing.
void press_keys() {
    if (presser.state == 0) {
        // A code that is not 0 means the screen has not yet let go of the Enter it was opened
        // with.
        if (dos_keys.last_scan_code != 0) return;
        presser.state = 1;
        dos_keys.last_scan_code = dos_enter | dos_break;
    } else if (presser.state == 1 && ++presser.pumps == 5) {
        presser.state = 2;
        if (presser.close)
            request_quit();
        else
            dos_keys.last_scan_code = dos_space;
    }
}
present_outcome present_nothing() { return present_outcome::still; }

TEST(EventsMessageCells, KeyWaitEndsOnAFreshKeyOrClosing) {
    static const window_pump window = {press_keys, present_nothing};
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "closing" : "a key");
        event_level f;
        ASSERT_NO_FATAL_FAILURE(f.start("."));
        // Gives `close` its value and sets the state and the pump count back to 0 for the row.
        presser = {close};
        plug_window(&window);
        game.keys.scan_code = dos_keys.last_scan_code = dos_enter;
        deactivated_screen();
        // Unplugged before the checks, so that `press_keys` cannot feed another key into what
        // follows.
        plug_window(nullptr);
        reset_pump();
        EXPECT_EQ(presser.state, 2) << "neither the held Enter nor a key let go ends the wait";
        EXPECT_EQ(dos_keys.last_scan_code, 0);
        EXPECT_EQ(game.keys.scan_code, 0) << "nor is it seen by the steps after the screen";
    }
}

// The exit pays 2000 plus 100 for each level before it: level index 7 gives 2700 and index 19
// gives 3900. The treasure adds 1000 to the 300 held, so the first row ends at 1300 + 2000 = 3300.
TEST(EventsExit, FinishesTheLevelOrTheVolume) {
    struct row {
        int volume, level;
        long points;
        bool done;
    } rows[] = {
        {1, 0, 2000, false},
        {1, 7, 2700, false},
        {1, 19, 3900, true},
        {4, 19, 3900, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "volume " << r.volume << " level " << r.level + 1);
        event_level f(r.volume);
        ASSERT_NO_FATAL_FAILURE(f.start("..$.x", r.level));
        game.progress.score = 300;
        game.progress.shots = 9;
        touch_piece(tile_treasure);
        // A change to the map during play, there so that the later check can see it undone.
        live_map()[0] = tile_wall;
        stand_on(4);
        cell_event();
        EXPECT_EQ(game.progress.score, 1300 + r.points);
        EXPECT_EQ(game.progress.level, r.level + 1);
        EXPECT_TRUE(game.progress.restart_level);
        // The new total becomes the next level's starting score, which is what a death there goes
        // back to.
        EXPECT_EQ(game.progress.level_start_score, game.progress.score);
        EXPECT_EQ(game.progress.level_start_shots, 9);
        // `progress.level` has already moved on, so the finished map is read from the volume by
        // the row's own level number.
        EXPECT_EQ(f.volume.levels[r.level][0], tile_empty) << "the map as it began";
        EXPECT_EQ(game.progress.volume_done, r.done);
        EXPECT_EQ(cga_palette_state.background_colour, 0);
        // Only the last level, index 19, shows a closing text, so the other rows stop here.
        if (!r.done) continue;

        // The closing text: heading and last line in the first font, the others in the second.
        bool last = r.volume == 4;
        const char* prefix = last ? "A SUCCESSFUL MISSION" : "YOUR JOURNEY CONTINUES";
        struct line {
            int index, colour, row, column;
            std::uint32_t font;
        };
        const line journey[] = {{0, 3, 1, 7, volume_font_offset},
                                {5, 2, 8, 6, second_volume_font_offset},
                                {14, 3, 19, 0, second_volume_font_offset},
                                {17, 2, 24, 0, volume_font_offset}};
        const line mission[] = {{0, 3, 1, 9, volume_font_offset},
                                {6, 1, 10, 6, second_volume_font_offset},
                                {16, 3, 22, 3, second_volume_font_offset},
                                {18, 2, 24, 0, volume_font_offset}};
        // Both arrays must keep the same length: only then does the conditional give an array that
        // the loop can run over.
        for (const line& l : last ? mission : journey) {
            SCOPED_TRACE(l.index);
            EXPECT_TRUE(screen_shows(f.volume, l.font, l.colour, f.text(prefix, l.index), l.row, l.column));
        }
        EXPECT_FALSE(screen_shows(f.volume, volume_font_offset, 3, "SCORE", 0, 27)) << "the screen was cleared";
    }
}

// Gathers a score, shots, a card and a turned lever before dying. `death_sequence` puts back the
// numbers and the map and asks for a restart; the pieces and the card are checked only after
// `begin_level`.
TEST(EventsDeath, RestoresScoreShotsAndTheMapOfTheStart) {
    event_level f;
    ASSERT_NO_FATAL_FAILURE(f.start("c.s./.k"));
    // 700 points and 4 shots differ from a fresh game's 0 and 5, so the checks can tell a return
    // to the level's start from a plain reset. By the time of death the pieces have raised them to
    // 5950 and 7.
    game.progress.level_start_score = 700;
    game.progress.level_start_shots = 4;
    game.progress.score = 700;
    game.progress.shots = 4;
    touch_piece(tile_card);
    touch_piece(tile_shot_box);
    shot_hits_cell(live_map()[4]);
    // Makes sure the map really differs from its copy before the death; otherwise the comparison
    // below would prove nothing.
    ASSERT_EQ(live_map()[4], tile_lever_right_barriers_off);
    EXPECT_EQ(touch_piece(tile_switch_barrier), tile_switch_barrier);
    ASSERT_TRUE(game.player.hit);

    death_sequence();
    EXPECT_TRUE(game.progress.restart_level);
    EXPECT_EQ(game.progress.score, 700);
    EXPECT_EQ(game.progress.shots, 4);
    EXPECT_EQ(std::memcmp(live_map(), game.level_copy, level_cells), 0);
    EXPECT_EQ(live_map()[4], tile_lever_left_barriers_on);
    EXPECT_TRUE(screen_shows(f.volume, volume_font_offset, 1, "700", 0, 37));
    // The restored score is shorter than the one it replaces, so the columns to its left must hold
    // no leftover digit.
    EXPECT_TRUE(screen_shows(f.volume, volume_font_offset, 0, "    ", 0, 33));
    EXPECT_TRUE(screen_shows(f.volume, volume_font_offset, 1, "4", 0, 17));

    begin_level();
    EXPECT_FALSE(game.events.has_card);
    EXPECT_EQ(game.things.thing_visible[0], 1) << "the card is back";
    EXPECT_EQ(touch_piece(tile_card), tile_card);
}

}  // namespace

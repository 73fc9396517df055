// dos_keyboard_test.cpp -- scan codes into the four held flags, quick taps between steps, input modes
#include "input/dos_keyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/settings.h"

namespace {

// These tests feed scan codes to the emulated keyboard and check the four held flags and the last
// scan code that the game reads. A make code sets a flag and the same code plus 128 clears it.
// Game steps are bracketed by step_start and step_end, which with quick taps on let a key pressed
// and released between steps still be seen. The keyboard, the input mode and the settings are
// globals, so the fixture puts them back to their defaults around each test.
class EmulatedKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        dos_keys = {};
        input_mode = {};
        // The default settings have quick taps on; the tests that do not set quick_taps themselves
        // rely on this.
        active_settings = {};
    }
    void TearDown() override {
        dos_keys = {};
        input_mode = {};
        active_settings = {};
    }
};

// The held flags as letters: J(ump), F(ire), L(eft), R(ight).
std::string held() {
    // The letters come in a fixed order whatever was pressed first, so expected strings must
    // follow J, F, L, R.
    std::string out;
    if (dos_keys.jump_held) out += 'J';
    if (dos_keys.fire_held) out += 'F';
    if (dos_keys.left_held) out += 'L';
    if (dos_keys.right_held) out += 'R';
    return out;
}

TEST_F(EmulatedKeyboard, MakeAndBreakCodesSetAndClearTheHeldFlags) {
    // The flags carry over from row to row, so each row shows everything still held. Break codes
    // are the make code plus 128: 203 is 75 + 128 and 185 is 57 + 128.
    struct row {
        int code;
        const char* held;
        const char* why;
    } rows[] = {
        {57, "J", "Space goes down"},
        {42, "JF", "left Shift goes down"},
        {75, "JFL", "Left arrow"},
        {77, "JFLR", "Right arrow"},
        {28, "JFLR", "Enter changes no flag"},
        {203, "JFR", "Left arrow's break"},
        {185, "FR", "Space's break"},
        {170, "R", "left Shift's break"},
        {205, "", "Right arrow's break"},
        {54, "", "right Shift is no game key"},
        // The layout's walking keys as the emulated keyboard knows them: the arrows walk as well.
        {71, "L", "the walk-left key (Home here)"},
        {203, "", "Left arrow's break lets it go"},
        {75, "L", "Left arrow"},
        {199, "", "the walk-left key's break"},
        {73, "R", "the walk-right key (Page Up here)"},
        {205, "", "Right arrow's break lets it go"},
        {77, "R", "Right arrow"},
        {201, "", "the walk-right key's break"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        // From this row on the layout has walking keys of its own. They share one flag per
        // direction with the arrows, so the break of either key clears it even if the other went
        // down first.
        if (r.code == 71) {
            dos_keys.left_key = 71;
            dos_keys.right_key = 73;
        }
        feed_scan_code(r.code);
        EXPECT_EQ(held(), r.held);
        // The last code is recorded even when it changes no flag, as with 28 and 54.
        EXPECT_EQ(dos_keys.last_scan_code, r.code);
    }
}

// One game step of a tap script: codes fed before it starts and while it runs, and what it sees.
struct tap_step {
    // Unused places are filled with 0, which run_taps skips, so the code 0 cannot be fed from a
    // script.
    int before[3];     // fed between the previous step and this one (0 ends the list)
    int during[3];     // fed while the step runs
    const char* seen;  // the held flags the step reads
    int last;          // last_scan_code the step reads
};

struct tap_case {
    const char* why;
    int quick_taps;
    bool play;
    tap_step steps[4];
};

void run_taps(const tap_case& c) {
    SCOPED_TRACE(c.why);
    // Also drops taps and forced steps left by the previous case, so the cases do not depend on
    // their order.
    dos_keys = {};
    active_settings.quick_taps = c.quick_taps;
    input_mode.play_input = c.play;
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(testing::Message() << "step " << s + 1);
        const tap_step& step = c.steps[s];
        for (int code : step.before)
            if (code) feed_scan_code(code);
        step_start();
        // Read right after step_start, which is where a forced flag appears, and before the step's
        // own codes are fed, since a real press or release would end the forcing.
        EXPECT_EQ(held(), step.seen);
        EXPECT_EQ(dos_keys.last_scan_code, step.last);
        for (int code : step.during)
            if (code) feed_scan_code(code);
        step_end();
    }
}

TEST_F(EmulatedKeyboard, WithQuickTapsATapBetweenStepsCountsForTheNextStep) {
    // For a tap of jump, 57 then 185, the key is already up when step 1 starts, yet steps 1 and 2
    // read J and step 3 reads nothing. Other held keys get one step. Enter has no flag, so its tap
    // shows in the last code: step 1 reads 28 instead of 156, and step 2 reads 156 again unless a
    // newer code, such as 16, came in between.
    static const tap_case cases[] = {
        {"a tap of jump holds it for two steps", 1, true,
         {{{57, 185}, {}, "J", 185}, {{}, {}, "J", 185}, {{}, {}, "", 185}, {{}, {}, "", 185}}},
        {"a tap of fire holds it for one step", 1, true,
         {{{42, 170}, {}, "F", 170}, {{}, {}, "", 170}, {{}, {}, "", 170}, {{}, {}, "", 170}}},
        {"taps of left and right hold them for one step", 1, true,
         {{{75, 203, 77}, {205}, "LR", 77}, {{}, {}, "", 205}, {{}, {}, "", 205}, {{}, {}, "", 205}}},
        {"a key held over several steps is not forced", 1, true,
         {{{57}, {}, "J", 57}, {{}, {}, "J", 57}, {{185}, {}, "", 185}, {{}, {}, "", 185}}},
        {"a second tap of jump starts the two steps again", 1, true,
         {{{57, 185}, {}, "J", 185}, {{57, 185}, {}, "J", 185}, {{}, {}, "J", 185}, {{}, {}, "", 185}}},
        {"Enter pressed and let go is seen pressed for one step", 1, true,
         {{{28, 156}, {}, "", 28}, {{}, {}, "", 156}, {{}, {}, "", 156}, {{}, {}, "", 156}}},
        {"a code fed during that step stays the last", 1, true,
         {{{28, 156}, {16}, "", 28}, {{}, {}, "", 16}, {{}, {}, "", 16}, {{}, {}, "", 16}}},
        {"a real press during a forced step ends the forcing", 1, true,
         {{{57, 185}, {57}, "J", 185}, {{}, {}, "J", 57}, {{}, {}, "J", 57}, {{185}, {}, "", 185}}},
        {"a real release during a forced step ends the forcing", 1, true,
         {{{57, 185}, {185}, "J", 185}, {{}, {}, "", 185}, {{}, {}, "", 185}, {{}, {}, "", 185}}},
        {"a fire press during its forced step keeps it down", 1, true,
         {{{42, 170}, {42}, "F", 170}, {{}, {}, "F", 42}, {{170}, {}, "", 170}, {{}, {}, "", 170}}},
        {"without quick taps a tap is lost", 0, true,
         {{{57, 185, 42}, {}, "F", 42}, {{170, 28, 156}, {}, "", 156}, {{}, {}, "", 156}, {{}, {}, "", 156}}},
        {"outside a game quick taps do nothing", 1, false,
         {{{57, 185}, {}, "", 185}, {{28, 156}, {}, "", 156}, {{}, {}, "", 156}, {{}, {}, "", 156}}},
    };
    for (const tap_case& c : cases) run_taps(c);
}

TEST_F(EmulatedKeyboard, ForgettingTapsDropsThoseNotYetSeen) {
    input_mode.play_input = true;
    feed_scan_code(57);
    feed_scan_code(185);
    feed_scan_code(28);
    feed_scan_code(156);
    // Drops both waiting taps: jump is not forced, and the last code stays at Enter's break, 156,
    // instead of being shown as 28 for a step.
    forget_taps();
    step_start();
    EXPECT_EQ(held(), "");
    EXPECT_EQ(dos_keys.last_scan_code, 156);
    step_end();

    // A jump already forced for its first step still gets its second.
    feed_scan_code(57);
    feed_scan_code(185);
    step_start();
    step_end();
    // Called between the two forced steps of a jump. Only taps no step has seen are dropped, so
    // the second step still reads J.
    forget_taps();
    step_start();
    EXPECT_EQ(held(), "J");
}

TEST_F(EmulatedKeyboard, TurningQuickTapsOffClearsAPendingTap) {
    input_mode.play_input = true;
    feed_scan_code(57);
    feed_scan_code(185);
    step_start();
    EXPECT_EQ(held(), "J");
    step_end();
    // The jump has one forced step left. Turning the setting off must cancel it at the next
    // step_start.
    active_settings.quick_taps = 0;
    step_start();
    EXPECT_EQ(held(), "");
    step_end();
    // Turning the setting on again must not bring the cancelled step back, so the tap has to be
    // cleared and not just hidden.
    active_settings.quick_taps = 1;
    step_start();
    EXPECT_EQ(held(), "");
}

TEST_F(EmulatedKeyboard, BindingsAreActiveOnlyInPlayOutsideMenusAndQuestions) {
    // Active needs play on with both menu and yes_no off. Capture makes no difference, as the
    // first two rows show.
    struct row {
        bool play, menu, yes_no, capture, active;
    } rows[] = {
        {true, false, false, false, true},  {true, false, false, true, true}, {true, true, false, false, false},
        {true, false, true, false, false},  {false, false, false, false, false},
        {false, true, true, false, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.play << r.menu << r.yes_no << r.capture);
        // The values are matched by position, so this order has to follow the members of
        // input_mode; swapping two of them would still compile.
        input_mode = {r.play, r.menu, r.yes_no, r.capture};
        EXPECT_EQ(bindings_active(), r.active);
    }
}

}  // namespace

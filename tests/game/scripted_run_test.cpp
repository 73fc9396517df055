// scripted_run_test.cpp -- reading the key script item by item into the emulated DOS keyboard
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/game_fixture.h"
#include "game/scripted_run.h"
#include "input/dos_keyboard.h"
#include "settings/settings.h"

namespace {

// The keyboard as one item leaves it, and the item's frame count.
struct item {
    int pending;
    int code;
    int left, right, jump, fire;
};

bool operator==(const item& a, const item& b) {
    return a.pending == b.pending && a.code == b.code && a.left == b.left && a.right == b.right &&
           a.jump == b.jump && a.fire == b.fire;
}

std::ostream& operator<<(std::ostream& out, const item& i) {
    return out << "{" << i.pending << ", code " << i.code << ", l" << i.left << " r" << i.right << " j" << i.jump
               << " f" << i.fire << "}";
}

// The jump and fire keys the volume's layout gave: not the defaults, so that the script is seen to use them.
constexpr int jump = 72;
constexpr int fire = 29;

std::vector<item> read_all(const char* script) {
    dos_keys = {};
    dos_keys.jump_key = jump;
    dos_keys.fire_key = fire;
    std::vector<item> items;
    const char* position = script;
    for (int guard = 0; guard < 20; ++guard) {
        // Keys left over from a previous item must not leak into the next one.
        step_keys keys;
        keys.left = keys.right = keys.jump = keys.fire = 1;
        keys.scan_code = 99;
        int pending = -12345;
        position = read_script_item(position, pending, keys);
        if (!position) break;
        items.push_back({pending, keys.scan_code, keys.left, keys.right, keys.jump, keys.fire});
    }
    return items;
}

TEST(ScriptItems, EachItemSetsTheKeysAndCountsItsFrames) {
    struct row {
        const char* script;
        std::vector<item> items;
        const char* why;
    } rows[] = {
        {"10 5r 3rj,20",
         {{10, 0, 0, 0, 0, 0}, {5, 77, 0, 1, 0, 0}, {3, jump, 0, 1, 1, 0}, {20, 0, 0, 0, 0, 0}},
         "stand, walk right, walk and jump, stand"},
        {"", {}, "an empty script has no item"},
        {" ,, ,", {}, "nor one of separators only"},
        {",,2l,  ,1f  ", {{2, 75, 1, 0, 0, 0}, {1, fire, 0, 0, 0, 1}}, "separators around items are skipped"},
        {"0e 5", {{0, 28, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 0}}, "Enter for no frame, then nothing"},
        {"3e", {{3, 28, 0, 0, 0, 0}}, "Enter for three frames"},
        {"1rl", {{1, 75, 1, 1, 0, 0}}, "the last letter decides the code, the held flags add up"},
        {"2fjS", {{2, 31, 0, 0, 1, 1}}, "save after jump and fire"},
        {"1R", {{1, 19, 0, 0, 0, 0}}, "restore"},
        {"1s", {{1, 0, 0, 0, 0, 0}}, "a lower-case s is not the save letter"},
        {"4xr?zq", {{4, 77, 0, 1, 0, 0}}, "other letters are passed over"},
        {"rj", {{0, jump, 0, 1, 1, 0}}, "no count counts 0"},
        {"-3l +2r", {{-3, 75, 1, 0, 0, 0}, {2, 77, 0, 1, 0, 0}}, "counts may carry a sign"},
        {"+r 7", {{0, 77, 0, 1, 0, 0}, {7, 0, 0, 0, 0, 0}}, "a sign without digits counts 0 and is passed over"},
        {"3r 2/1l", {{3, 77, 0, 1, 0, 0}, {2, 0, 0, 0, 0, 0}}, "a part ends at '/', also inside an item"},
        {"/2r", {}, "an empty first part plays nothing"},
        {"99999999999999r", {{INT_MAX, 77, 0, 1, 0, 0}}, "a count too large for the frame counter stops at its top"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(read_all(r.script), r.items);
    }
}

TEST(ScriptItems, TheEndOfTheScriptLeavesTheKeysAlone) {
    step_keys keys;
    keys.right = 1;
    keys.scan_code = 77;
    int pending = 4;
    EXPECT_EQ(read_script_item(" , ", pending, keys), nullptr);
    EXPECT_EQ(read_script_item(nullptr, pending, keys), nullptr);
    EXPECT_EQ(keys.right, 1);
    EXPECT_EQ(keys.scan_code, 77);
}

TEST(ScriptItems, ThePositionAfterAnItemIsWhereTheNextOneStarts) {
    dos_keys = {};
    const char* script = "12rj,3";
    int pending = 0;
    step_keys keys;
    const char* after = read_script_item(script, pending, keys);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after, script + 4);
    after = read_script_item(after, pending, keys);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(*after, '\0');
    EXPECT_EQ(pending, 3);
    EXPECT_EQ(read_script_item(after, pending, keys), nullptr);
}

// Under the modern rules a frame of the script is the time of a classic step: about 6.59 modern steps, counted
// with the fraction carried from item to item. The steps are seen in the distance walked, a fixed 0.40458918
// pixels a step on the flat.
TEST(ModernScriptedRun, AHundredFramesRun659Or660StepsByTheFractionCarriedIn) {
    struct row {
        const char* script;
        int walking_steps;
        const char* summary;
        const char* why;
    } rows[] = {
        {"5 100r", 660, "frames 105: level 1, x 67, y 80, shots 5, score 0, deaths 0\n",
         "five frames leave 0.007 of a frame over: 660 steps"},
        {"1 100r", 659, "frames 101: level 1, x 67, y 80, shots 5, score 0, deaths 0\n",
         "one frame leaves 0.062 over: 659 steps"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        game_fixture fixture;
        fixture.set_level(0, "\n\n\n\n\n\n\n\n\n\n\n@\n####################\n");
        fixture.load();
        const settings saved = active_settings;
        active_settings.physics = physics_modern;
        testing::internal::CaptureStdout();
        scripted_session(fixture.volume, 0, 5, r.script);
        const std::string out = testing::internal::GetCapturedStdout();
        active_settings = saved;

        EXPECT_TRUE(game.modern);
        EXPECT_EQ(out, r.summary);
        const float walked = game.modern_rules.player.x;
        EXPECT_NEAR(walked / 0.40458918f, r.walking_steps, 0.1) << walked << " pixels";
        game = {};
    }
}

}  // namespace

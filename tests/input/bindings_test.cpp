// bindings_test.cpp -- the default bindings, their edits, the [keys] and [pad] values and save_bindings
#include <gtest/gtest.h>

#include <string>

#include "input/binding_text.h"
#include "input/bindings.h"
#include "input/key_names.h"
#include "input/scancodes.h"
#include "settings/ini_rewrite.h"
#include "settings/settings.h"
#include "support/test_files.h"

namespace {

// These tests change the bindings through set_binding, assign_key and assign_button, then read
// them back as settings text such as "LEFT, LALT" through binding(). The bindings and the keys_set
// flags are global, so the fixture resets them before and after each test, and no test sees
// another's edits. A code sits in one slot at a time: giving it to a new action empties its old
// slot, except for menu's fixed Esc and the pad case noted below. The last test saves the whole
// set to a file and compares its text.
class BindingsTest : public testing::Test {
protected:
    void SetUp() override {
        plug_binding_settings();   // save_bindings reaches the values through the settings' rewrite
        reset_bindings();
    }
    void TearDown() override {
        // Takes back what SetUp plugged in, so the settings' rewrite does not keep a link to the
        // bindings after the test.
        plug_binding_sections(nullptr);
        reset_bindings();
    }
};

TEST_F(BindingsTest, DefaultsAsTheFileShowsThem) {
    struct row {
        const char* action;
        const char* keys;
        const char* pad;
        const char* display;
    };
    // Row order is action number order, since the loop uses one index for the row and the action.
    // A new action needs its row at the matching place; a missing last row would leave null
    // pointers that std::string cannot take.
    static const row rows[action_count] = {
        {"left", "LEFT, LALT", "D-LEFT, -", "LEFT"},
        {"right", "RIGHT, LCTRL", "D-RIGHT, -", "RIGHT"},
        {"jump", "SPACE, -", "A, -", "JUMP"},
        {"fire", "LSHIFT, -", "X, -", "FIRE"},
        {"use", "ENTER, KPENTER", "B, Y", "USE"},
        {"menu", "ESC, -", "START, -", "MENU"},
        {"save", "S, -", "LB, -", "SAVE"},
        {"restore", "R, -", "RB, -", "RESTORE"},
        {"quit", "Q, -", "BACK, -", "QUIT"},
        {"pause", "F5, -", "-, -", "PAUSE"},
        {"sound", "F1, -", "-, -", "SOUND"},
        {"give_up", "F6, -", "-, -", "GIVE UP"},
        {"quick_save", "F7, -", "R3, -", "Q.SAVE"},
        {"quick_load", "F9, -", "L3, -", "Q.LOAD"},
        {"rewind", "BKSP, -", "LT, -", "REWIND"},
    };
    for (int a = 0; a < action_count; ++a) {
        const row& r = rows[a];
        SCOPED_TRACE(r.action);
        EXPECT_STREQ(action_setting_name(a), r.action);
        EXPECT_STREQ(action_display_name(a), r.display);
        EXPECT_EQ(binding(("keys." + std::string(r.action)).c_str()), r.keys);
        EXPECT_EQ(binding(("pad." + std::string(r.action)).c_str()), r.pad);
        // Defaults do not count as keys set by the player, so the flag starts out false for each
        // action.
        EXPECT_FALSE(keys_set[a]);
    }
    // Only the first key slot of menu is fixed. The second slot stays free, which is why F2 can
    // join Esc in the next tests.
    EXPECT_TRUE(is_fixed_slot(action_menu, 0));
    EXPECT_FALSE(is_fixed_slot(action_menu, 1));
    EXPECT_FALSE(is_fixed_slot(action_left, 0));
}

TEST_F(BindingsTest, SettingNamesAreTheTwelveActionsUnderKeysOrPad) {
    EXPECT_TRUE(is_binding_setting("keys.give_up"));
    EXPECT_TRUE(is_binding_setting("pad.left"));
    // Near misses that must not match: no action, a capital letter, a trailing space, a wrong or
    // absent prefix, another section, and a space where the name has an underscore.
    static const char* const others[] = {"keys.", "keys.Jump", "keys.jump ", "pads.jump", "key.jump", "jump",
                                         "display.crt", "keys.give up"};
    for (const char* name : others) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(is_binding_setting(name));
        char value[64];
        EXPECT_FALSE(format_binding(name, value, sizeof value));
    }
}

// One setting applied to the default bindings, and what the touched actions hold afterwards.
TEST_F(BindingsTest, SettingValuesAndWhereTheCodesEndUp) {
    // check2 names a second action that loses a code to the first; it is null where only one
    // action needs checking.
    struct row {
        const char* name;
        const char* value;
        const char* check1;
        const char* expected1;
        const char* check2;
        const char* expected2;
    };
    // A menu value that does not begin with ESC gets ESC put in front: "F2" becomes "ESC, F2",
    // while in "-, F2" the dash moves to the second slot and F2 drops out. Writing the same code
    // twice leaves it in the later slot, so "LEFT, LEFT" gives "-, LEFT". A missing or empty entry
    // clears its slot, a third valid name is dropped, and case, spaces and tabs around names do
    // not matter.
    static const row rows[] = {
        {"keys.menu", "F2", "keys.menu", "ESC, F2", nullptr, nullptr},
        {"keys.menu", "ESC, F2", "keys.menu", "ESC, F2", nullptr, nullptr},
        {"keys.menu", "-, F2", "keys.menu", "ESC, -", nullptr, nullptr},
        {"keys.menu", "esc", "keys.menu", "ESC, -", nullptr, nullptr},
        {"pad.menu", "START, BACK", "pad.menu", "START, BACK", "pad.quit", "-, -"},
        {"keys.jump", "s", "keys.jump", "S, -", "keys.save", "-, -"},
        {"keys.left", "LEFT, LEFT", "keys.left", "-, LEFT", nullptr, nullptr},
        {"keys.left", "lalt", "keys.left", "LALT, -", nullptr, nullptr},
        {"keys.right", "LEFT", "keys.right", "LEFT, -", "keys.left", "-, LALT"},
        {"pad.fire", "lt, RT", "pad.fire", "LT, RT", nullptr, nullptr},
        {"pad.use", "", "pad.use", "-, -", nullptr, nullptr},
        {"keys.use", " \tkp1\t,  Kp.  ", "keys.use", "KP1, KP.", nullptr, nullptr},
        {"keys.use", ", KP1", "keys.use", "-, KP1", nullptr, nullptr},
        {"keys.use", "A, B, C", "keys.use", "A, B", nullptr, nullptr},
        {"keys.jump", "ESC", "keys.jump", "ESC, -", "keys.menu", "ESC, -"},
        {"keys.sound", "semicolon, minus", "keys.sound", "SEMICOLON, MINUS", nullptr, nullptr},
        {"keys.fire", "=, comma", "keys.fire", "=, COMMA", nullptr, nullptr},
        {"pad.jump", "B", "pad.jump", "B, -", "pad.use", "-, Y"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " = " + r.value);
        // Each row starts from the defaults. Without this, LEFT moved to right in one row would
        // already be gone from left in the next.
        reset_bindings();
        char message[settings_error_capacity] = "";
        ASSERT_EQ(set_binding(r.name, r.value, message, sizeof message), 0) << message;
        EXPECT_EQ(binding(r.check1), r.expected1);
        if (r.check2 != nullptr) {
            EXPECT_EQ(binding(r.check2), r.expected2);
        }
    }
}

TEST_F(BindingsTest, OnlyKeySettingsShieldFromTheLayoutFile) {
    char message[settings_error_capacity];
    ASSERT_EQ(set_binding("pad.jump", "Y", message, sizeof message), 0);
    EXPECT_FALSE(keys_set[action_jump]);
    // An empty value still counts as set: the player chose to have no key for jump, and that
    // choice has to hold.
    ASSERT_EQ(set_binding("keys.jump", "", message, sizeof message), 0);
    EXPECT_TRUE(keys_set[action_jump]);
    EXPECT_FALSE(keys_set[action_fire]);
}

TEST_F(BindingsTest, MovedKeysChangeWhichActionAKeyStartsFor) {
    int s_key = key_from_name("S");
    EXPECT_EQ(action_of_key(s_key), action_save);
    char message[settings_error_capacity];
    // The value replaces both slots of jump, so S leaves save and Space, jump's former key,
    // belongs to no action afterwards.
    ASSERT_EQ(set_binding("keys.jump", "S", message, sizeof message), 0);
    EXPECT_EQ(action_of_key(s_key), action_jump);
    EXPECT_EQ(action_of_key(scancode_space), -1);
    // An empty slot holds no key: no key number, not even 0, finds the action that has one.
    EXPECT_EQ(action_of_key(no_key), -1);
    EXPECT_EQ(action_of_button(no_button), -1);
    // Buttons 1 and 3 are the B and Y of the default "B, Y", so both slots of an action are
    // searched.
    EXPECT_EQ(action_of_button(1), action_use);
    EXPECT_EQ(action_of_button(3), action_use);
    EXPECT_EQ(action_of_button(15), action_quick_save);  // R3
    EXPECT_EQ(action_of_button(13), -1);                 // RT
}

TEST_F(BindingsTest, RefusedValuesChangeNothing) {
    struct row {
        const char* name;
        const char* value;
        const char* message;
    };
    // The names are all checked before anything is stored: "LT, R T" must not leave LT behind. A
    // bad third name is refused too, although a good third one would only be dropped. The newline
    // in "space\n" is not trimmed as spaces and tabs are, so it stays part of the name and of the
    // message.
    static const row rows[] = {
        {"pad.fire", "LS", "pad.fire: no button called 'LS'"},
        {"pad.fire", "LT, R T", "pad.fire: no button called 'R T'"},
        {"keys.jump", "UP, F4", "keys.jump: no key called 'F4'"},
        {"keys.jump", "UP, DOWN, nothing", "keys.jump: no key called 'nothing'"},
        {"keys.jump", "space\n", "keys.jump: no key called 'space\n'"},
        {"pad.jump", "SPACE", "pad.jump: no button called 'SPACE'"},
        {"keys.run", "A", "unknown setting 'keys.run'"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " = " + r.value);
        reset_bindings();
        char message[settings_error_capacity] = "";
        EXPECT_EQ(set_binding(r.name, r.value, message, sizeof message), -1);
        EXPECT_STREQ(message, r.message);
        EXPECT_EQ(binding("keys.jump"), "SPACE, -");
        EXPECT_EQ(binding("pad.fire"), "X, -");
        // A refused value must not raise the flag either, or jump would count as set by the player
        // while still holding its default.
        EXPECT_FALSE(keys_set[action_jump]);
    }
}

TEST_F(BindingsTest, ValuesAreCutTo63CharactersBeforeSplitting) {
    char message[settings_error_capacity];
    // The cut after 63 characters leaves "UP" of "UPPER", which is a key of its own.
    std::string value = std::string(58, ' ') + "A, UPPER";
    // The 58 spaces and "A, UP" make exactly 63 characters, so the cut falls inside the second
    // name.
    ASSERT_EQ(set_binding("keys.jump", value.c_str(), message, sizeof message), 0) << message;
    EXPECT_EQ(binding("keys.jump"), "A, UP");
}

TEST_F(BindingsTest, ControlsScreenWrites) {
    assign_key(action_pause, 1, scancode_space);   // taken from jump
    EXPECT_EQ(binding("keys.pause"), "F5, SPACE");
    EXPECT_EQ(binding("keys.jump"), "-, -");
    // Key code 0 empties a slot; the other slot keeps its place and does not move up.
    assign_key(action_pause, 0, 0);
    EXPECT_EQ(binding("keys.pause"), "-, SPACE");
    // The refused write must not take F1 from sound either, so the fixed slot has to be tested
    // before the code is removed from its old owner.
    assign_key(action_menu, 0, scancode_f1);       // the fixed slot is never written
    EXPECT_EQ(binding("keys.menu"), "ESC, -");
    EXPECT_EQ(binding("keys.sound"), "F1, -");
    assign_key(action_jump, 0, scancode_escape);   // Esc stays in menu's fixed slot as well
    EXPECT_EQ(binding("keys.menu"), "ESC, -");
    EXPECT_EQ(binding("keys.jump"), "ESC, -");
    assign_button(action_sound, 0, 4);             // START stays menu's
    EXPECT_EQ(binding("pad.menu"), "START, -");
    assign_button(action_sound, 1, 1);             // B taken from use
    EXPECT_EQ(binding("pad.sound"), "START, B");
    EXPECT_EQ(binding("pad.use"), "-, Y");
    // Buttons use -1 for an empty slot, unlike keys, which use 0.
    assign_button(action_sound, 1, -1);
    EXPECT_EQ(binding("pad.sound"), "START, -");
    // Assigning alone leaves the flags down; they go up when save_bindings runs, as the next test
    // shows.
    for (int a = 0; a < action_count; ++a) EXPECT_FALSE(keys_set[a]);
}

TEST_F(BindingsTest, SaveBindingsWritesAllThirtyAndShields) {
    temp_folder folder;
    std::string path = folder / "quil.ini";
    write_text_file(path, "[keys]\njump = UP ; mine\n");
    set_ini_path(path.c_str());
    // The file still says UP and is not read here. The saved line must come from the bindings in
    // memory, so SEMICOLON replaces it.
    assign_key(action_jump, 0, scancode_semicolon);
    ASSERT_EQ(save_bindings(), 0);
    // The path is global and names a file in this test's own folder, so it is put back before the
    // checks.
    set_ini_path("");
    for (int a = 0; a < action_count; ++a) EXPECT_TRUE(keys_set[a]);

    // The existing jump line keeps its place and its comment, so jump comes first under [keys].
    // The missing actions follow in action order, and the absent [pad] section is added at the end
    // after a blank line. Empty slots are written as "-", so each action has a line.
    EXPECT_EQ(read_text_file(path),
              "[keys]\n"
              "jump = SEMICOLON, - ; mine\n"
              "left = LEFT, LALT\n"
              "right = RIGHT, LCTRL\n"
              "fire = LSHIFT, -\n"
              "use = ENTER, KPENTER\n"
              "menu = ESC, -\n"
              "save = S, -\n"
              "restore = R, -\n"
              "quit = Q, -\n"
              "pause = F5, -\n"
              "sound = F1, -\n"
              "give_up = F6, -\n"
              "quick_save = F7, -\n"
              "quick_load = F9, -\n"
              "rewind = BKSP, -\n"
              "\n"
              "[pad]\n"
              "left = D-LEFT, -\n"
              "right = D-RIGHT, -\n"
              "jump = A, -\n"
              "fire = X, -\n"
              "use = B, Y\n"
              "menu = START, -\n"
              "save = LB, -\n"
              "restore = RB, -\n"
              "quit = BACK, -\n"
              "pause = -, -\n"
              "sound = -, -\n"
              "give_up = -, -\n"
              "quick_save = R3, -\n"
              "quick_load = L3, -\n"
              "rewind = LT, -\n");
}

}  // namespace

// keyboard_layout_test.cpp -- the volume's keyboard layout file (QUILn.KBD) and the keys it gives the four movers
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "input/binding_text.h"
#include "input/bindings.h"
#include "input/dos_keyboard.h"
#include "input/keyboard_layout.h"
#include "input/scancodes.h"
#include "settings/settings.h"
#include "support/test_files.h"
#include "volume/volume_image.h"

namespace {

// Writes a layout file into a temporary folder, applies it and reads the bindings back as text
// such as "LEFT, LALT", where "-" is an empty slot. SetUp names the volume and calls prepare(),
// which moves some bindings and the DOS codes off the values the tests look for. Each test then
// calls layout_file() before apply_keyboard_layout() and compares the result. The bindings and
// dos_keys outlive a test, so TearDown resets them.
class KeyboardLayoutTest : public testing::Test {
protected:
    temp_folder folder;
    std::unique_ptr<volume_image> volume = std::make_unique<volume_image>();

    void SetUp() override {
        // Folder and base name must match the QUIL1.KBD path that layout_file() writes.
        std::snprintf(volume->folder, sizeof volume->folder, "%s", folder.path.c_str());
        std::snprintf(volume->base_name, sizeof volume->base_name, "QUIL1");
        prepare();
    }
    void TearDown() override {
        reset_bindings();
        dos_keys = {};
    }

    // Bindings the layout file visibly replaces, and DOS codes it must set back.
    void prepare() {
        reset_bindings();
        // Slot 1 is the second key. F2 surviving there shows that no layout touched left; layout
        // G, with no second key, must clear it.
        assign_key(action_left, 1, scancode_f1 + 1);   // F2
        assign_key(action_jump, 0, scancode_up);
        // Layout F gives F9 to left, so its row expects pause to lose the key and end as "-, -".
        assign_key(action_pause, 0, scancode_f1 + 8);  // F9
        dos_keys.jump_key = 1;
        dos_keys.fire_key = 2;
        dos_keys.left_key = 3;
        dos_keys.right_key = 4;
    }

    // Writes QUIL1.KBD with the given bytes; null removes the file.
    void layout_file(const char* bytes) {
        std::string path = folder / "QUIL1.KBD";
        // Removing a file that does not exist is no error, so the first call works too. An empty
        // string still creates a file, a separate case from null.
        std::filesystem::remove(path);
        if (bytes != nullptr) write_text_file(path, bytes);
    }

    // The same four codes are expected whichever letter the file holds, even when no binding
    // changes.
    void expect_dos_codes() {
        EXPECT_EQ(dos_keys.jump_key, 57);
        EXPECT_EQ(dos_keys.fire_key, 42);
        EXPECT_EQ(dos_keys.left_key, 75);
        EXPECT_EQ(dos_keys.right_key, 77);
    }
};

TEST_F(KeyboardLayoutTest, EachLayoutGivesItsKeys) {
    struct row {
        const char* file;   // null: no file
        const char* left;
        const char* right;
        const char* jump;
        const char* fire;
        const char* pause;
    };
    static const row rows[] = {
        // file         left            right            jump         fire          pause
        {nullptr, "LEFT, LALT", "RIGHT, LCTRL", "SPACE, -", "LSHIFT, -", "F9, -"},
        {"A", "LEFT, LCTRL", "RIGHT, LALT", "RSHIFT, -", "SPACE, -", "F9, -"},
        {"a\n", "LEFT, LCTRL", "RIGHT, LALT", "RSHIFT, -", "SPACE, -", "F9, -"},
        {"B", "LEFT, LCTRL", "RIGHT, LALT", "SPACE, -", "RSHIFT, -", "F9, -"},
        {"C", "LEFT, LALT", "RIGHT, LCTRL", "LSHIFT, -", "SPACE, -", "F9, -"},
        {"D", "LEFT, LALT", "RIGHT, LCTRL", "SPACE, -", "LSHIFT, -", "F9, -"},
        {"E", "LEFT, INS", "RIGHT, DEL", "LALT, -", "SPACE, -", "F9, -"},
        {"F", "LEFT, F9", "RIGHT, F10", "RSHIFT, -", "SPACE, -", "-, -"},
        {"G", "LEFT, -", "RIGHT, -", "LCTRL, -", "LALT, -", "F9, -"},
        {"XYZ", "LEFT, -", "RIGHT, -", "SPACE, -", "LSHIFT, -", "F9, -"},
        // Nothing applied: the bindings stay as prepare() left them.
        {"", "LEFT, F2", "RIGHT, LCTRL", "UP, -", "LSHIFT, -", "F9, -"},
        {"b", "LEFT, F2", "RIGHT, LCTRL", "UP, -", "LSHIFT, -", "F9, -"},
        {"Z", "LEFT, F2", "RIGHT, LCTRL", "UP, -", "LSHIFT, -", "F9, -"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.file == nullptr ? "no file" : r.file[0] == '\0' ? "empty file" : r.file);
        // Without this a row would start from the last one's keys: XYZ leaves left as "LEFT, -",
        // while the empty file after it expects F2.
        prepare();
        layout_file(r.file);
        apply_keyboard_layout(*volume);
        expect_dos_codes();
        EXPECT_EQ(binding("keys.left"), r.left);
        EXPECT_EQ(binding("keys.right"), r.right);
        EXPECT_EQ(binding("keys.jump"), r.jump);
        EXPECT_EQ(binding("keys.fire"), r.fire);
        EXPECT_EQ(binding("keys.pause"), r.pause);
        EXPECT_EQ(binding("keys.menu"), "ESC, -");
    }
}

TEST_F(KeyboardLayoutTest, KeysThePlayerSetAreLeftAlone) {
    char message[settings_error_capacity];
    // prepare() already put UP on jump with assign_key(), and layouts replace that. The same key
    // given through set_binding() counts as the player's and holds against layout B's SPACE.
    ASSERT_EQ(set_binding("keys.jump", "UP", message, sizeof message), 0);
    layout_file("B");
    apply_keyboard_layout(*volume);
    EXPECT_EQ(binding("keys.jump"), "UP, -");
    EXPECT_EQ(binding("keys.fire"), "RSHIFT, -");
    EXPECT_EQ(binding("keys.left"), "LEFT, LCTRL");

    // The player's jump key is the one the layout gives fire: the player's choice wins, fire goes without it.
    reset_bindings();
    ASSERT_EQ(set_binding("keys.jump", "SPACE", message, sizeof message), 0);
    layout_file("A");
    apply_keyboard_layout(*volume);
    EXPECT_EQ(binding("keys.jump"), "SPACE, -");
    // Fire does not keep its earlier LSHIFT either: both slots end empty.
    EXPECT_EQ(binding("keys.fire"), "-, -");
}

TEST_F(KeyboardLayoutTest, ButtonSettingsShieldNothing) {
    char message[settings_error_capacity];
    // A pad setting for the same action does not protect its key: layout D still turns jump from
    // UP to SPACE.
    ASSERT_EQ(set_binding("pad.jump", "Y", message, sizeof message), 0);
    layout_file("D");
    apply_keyboard_layout(*volume);
    EXPECT_EQ(binding("keys.jump"), "SPACE, -");
    EXPECT_EQ(binding("pad.jump"), "Y, -");
}

TEST_F(KeyboardLayoutTest, AllKeysSavedMeansTheLayoutChangesNoKey) {
    // Raises the flags without touching the bindings, so prepare()'s F2 and UP must survive where
    // G would give "-" and LCTRL.
    for (bool& flag : keys_set) flag = true;
    layout_file("G");
    apply_keyboard_layout(*volume);
    expect_dos_codes();
    EXPECT_EQ(binding("keys.left"), "LEFT, F2");
    EXPECT_EQ(binding("keys.jump"), "UP, -");
}

}  // namespace

// window_keys_test.cpp -- typed codes with Shift and Caps Lock, a nearly full queue, and the window's own keys
#include "host/window_keys.h"

#include <SDL_keycode.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/pump.h"
#include "host/window.h"
#include "input/bindings.h"
#include "input/dos_keyboard.h"
#include "input/host_input.h"
#include "input/key_events.h"
#include "input/key_queue.h"
#include "picture/cga_screen.h"
#include "settings/settings.h"
#include "support/test_files.h"

namespace {

// Sends key presses in at two levels and checks what comes out: typed_code with push_typed_key for
// single keys, window_key for whole events. Codes that end up in the key queue are taken out by
// drain_queue, which leaves it empty, so each check sees only the codes since the last one. What
// the window's own keys do shows in active_settings, in the printed lines and in picture files.
// Settings, held keys and the queue are globals shared by the tests, so the fixture resets them
// before each one.
std::vector<int> drain_queue() {
    std::vector<int> codes;
    while (!key_queue_empty()) codes.push_back(pop_key());
    return codes;
}

class WindowKeys : public ::testing::Test {
protected:
    void SetUp() override {
        reset_pump();
        reset_key_events();
        input_mode = {};
        active_settings = {};
        // Set by hand so that the first F11 turns it to 1; crt and smooth keep their defaults,
        // which the tests below take to be 1.
        active_settings.fullscreen = 0;
        reset_bindings();
        dos_keys = {};
        host = {};
        clear_key_queue();
        plug_input_into_host();  // keys other than the window's own go to the input layer
    }
    void TearDown() override {
        reset_pump();
        reset_key_events();
        active_settings = {};
        host = {};
        clear_key_queue();
        plug_input(nullptr);
    }
};

// A key with a character queues that one code and its DOS code goes unused, as with 'a' and 30; a
// key without one queues 0 and then its DOS code, as the up arrow's 0, 72.
TEST_F(WindowKeys, APressBecomesTheCharacterShiftAndCapsLockMakeOfIt) {
    struct row {
        int keycode;
        int dos_code;
        bool shift;
        bool caps;
        std::vector<int> codes;
    } rows[] = {
        {SDLK_a, 30, false, false, {'a'}},
        {SDLK_a, 30, true, false, {'A'}},
        {SDLK_a, 30, false, true, {'A'}},
        {SDLK_a, 30, true, true, {'a'}},       // Caps Lock and Shift cancel out on letters
        {SDLK_z, 44, false, true, {'Z'}},
        {SDLK_1, 2, true, false, {'!'}},
        {SDLK_1, 2, false, true, {'1'}},       // Caps Lock leaves the digits alone
        {SDLK_BACKQUOTE, 41, true, false, {'~'}},
        {SDLK_SLASH, 53, true, true, {'?'}},
        {SDLK_BACKSLASH, 43, true, false, {'|'}},
        {SDLK_QUOTE, 40, true, false, {'"'}},
        {SDLK_SPACE, 57, true, false, {' '}},  // printable, but nothing to shift
        {SDLK_RETURN, 28, false, false, {13}},
        {SDLK_KP_ENTER, 28, true, false, {13}},
        {SDLK_ESCAPE, 1, false, false, {27}},
        {SDLK_BACKSPACE, 14, false, false, {8}},
        {SDLK_UP, 72, false, false, {0, 72}},
        {SDLK_F1, 59, true, false, {0, 59}},
        {SDLK_DELETE, 83, false, false, {0, 83}},  // keycode 127: just past the printable characters
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "keycode " << r.keycode << " shift " << r.shift << " caps " << r.caps);
        clear_key_queue();
        push_typed_key(typed_code(r.keycode, r.shift, r.caps), r.dos_code);
        EXPECT_EQ(drain_queue(), r.codes);
    }
}

TEST_F(WindowKeys, WithOnePlaceLeftAnArrowQueuesOnlyItsZero) {
    // The queue holds 63 codes, so 62 letters leave one place. The arrow needs two: its 0 goes in
    // and its 72 is dropped.
    for (int i = 0; i < 62; ++i) push_key('a' + i % 26);
    push_typed_key(typed_code(SDLK_UP, false, false), 72);
    std::vector<int> codes = drain_queue();
    ASSERT_EQ(codes.size(), 63u);
    // The last letter is still in its place: 61 % 26 is 9, so it is j.
    EXPECT_EQ(codes[61], 'a' + 61 % 26);
    EXPECT_EQ(codes[62], 0);

    // And with none left, nothing at all; the queue keeps what it had.
    for (int i = 0; i < 63; ++i) push_key('x');
    push_typed_key(typed_code(SDLK_UP, false, false), 72);
    EXPECT_EQ(drain_queue(), std::vector<int>(63, 'x'));
}

// Press false means the key was let go; repeat true is a press reported again while the key stays
// down.
host_key_event key(bool press, bool repeat, SDL_Scancode scancode, SDL_Keycode keycode, bool alt = false) {
    host_key_event k;
    k.press = press;
    k.repeat = repeat;
    k.scancode = scancode;
    k.keycode = keycode;
    k.alt = alt;
    return k;
}

TEST_F(WindowKeys, WindowKeysActOncePerPressAndOtherKeysAreTyped) {
    // Outside play, keys with a DOS code come back to the window as typed codes.
    struct row {
        const char* what;
        host_key_event event;
        int fullscreen, crt, smooth;  // the settings after the event
        std::vector<int> codes;
        const char* out;
    } rows[] = {
        {"F11", key(true, false, SDL_SCANCODE_F11, SDLK_F11), 1, 1, 1, {}, ""},
        {"F11 held", key(true, true, SDL_SCANCODE_F11, SDLK_F11), 1, 1, 1, {}, ""},
        {"F11 let go", key(false, false, SDL_SCANCODE_F11, SDLK_F11), 1, 1, 1, {}, ""},
        {"Alt+Enter", key(true, false, SDL_SCANCODE_RETURN, SDLK_RETURN, true), 0, 1, 1, {}, ""},
        {"Alt+Enter held", key(true, true, SDL_SCANCODE_RETURN, SDLK_RETURN, true), 0, 1, 1, {}, ""},
        {"Enter", key(true, false, SDL_SCANCODE_RETURN, SDLK_RETURN), 0, 1, 1, {13}, ""},
        {"Alt+C", key(true, false, SDL_SCANCODE_C, SDLK_c, true), 0, 0, 1, {}, "CRT look off\n"},
        {"Alt+C held", key(true, true, SDL_SCANCODE_C, SDLK_c, true), 0, 0, 1, {}, ""},
        {"C", key(true, false, SDL_SCANCODE_C, SDLK_c), 0, 0, 1, {'c'}, ""},
        {"F4", key(true, false, SDL_SCANCODE_F4, SDLK_F4), 0, 0, 0, {}, "smooth movement off\n"},
        {"F4 held", key(true, true, SDL_SCANCODE_F4, SDLK_F4), 0, 0, 0, {0, 62}, ""},
        {"Alt+C again", key(true, false, SDL_SCANCODE_C, SDLK_c, true), 0, 1, 0, {}, "CRT look on\n"},
    };
    // The rows share one state and run in order, each starting from the settings the last one
    // left: F11 sets fullscreen to 1, and Alt+Enter then takes it back to 0. A held F4 changes no
    // setting but is typed as 0, 62, while a held Alt+C or Alt+Enter queues nothing.
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        testing::internal::CaptureStdout();
        window_key(r.event);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), r.out);
        EXPECT_EQ(active_settings.fullscreen, r.fullscreen);
        EXPECT_EQ(active_settings.crt, r.crt);
        EXPECT_EQ(active_settings.smooth, r.smooth);
        EXPECT_EQ(drain_queue(), r.codes);
    }
}

TEST_F(WindowKeys, DuringPlayKeysGoToTheGameAndTheWindowKeysStillAct) {
    // In play the arrow sets a held flag that lasts until its release, and no code is queued for
    // it.
    input_mode.play_input = true;
    window_key(key(true, false, SDL_SCANCODE_RIGHT, SDLK_RIGHT));
    EXPECT_EQ(dos_keys.right_held, 1);
    window_key(key(false, false, SDL_SCANCODE_RIGHT, SDLK_RIGHT));
    EXPECT_EQ(dos_keys.right_held, 0);
    testing::internal::CaptureStdout();
    window_key(key(true, false, SDL_SCANCODE_C, SDLK_c, true));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CRT look off\n");
    EXPECT_TRUE(key_queue_empty());
}

TEST_F(WindowKeys, F12WritesOneNumberedPicturePerPress) {
    temp_folder folder;
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    // Each byte is 00 01 10 11 in binary, so all four colours appear side by side in the picture.
    std::memset(cga_screen, 0x1B, sizeof cga_screen);
    active_settings.crt = 0;

    testing::internal::CaptureStdout();
    window_key(key(true, false, SDL_SCANCODE_F12, SDLK_F12));
    window_key(key(true, true, SDL_SCANCODE_F12, SDLK_F12));  // held: its repeats take no pictures
    window_key(key(true, true, SDL_SCANCODE_F12, SDLK_F12));
    window_key(key(false, false, SDL_SCANCODE_F12, SDLK_F12));
    window_key(key(true, false, SDL_SCANCODE_F12, SDLK_F12));
    std::string out = testing::internal::GetCapturedStdout();
    // Back before the checks, which reach the files through folder, and before folder is destroyed
    // at the end of the test.
    std::filesystem::current_path(previous);

    // The five events hold two fresh presses, so there are two pictures with consecutive numbers;
    // a repeat or a release uses up no number.
    EXPECT_EQ(out, "wrote shot001.png\nwrote shot002.png\n");
    EXPECT_TRUE(std::filesystem::exists(folder / "shot001.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "shot002.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "shot003.png"));
    EXPECT_EQ(std::filesystem::file_size(folder / "shot001.png"), 768523u);  // 640x400, stored blocks
    // TearDown does not clear the screen, so the test does it itself.
    std::memset(cga_screen, 0, sizeof cga_screen);
}

}  // namespace

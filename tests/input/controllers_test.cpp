// controllers_test.cpp -- SDL's virtual joysticks plugged in, pressed, pushed and pulled out through real events
#include "input/controllers.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "host/pump.h"
#include "input/bindings.h"
#include "input/dos_keyboard.h"
#include "input/key_events.h"
#include "input/key_queue.h"
#include "input/key_waits.h"
#include "input/pad_input.h"
#include "input/input_state.h"
#include "input/scancodes.h"
#include "settings/settings.h"
#include "support/test_files.h"
#include "support/virtual_pad.h"

namespace {

// The window's half of the pump as the window does it: every event to the controllers, then one poll.
void drain_controller_events() {
    // SDL_PollEvent also makes SDL gather new device events and joystick states, so whatever a
    // test has just set on a virtual pad arrives within the same pump.
    SDL_Event event;
    while (SDL_PollEvent(&event)) controller_device_event(event);
    // Polling comes after the queue is empty, so the inputs are read from the pads that remain
    // once this pump's arrivals and removals are handled.
    poll_controllers();
}
// Nothing is drawn in these tests, so the presenting half of the pump reports an unchanged
// picture.
present_outcome present_nothing() { return present_outcome::still; }
const window_pump controller_window = {drain_controller_events, present_nothing};

// One virtual pad: SDL gives a virtual game controller the standard layout, its buttons numbered as
// SDL_GameControllerButton and its axes as SDL_GameControllerAxis.
struct virtual_pad {
    // SDL's position for the pad at the time it was attached. It can shift when another pad goes,
    // so unplug looks the pad up by its instance id instead.
    int device_index = -1;
    SDL_Joystick* joystick = nullptr;      // the test's own handle, to move its inputs
    SDL_GameController* reader = nullptr;  // the test's own reading of it, to check what SDL reports
};

// Gives each test an SDL with no joysticks but its own virtual ones. Tests name a pad by its index
// in pads, move its inputs with button, axis and trigger, and then run pump so that the program
// notices.
class Controllers : public ::testing::Test {
protected:
    // An unplugged pad keeps its entry, with null handles, so the indexes handed out by plug stay
    // valid.
    std::vector<virtual_pad> pads;

    void SetUp() override {
        reset_input_state();
        close_controllers();
        if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "no controller support: " << SDL_GetError();
        // A real joystick would add to the open count and the printed names, so the test is
        // skipped rather than failed.
        if (SDL_NumJoysticks() != 0) GTEST_SKIP() << "a real joystick is plugged in";
    }
    void TearDown() override {
        // The program lets go of its controllers first, then the test closes its handles, and
        // SDL_Quit comes last because handles have to be closed while SDL is still running.
        close_controllers();
        for (virtual_pad& pad : pads) close_handles(pad);
        SDL_Quit();
        reset_input_state();
    }

    static void close_handles(virtual_pad& pad) {
        if (pad.reader) SDL_GameControllerClose(pad.reader);
        if (pad.joystick) SDL_JoystickClose(pad.joystick);
        // Nulling the handles lets TearDown pass over a pad that unplug has already closed;
        // otherwise it would be closed twice.
        pad.reader = nullptr;
        pad.joystick = nullptr;
    }

    // Plugs in a new pad; the program sees it at its next pump.
    int plug(const char* name) {
        const SDL_VirtualJoystickDesc desc = game_controller_description(name);
        virtual_pad pad;
        pad.device_index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(pad.device_index, 0) << SDL_GetError();
        // SDL counts how often a device is opened, so these two handles and the program's own
        // exist side by side, and closing one does not close the others.
        pad.joystick = SDL_JoystickOpen(pad.device_index);
        pad.reader = SDL_GameControllerOpen(pad.device_index);
        EXPECT_NE(pad.reader, nullptr) << SDL_GetError();
        pads.push_back(pad);
        // Returns the index in pads, not SDL's device index.
        return static_cast<int>(pads.size()) - 1;
    }

    void unplug(int which) {
        // The instance id has to be read before close_handles, which sets the joystick pointer to
        // null.
        SDL_JoystickID instance = SDL_JoystickInstanceID(pads[which].joystick);
        close_handles(pads[which]);
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            // Compares instance ids because they stay with a pad for as long as it is attached,
            // while device indexes move down when an earlier pad is detached.
            if (SDL_JoystickGetDeviceInstanceID(index) == instance) SDL_JoystickDetachVirtual(index);
        }
    }

    void button(int which, SDL_GameControllerButton b, bool down) {
        // This only sets the virtual device's state; the program sees it at its next pump.
        SDL_JoystickSetVirtualButton(pads[which].joystick, b, down ? SDL_PRESSED : SDL_RELEASED);
    }

    void axis(int which, SDL_GameControllerAxis a, int value) {
        SDL_JoystickSetVirtualAxis(pads[which].joystick, a, static_cast<Sint16>(value));
    }

    // SDL spreads a trigger's whole raw range over 0-32767: finds the raw value it reports as `reading`.
    void trigger(int which, SDL_GameControllerAxis a, int reading) {
        // Undoes SDL's scaling: a reading of 0 guesses raw -32768, 16384 guesses 0 and 32767
        // guesses 32766. Rounding can put the true raw value slightly to one side, hence the
        // search three steps each way.
        int guess = reading * 2 - 32768;
        // At the ends of the range raw can leave 16 bits. For a reading of 0 the first try is
        // -32771, which axis() wraps to 32765; that reads as almost fully pulled, so it does not
        // match and the search goes on to -32768.
        for (int raw = guess - 3; raw <= guess + 3; ++raw) {
            axis(which, a, raw);
            // Without this update the reader would still give the value from before the change.
            SDL_GameControllerUpdate();
            // Returns with the matching raw value left on the pad. The program polls only in a
            // pump, so it does not act on the values tried before it.
            if (SDL_GameControllerGetAxis(pads[which].reader, a) == reading) return;
        }
        ADD_FAILURE() << "no raw value reads as " << reading;
    }

    // One pump of the program, as the window runs it.
    static void pump() {
        // The window is plugged in just for this one pump, so between pumps a test can change
        // several inputs and have them seen together.
        plug_window(&controller_window);
        pump_and_present();
        plug_window(nullptr);
    }
};

TEST_F(Controllers, StartUpOpensThePadsPresentAndReadsTheMappingsFile) {
    plug("First pad");
    plug("Second pad");
    temp_folder folder;
    // Two mappings and a comment line: the count of 2 reported below shows that the comment is not
    // counted. The made-up ids belong to neither virtual pad.
    write_text_file(folder / "gamecontrollerdb.txt",
                    "# two made-up pads\n"
                    "03000000aaaa0000bbbb000000000000,Made-up pad,a:b0,b:b1,platform:Linux,\n"
                    "03000000aaaa0000cccc000000000000,Other pad,a:b0,b:b1,platform:Linux,\n");
    testing::internal::CaptureStdout();
    open_controllers(folder.path.c_str());
    std::string out = testing::internal::GetCapturedStdout();
    // The mappings are reported before the pads, and the pads in the order they were plugged in.
    // folder.path already ends in its separator, so the file name follows it directly.
    EXPECT_EQ(out, "controller mappings: 2 from " + folder.path + "gamecontrollerdb.txt\n"
                   "controller: First pad\n"
                   "controller: Second pad\n");
    EXPECT_EQ(open_controller_count(), 2);

    testing::internal::CaptureStdout();
    pump();  // the device-added events of the two pads arrive now
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(open_controller_count(), 2) << "a pad already open is not opened again";
}

// The mappings file is optional, so its absence prints nothing on either stream.
TEST_F(Controllers, AMissingMappingsFileIsNotReported) {
    temp_folder folder;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    open_controllers(folder.path.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(open_controller_count(), 0);
}

TEST_F(Controllers, AFifoOrAFolderInPlaceOfTheMappingsFileIsPassedOverAtOnce) {
    for (bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        temp_folder folder;
        std::string path = folder / "gamecontrollerdb.txt";
        ASSERT_TRUE(fifo ? mkfifo(path.c_str(), 0644) == 0 : std::filesystem::create_directory(path));
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        open_controllers(folder.path.c_str());  // a FIFO without a writer would hold an ordinary open for ever
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

TEST_F(Controllers, APadPluggedInDuringPlayWorksAndLetsGoWhenPulledOut) {
    temp_folder folder;
    open_controllers(folder.path.c_str());
    // With play input on, a bound button reaches the game as the scan code of its action's game
    // key.
    input_mode.play_input = true;
    int pad = plug("Late pad");
    testing::internal::CaptureStdout();
    pump();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "controller: Late pad\n");
    ASSERT_EQ(open_controller_count(), 1);

    button(pad, SDL_CONTROLLER_BUTTON_A, true);
    pump();
    EXPECT_EQ(dos_keys.jump_held, 1) << "A jumps";
    // 57 is the make code of Space, jump's key on the emulated keyboard, so button A arrives as if
    // Space had been pressed.
    EXPECT_EQ(dos_keys.last_scan_code, 57);

    unplug(pad);
    pump();
    EXPECT_EQ(open_controller_count(), 0);
    EXPECT_EQ(dos_keys.jump_held, 0) << "a pad pulled out lets go of what it held";
    // 185 is 57 + 128, the break code of Space. The release goes through the keyboard as a real
    // key would, and is not just a cleared flag.
    EXPECT_EQ(dos_keys.last_scan_code, 185);
}

// Every input of the word, seen the way the Controls screen sees it.
TEST_F(Controllers, EachButtonTriggerAndStickDirectionHasItsBit) {
    temp_folder folder;
    int pad = plug("Pad");
    open_controllers(folder.path.c_str());
    // The window stays plugged in for the whole test, because no row calls pump() and next_capture
    // can only learn of the pad's changes through it.
    plug_window(&controller_window);
    capture_on();
    struct row {
        SDL_GameControllerButton button;  // or SDL_CONTROLLER_BUTTON_INVALID for an axis
        SDL_GameControllerAxis axis;
        int value;
        // The expected code of the captured input, or -1 for an input that must be ignored.
        int bit;
    } rows[] = {
        {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_AXIS_INVALID, 0, pad_a},
        {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_AXIS_INVALID, 0, pad_b},
        {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_AXIS_INVALID, 0, pad_x},
        {SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_AXIS_INVALID, 0, pad_y},
        {SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_AXIS_INVALID, 0, pad_start},
        {SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_AXIS_INVALID, 0, pad_back},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_AXIS_INVALID, 0, pad_lb},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_AXIS_INVALID, 0, pad_rb},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_AXIS_INVALID, 0, pad_d_left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_AXIS_INVALID, 0, pad_d_right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_AXIS_INVALID, 0, pad_d_up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_AXIS_INVALID, 0, pad_d_down},
        {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, pad_lt},
        {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, pad_rt},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_AXIS_INVALID, 0, pad_l3},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_AXIS_INVALID, 0, pad_r3},
        {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_LEFTX, -32768, pad_stick_left},
        {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_LEFTX, 32767, pad_stick_right},
        {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_LEFTY, -32768, pad_stick_up},
        {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_LEFTY, 32767, pad_stick_down},
        // Unused inputs: the guide button and the right stick.
        {SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_AXIS_INVALID, 0, -1},
        {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_RIGHTX, 32767, -1},
        {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_RIGHTY, -32768, -1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.bit);
        // Triggers go through trigger() because the table gives the value SDL should report, not
        // the raw one; stick axes take their value as it is.
        if (r.button != SDL_CONTROLLER_BUTTON_INVALID) button(pad, r.button, true);
        else if (r.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || r.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
            trigger(pad, r.axis, r.value);
        else axis(pad, r.axis, r.value);
        captured_input input;
        bool got = next_capture(input);
        if (r.bit < 0) {
            EXPECT_FALSE(got);
        } else {
            ASSERT_TRUE(got);
            EXPECT_EQ(input.kind, captured_controller);
            EXPECT_EQ(input.code, r.bit);
        }
        // A trigger is let go through trigger() as well: raw 0 is the middle of its range and
        // would read as about half pulled. For a stick, raw 0 is the rest position.
        if (r.button != SDL_CONTROLLER_BUTTON_INVALID) button(pad, r.button, false);
        else if (r.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || r.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
            trigger(pad, r.axis, 0);
        else axis(pad, r.axis, 0);
        EXPECT_FALSE(next_capture(input)) << "letting go captures nothing";
    }
    plug_window(nullptr);
}

TEST_F(Controllers, TwoPadsMergeTheirButtonsAndTheStrongerStickWins) {
    temp_folder folder;
    int first = plug("First pad");
    int second = plug("Second pad");
    open_controllers(folder.path.c_str());
    input_mode.play_input = true;

    button(second, SDL_CONTROLLER_BUTTON_X, true);
    pump();
    EXPECT_EQ(dos_keys.fire_held, 1) << "X on the second pad fires";
    // One pad presses X and the other releases it before the same pump, so the merged buttons
    // never show X up and fire stays held without a break.
    button(first, SDL_CONTROLLER_BUTTON_X, true);
    button(second, SDL_CONTROLLER_BUTTON_X, false);
    pump();
    EXPECT_EQ(dos_keys.fire_held, 1) << "held on the first pad instead";
    button(first, SDL_CONTROLLER_BUTTON_X, false);
    pump();
    EXPECT_EQ(dos_keys.fire_held, 0);

    struct row {
        // The pushes are compared by size, whatever their direction. The first row uses -32768,
        // whose size does not fit a signed 16-bit number, so a comparison done in that type would
        // go wrong there.
        int first_x, second_x;
        int left, right;
        const char* why;
    } rows[] = {
        {-32768, 20000, 1, 0, "one pad fully left, the other slightly right: left"},
        {0, 20000, 0, 1, "the first let go: the second's push counts"},
        {-20000, 20000, 1, 0, "of equal pushes the first pad's counts"},
        {20000, -20000, 0, 1, "both the other way round"},
        {0, 0, 0, 0, "both let go"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        axis(first, SDL_CONTROLLER_AXIS_LEFTX, r.first_x);
        axis(second, SDL_CONTROLLER_AXIS_LEFTX, r.second_x);
        // Both axes are set before the one pump, so the poll compares the new pair and not one new
        // value with an old one.
        pump();
        EXPECT_EQ(dos_keys.left_held, r.left);
        EXPECT_EQ(dos_keys.right_held, r.right);
    }
}

// The left stick's X axis in play, one poll a row: the walk flags it leaves.
TEST_F(Controllers, TheStickTurnsOnAtHalfWayAndOffBelowThreeEighths) {
    temp_folder folder;
    int pad = plug("Pad");
    open_controllers(folder.path.c_str());
    input_mode.play_input = true;
    // Rows build on each other, so their order matters: 13000 keeps right held only because 16384
    // turned it on before. A direction turns on at 16384, half of 32768, and lets go at 12288,
    // three eighths of it; -12289 still holds left.
    struct row {
        int x;
        int left, right;
        const char* why;
    } rows[] = {
        {15000, 0, 0, "not far enough"},
        {16384, 0, 1, "half way turns right on"},
        {13000, 0, 1, "held above three eighths"},
        {12288, 0, 0, "three eighths lets go"},
        {-32768, 1, 0, "far left"},
        {32767, 0, 1, "straight to far right in one poll"},
        {-13000, 0, 0, "right let go; left not reached"},
        {-16384, 1, 0, "half way left"},
        {-12289, 1, 0, "held"},
        {-12288, 0, 0, "let go"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        axis(pad, SDL_CONTROLLER_AXIS_LEFTX, r.x);
        // Exactly one pump a row, so going from -32768 to 32767 must let go of left and turn on
        // right within a single poll.
        pump();
        EXPECT_EQ(dos_keys.left_held, r.left);
        EXPECT_EQ(dos_keys.right_held, r.right);
    }
}

// Up and down only reach a menu: the arrows it is typed, as they are pushed.
TEST_F(Controllers, TheStickMovesMenusUpAndDownWithTheSameHysteresis) {
    temp_folder folder;
    int pad = plug("Pad");
    open_controllers(folder.path.c_str());
    input_mode.menu_input = true;
    // An arrow is typed as two values, a 0 and then its scan code: 72 for up, 80 for down. It is
    // typed when the direction turns on, so -12289, still held, adds nothing, and -20000 types
    // again only because -12288 had let go.
    struct row {
        int y;
        std::vector<int> typed;
        const char* why;
    } rows[] = {
        {-16000, {}, "not far enough"},
        {-16384, {0, 72}, "half way up"},
        {-12289, {}, "still held"},
        {-12288, {}, "let go"},
        {-20000, {0, 72}, "up again"},
        {20000, {0, 80}, "straight down"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        axis(pad, SDL_CONTROLLER_AXIS_LEFTY, r.y);
        pump();
        // Empties the queue after each row, so the next row finds only what its own push typed.
        std::vector<int> typed;
        while (!key_queue_empty()) typed.push_back(pop_key());
        EXPECT_EQ(typed, r.typed);
    }
}

TEST_F(Controllers, ATriggerStaysPulledAboveThreeEighths) {
    temp_folder folder;
    int pad = plug("Pad");
    open_controllers(folder.path.c_str());
    // LT is rewind's by default and RT has no action, so both are given to actions whose held
    // flags the test can read.
    assign_button(action_fire, 1, pad_lt);
    assign_button(action_jump, 1, pad_rt);
    input_mode.play_input = true;
    // The readings are what SDL reports, 0 to 32767, not raw values. Each trigger keeps its own
    // state: the left one stays at 12288 during the last three rows, and fire stays off.
    struct row {
        SDL_GameControllerAxis axis;
        int reading;
        int fire, jump;
        const char* why;
    } rows[] = {
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 16383, 0, 0, "just short of half way"},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000, 1, 0, "pulled"},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 12289, 1, 0, "eased back, still pulled"},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 12288, 0, 0, "released"},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384, 0, 1, "the right trigger on its own"},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 13000, 0, 1, "held"},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0, 0, 0, "let go"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        trigger(pad, r.axis, r.reading);
        pump();
        EXPECT_EQ(dos_keys.fire_held, r.fire);
        EXPECT_EQ(dos_keys.jump_held, r.jump);
    }
}

TEST_F(Controllers, ANinthPadWaitsUntilItIsPluggedInAgainAfterASlotFrees) {
    temp_folder folder;
    // One pad more than there are slots, all present before the program opens any.
    for (int i = 0; i < max_controllers + 1; ++i) plug("Pad");
    testing::internal::CaptureStdout();
    open_controllers(folder.path.c_str());
    std::string out = testing::internal::GetCapturedStdout();
    std::string eight;
    for (int i = 0; i < max_controllers; ++i) eight += "controller: Pad\n";
    // The ninth pad prints no line, so the output holds exactly one line for each slot.
    EXPECT_EQ(out, eight);
    EXPECT_EQ(open_controller_count(), max_controllers);
    // The device-added events of all nine pads arrive here, and the ninth must still be turned
    // away because no slot is free.
    pump();
    EXPECT_EQ(open_controller_count(), max_controllers);

    unplug(0);
    pump();
    EXPECT_EQ(open_controller_count(), max_controllers - 1) << "the ninth is not opened by itself";

    input_mode.play_input = true;
    // Index max_controllers is the last pad plugged in, the one without a slot.
    button(max_controllers, SDL_CONTROLLER_BUTTON_A, true);
    pump();
    EXPECT_EQ(dos_keys.jump_held, 0) << "the ninth pad is not read";

    // A new pad brings its own device-added event, and that event is what fills the free slot.
    plug("Pad");
    pump();
    EXPECT_EQ(open_controller_count(), max_controllers);
}

}  // namespace

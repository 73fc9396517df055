// key_waits_test.cpp -- typed-key waits with and without a window, the key queue, scan-code waits
#include "input/key_waits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "host/pump.h"
#include "host/screenshots.h"
#include "input/dos_keyboard.h"
#include "input/key_queue.h"
#include "settings/settings.h"
#include "support/test_files.h"

namespace {

// A stand-in for the window's half of the pump: counts pumps, and on a chosen pump types a key, shows a scan
// code on the emulated keyboard, or closes the window.
struct fake_window_record {
    int drains = 0;
    int key_on_drain = 0;   // the drain on which `key` is typed (0: never)
    int key = 0;
    int quit_on_drain = 0;  // the drain on which the window is closed (0: never)
    const int* scan_codes = nullptr;  // the emulated keyboard's last code after each drain, while they last
    int scan_code_count = 0;
};
fake_window_record fake;

void fake_drain() {
    if (fake.drains < fake.scan_code_count) dos_keys.last_scan_code = fake.scan_codes[fake.drains];
    ++fake.drains;
    if (fake.drains == fake.key_on_drain) push_key(fake.key);
    if (fake.drains == fake.quit_on_drain) request_quit();
}

present_outcome fake_present() { return present_outcome::still; }

const window_pump fake_window = {fake_drain, fake_present};

class KeyWaits : public ::testing::Test {
protected:
    temp_folder folder;
    std::filesystem::path previous_folder = std::filesystem::current_path();

    void SetUp() override {
        std::filesystem::current_path(folder.path);
        reset_pump();
        clear_key_queue();
        dos_keys = {};
        fake = {};
        active_settings = {};
        active_settings.crt = 0;
    }
    void TearDown() override {
        std::filesystem::current_path(previous_folder);
        set_wait_shot_base(nullptr);
        reset_pump();
        clear_key_queue();
        dos_keys = {};
        active_settings = {};
    }
};

TEST_F(KeyWaits, WithoutAWindowKeyWaitsLeaveTheirPictureAndAnswerEsc) {
    set_wait_shot_base("menu");
    struct row {
        const char* call;
        int result;
        const char* shot;  // the picture left behind, or null
    } rows[] = {
        {"wait_key", 27, "menu-1.png"},
        {"key_ready", 0, nullptr},
        {"key_ready_or_shot", 1, "menu-2.png"},
        {"wait_key", 27, "menu-3.png"},
    };
    push_key('x');  // a queued code does not matter without a window
    for (const row& r : rows) {
        SCOPED_TRACE(r.call);
        testing::internal::CaptureStdout();
        std::string call = r.call;
        int result = call == "wait_key" ? wait_key() : call == "key_ready" ? key_ready() : key_ready_or_shot();
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, r.result);
        if (r.shot) {
            EXPECT_EQ(out, std::string("wrote ") + r.shot + "\n");
            EXPECT_EQ(std::filesystem::file_size(folder / r.shot), 768523u);
        } else {
            EXPECT_EQ(out, "");
        }
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 3);
}

TEST_F(KeyWaits, WithAWindowKeyWaitsPumpUntilAKeyIsTypedOrTheWindowCloses) {
    plug_window(&fake_window);
    fake.key_on_drain = 3;
    fake.key = 'a';
    EXPECT_FALSE(key_ready());
    EXPECT_FALSE(key_ready());
    EXPECT_TRUE(key_ready());
    EXPECT_TRUE(key_ready());  // looking does not take the code
    EXPECT_EQ(wait_key(), 'a');
    EXPECT_EQ(fake.drains, 4);

    fake = {};
    fake.key_on_drain = 5;
    fake.key = 13;
    EXPECT_EQ(wait_key(), 13);
    EXPECT_EQ(fake.drains, 5);

    fake = {};
    fake.quit_on_drain = 2;
    EXPECT_EQ(wait_key(), 27);
    EXPECT_EQ(fake.drains, 2);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(wait_key(), 27);
        EXPECT_TRUE(key_ready());
        EXPECT_TRUE(key_ready_or_shot());
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));  // with a window no wait leaves a picture
}

TEST_F(KeyWaits, TheKeyQueueHolds63CodesInTheOrderTyped) {
    plug_window(&fake_window);
    for (int round = 0; round < 2; ++round) {  // the second round starts mid-ring and wraps around
        SCOPED_TRACE(round);
        for (int i = 0; i < key_queue_size; ++i) push_key(100 + i);
        for (int i = 0; i < key_queue_size - 1; ++i) {
            ASSERT_FALSE(key_queue_empty());  // rather than wait for a key that never comes
            ASSERT_EQ(wait_key(), 100 + i);
        }
        EXPECT_TRUE(key_queue_empty());
        push_key(0);
        push_key(72);
        EXPECT_EQ(pop_key(), 0);
        EXPECT_EQ(pop_key(), 72);
    }
    push_key(1);
    push_key(2);
    clear_key_queue();
    EXPECT_TRUE(key_queue_empty());
    EXPECT_EQ(fake.drains, 0);  // codes already queued are taken without pumping
}

TEST_F(KeyWaits, AScanCodeWaitTakesTheFirstCodeItsTestAccepts) {
    static const int after_release[] = {57, 57 + dos_break, 0, 30};
    static const int same_key_again[] = {30 + dos_break, 30};
    static const int y_then_n[] = {30, 21, 49};
    static const auto yes_or_no = [](int code, int) { return code == 21 || code == 49; };
    struct row {
        const char* why;
        scan_code_test test;
        int held;  // the code shown when the wait begins
        const int* codes;
        int count;
        int result, drains;
    } rows[] = {
        {"a held key is not fresh; the next make code is", fresh_make_code, 57, after_release, 4, 30, 4},
        {"the key held at the start, pressed again", fresh_make_code, 30, same_key_again, 2, 30, 2},
        {"a key held at the start is down", any_make_code, 30, nullptr, 0, 30, 0},
        {"a key let go is not down", any_make_code, 30 + dos_break, same_key_again, 2, 30, 2},
        {"a question takes its own keys only", yes_or_no, 0, y_then_n, 3, 21, 2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        fake = {};
        fake.scan_codes = r.codes;
        fake.scan_code_count = r.count;
        plug_window(&fake_window);
        dos_keys.last_scan_code = r.held;
        EXPECT_EQ(wait_scan_code(r.test), r.result);
        EXPECT_EQ(fake.drains, r.drains);
    }
}

TEST_F(KeyWaits, AScanCodeWaitGivesWayWhenNobodyCanPress) {
    dos_keys.last_scan_code = 30;
    EXPECT_EQ(wait_scan_code(any_make_code), 0) << "a headless run has nobody to press a key";

    plug_window(&fake_window);
    fake.quit_on_drain = 3;
    dos_keys.last_scan_code = 0;
    EXPECT_EQ(wait_scan_code(any_make_code), 0);
    EXPECT_EQ(fake.drains, 3) << "it pumps until the window closes";
    dos_keys.last_scan_code = 30;
    EXPECT_EQ(wait_scan_code(any_make_code), 0) << "after a quit even a key already down is not taken";
}

TEST(KeyQueue, AKeyThatTypesNothingQueuesZeroAndItsScanCode) {
    clear_key_queue();
    push_typed_key('a', 30);
    push_typed_key(0, 72);
    EXPECT_EQ(pop_key(), 'a');
    EXPECT_EQ(pop_key(), 0);
    EXPECT_EQ(pop_key(), 72);
    EXPECT_TRUE(key_queue_empty());
}

}  // namespace

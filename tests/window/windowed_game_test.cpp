// windowed_game_test.cpp -- the program in a real window under Xvfb, played and closed with real X events
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "frontend/best_times.h"
#include "host/crt_look.h"
#include "host/png_check.h"
#include "game/replay_file.h"
#include "settings/player_files.h"
#include "support/test_files.h"
#include "volume_kit/kit_level_text.h"
#include "volume_kit/volume_kit.h"
#include "window/x_session.h"

namespace {

constexpr std::uintmax_t picture_file_size = 768523;  // every 640x400 picture the engine writes

// A closed room: the start on the floor at the left, nothing else that moves, the exit far to the right.
std::string room() {
    std::string map = "####################\n";
    for (int row = 1; row < 10; ++row) map += "#..................#\n";
    return map + "#.@...............x#\n####################\n";
}

// The room as level 1, or the kit's own levels. The keyboard layout file names the arrows alone for walking:
// without one the DOS game walks left with Alt too, and the window's Alt keys would move the player.
void write_volume(const std::string& folder, bool default_levels = false) {
    kit_volume volume = make_kit_volume(1);
    std::string error;
    if (!default_levels) {
        ASSERT_EQ(kit_level_from_text(room().c_str(), volume.levels[0], error), 0) << error;
        volume.kbd = {'X'};
    }
    ASSERT_EQ(write_kit_volume(volume, folder, error), 0) << error;
}

bool same_bytes(const std::string& a, const std::string& b) {
    std::string first = read_text_file(a);
    return !first.empty() && first == read_text_file(b);
}

// The picture a headless run of the same volume leaves after `script` from level `level` (or the title without
// a script).
std::string headless_picture(const std::string& folder, const std::string& name, const std::string& script,
                             int level = 1) {
    std::vector<std::string> arguments = {"--screenshot", name};
    if (!script.empty()) arguments.insert(arguments.end(), {"--level", std::to_string(level), "--script", script});
    program_run run = run_quil(arguments, folder);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return folder + name;
}

// The first "wait" picture of a headless --show SCREEN of the same volume: the screen as it waits for a key.
std::string headless_screen(const std::string& folder, const std::string& screen) {
    program_run run = run_quil({"QUIL1.EXE", "--show", screen}, folder);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return folder + screen + "-1.png";
}

// Something is drawn: the picture is not all black.
bool lit(const std::string& path) {
    int w = 0, h = 0;
    for (std::uint32_t pixel : read_stored_png(path, w, h))
        if ((pixel & 0xFFFFFF) != 0) return true;
    return false;
}

// The lit pixels inside the room of a doubled picture: the player, as nothing else there is drawn. The play
// area begins 16 rows down and tiles are 32x32; the inside is tile columns 1-17 (the exit is in 18) and tile
// rows 1-10.
struct pixel_box {
    int left = doubled_width, top = doubled_height, right = -1, bottom = -1;
};

bool inside_room(int x, int y) { return x >= 32 && x < 576 && y >= 48 && y < 368; }

// The lit pixels of a doubled picture where `inside` holds: a part of the level where only the player is drawn.
pixel_box player_box(const std::string& path, bool (*inside)(int x, int y) = inside_room) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels = read_stored_png(path, w, h);
    pixel_box box;
    if (w != doubled_width || h != doubled_height) return box;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inside(x, y) && pixels[static_cast<std::size_t>(y) * w + x] != 0) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

// The two pictures agree everywhere outside the room's inside: the status line, the walls, the exit.
bool same_around_the_room(const std::string& a, const std::string& b) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> first = read_stored_png(a, w, h);
    std::vector<std::uint32_t> second = read_stored_png(b, w, h);
    if (first.empty() || first.size() != second.size()) return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * w + x;
            if (!inside_room(x, y) && first[i] != second[i]) return false;
        }
    return true;
}

class WindowedGame : public ::testing::Test {
protected:
    x_server server;
    temp_folder folder;
    unsigned long window = 0;
    int shots = 0;

    void SetUp() override { ASSERT_FALSE(server.display.empty()) << "Xvfb did not start"; }

    void key(const std::string& keys) { xdotool(server, "key --window " + std::to_string(window) + " " + keys); }
    // Holds Right until the status line reads LEVEL 2 as in `level_two`: that picture, or "" when it never did.
    std::string walk_to_level_two(const std::string& level_two);
    // The player's file NAME of the test folder's volumes, as the program keeps it ("" when there is none).
    std::string player_file(const std::string& name) {
        char data[player_path_capacity];
        return player_data_folder(folder.path.c_str(), data, sizeof data) ? read_text_file(data + name) : "";
    }
    void key_down(const std::string& k) { xdotool(server, "keydown --window " + std::to_string(window) + " " + k); }
    void key_up(const std::string& k) { xdotool(server, "keyup --window " + std::to_string(window) + " " + k); }

    // F12, and the path of the complete picture it wrote in the program's folder ("" when none came).
    std::string screenshot() {
        key("F12");
        char name[32];
        std::snprintf(name, sizeof name, "shot%03d.png", ++shots);
        return wait_for_file(folder / name, picture_file_size, 20) ? folder / name : "";
    }

    // Screenshots until one shows what is wanted; at most `tries`, `gap_ms` apart (a loaded machine may take
    // seconds to start the program's OpenGL). "" when none did.
    std::string screenshot_until(const std::function<bool(const std::string&)>& wanted, int tries = 80,
                                 int gap_ms = 200) {
        for (int i = 0; i < tries; ++i) {
            std::string shot = screenshot();
            if (shot.empty()) return "";  // the window takes no keys: more would not help
            if (wanted(shot)) return shot;
            sleep_ms(gap_ms);
        }
        return "";
    }
    // The games the program kept as replays of the volumes in the test's folder.
    std::vector<std::string> kept_replays() {
        std::vector<std::string> kept;
        char data[player_path_capacity];
        if (!player_data_folder(folder.path.c_str(), data, sizeof data)) return kept;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(std::string(data) + "replays", error))
            kept.push_back(entry.path().string());
        return kept;
    }

    std::string screenshot_equal_to(const std::string& expected) {
        return screenshot_until([&](const std::string& shot) { return same_bytes(shot, expected); });
    }
};

TEST_F(WindowedGame, WalksJumpsSwitchesTheLookAndClosesCleanly) {
    write_volume(folder.path);
    temp_folder reference;
    write_volume(reference.path);
    std::string start = headless_picture(reference.path, "start.png", "40");

    window_run run(server, {"QUIL1.EXE", "--level", "1", "--window", "--classic"}, folder.path);
    window = find_window(server, "Catacombs of Quil");
    ASSERT_NE(window, 0u) << run.err();

    // Standing at the start: the same picture, pixel for pixel, as the headless run's.
    std::string standing = screenshot_equal_to(start);
    ASSERT_FALSE(standing.empty()) << "the window never showed the level's start";
    int w = 0, h = 0;
    EXPECT_EQ(decode_png_with_python(start, read_stored_png(standing, w, h)), good_png_line(640, 400, 12));
    pixel_box at_start = player_box(standing);
    ASSERT_GE(at_start.right, at_start.left) << "no player in the room";

    // Walking right: the player stands further right on the same floor, and nothing else changed.
    key_down("Right");
    sleep_ms(500);
    key_up("Right");
    sleep_ms(400);
    std::string walked = screenshot();
    ASSERT_FALSE(walked.empty());
    pixel_box after_walk = player_box(walked);
    EXPECT_GT(after_walk.left, at_start.left);
    EXPECT_EQ(after_walk.top, at_start.top);
    EXPECT_EQ(after_walk.bottom, at_start.bottom);
    EXPECT_TRUE(same_around_the_room(walked, standing));

    // A jump leaves the floor and comes back to it.
    key_down("space");
    std::string in_the_air = screenshot_until(
        [&](const std::string& shot) { return player_box(shot).bottom < after_walk.bottom; }, 30, 40);
    key_up("space");
    EXPECT_FALSE(in_the_air.empty()) << "no picture showed the player off the floor";
    std::string landed = screenshot_until(
        [&](const std::string& shot) { return player_box(shot).bottom == after_walk.bottom; });
    EXPECT_FALSE(landed.empty()) << "the player never stood on the floor again";

    // Full screen and back: with no window manager here, the requests it would get are seen on the root window.
    {
        wm_listener manager(server);
        key("F11");
        EXPECT_EQ(manager.next_fullscreen_request(window), 1);
        key("alt+Return");
        EXPECT_EQ(manager.next_fullscreen_request(window), 0);
    }

    // The CRT look: the next picture is the same screen doubled with 2xSaL under the shadow mask.
    std::string plain = screenshot();
    key("alt+c");
    std::string crt = screenshot_until([&](const std::string& shot) { return !same_bytes(shot, plain); });
    ASSERT_FALSE(crt.empty()) << "the CRT look never showed in a picture";
    std::vector<std::uint32_t> doubled = read_stored_png(plain, w, h);
    ASSERT_EQ(doubled.size(), 640u * 400u);
    std::vector<std::uint32_t> screen(320 * 200), expected(640 * 400);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) screen[y * 320 + x] = 0xFF000000u | doubled[(2 * y) * 640 + 2 * x];
    crt_picture(screen.data(), expected.data());
    EXPECT_EQ(decode_png_with_python(crt, expected), good_png_line(640, 400, 12));

    // Closed as a window manager closes it: the game unwinds, no high score is asked for, exit 0.
    ASSERT_TRUE(ask_window_to_close(server, window));
    EXPECT_EQ(run.wait_exit(60), 0) << run.err();
    std::string out = run.out();
    EXPECT_EQ(out.find("wrote shot001.png\n"), 0u) << out;
    EXPECT_NE(out.find("CRT look on\n"), std::string::npos) << out;
    EXPECT_EQ(run.err(), "");
    EXPECT_FALSE(std::filesystem::exists(folder / "QUIL1.HS"));
}

// The two pictures show the same status line: the top eight screen rows, doubled.
bool same_status_line(const std::string& a, const std::string& b) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> first = read_stored_png(a, w, h);
    std::vector<std::uint32_t> second = read_stored_png(b, w, h);
    const std::size_t status_pixels = static_cast<std::size_t>(doubled_width) * 16;
    if (first.size() < status_pixels || first.size() != second.size()) return false;
    return std::equal(first.begin(), first.begin() + status_pixels, second.begin());
}

TEST_F(WindowedGame, PageDownMovesToTheNextLevelOnlyWithCapsLockOn) {
    write_volume(folder.path);
    temp_folder reference;
    write_volume(reference.path);
    const std::string level_one = headless_picture(reference.path, "one.png", "1");
    const std::string level_two = headless_picture(reference.path, "two.png", "1", 2);
    ASSERT_FALSE(same_status_line(level_one, level_two));

    window_run run(server, {"QUIL1.EXE", "--level", "1", "--window", "--classic"}, folder.path);
    window = find_window(server, "Catacombs of Quil");
    ASSERT_NE(window, 0u) << run.err();
    ASSERT_FALSE(screenshot_until([&](const std::string& shot) { return same_status_line(shot, level_one); }).empty())
        << "the window never showed level 1";

    // Caps Lock is off: Page Down is a key like any other. The level keys look at the last key as a step
    // ends, so each is held for a few ticks of the DOS timer.
    auto press = [&](const char* name) {
        key_down(name);
        sleep_ms(300);
        key_up(name);
    };
    press("Next");
    sleep_ms(300);
    std::string still = screenshot();
    EXPECT_TRUE(same_status_line(still, level_one)) << "Page Down without Caps Lock moved the level";

    // Caps Lock comes with the key events: Page Down begins the next level, and the one after it at every step
    // it is still down, as in the DOS game; a tap between two steps is not seen at all.
    key("Caps_Lock");
    press("Next");
    EXPECT_FALSE(screenshot_until([&](const std::string& shot) { return !same_status_line(shot, level_one); }).empty())
        << "Page Down with Caps Lock on did not move on from level 1";
    key("Caps_Lock");

    ASSERT_TRUE(ask_window_to_close(server, window));
    EXPECT_EQ(run.wait_exit(60), 0) << run.err();
    EXPECT_EQ(run.err(), "");
}

TEST_F(WindowedGame, AGamePlayedWithRealKeysIsKeptAsAReplayThatEndsAsItDid) {
    write_volume(folder.path);
    temp_folder reference;
    write_volume(reference.path);
    const std::string start = headless_picture(reference.path, "start.png", "40");

    window_run run(server, {"QUIL1.EXE", "--level", "1", "--window", "--classic"}, folder.path);
    window = find_window(server, "Catacombs of Quil");
    ASSERT_NE(window, 0u) << run.err();
    ASSERT_FALSE(screenshot_equal_to(start).empty()) << "the window never showed the level's start";
    // Each key the game reads as a step begins is held for a few ticks of the DOS timer; the answers and the
    // menus take any press.
    auto hold = [&](const char* name, int ms) {
        key_down(name);
        sleep_ms(ms);
        key_up(name);
        sleep_ms(150);
    };
    // A loaded machine may take a while between two pumps: every key is held long enough for one to see it.
    hold("Right", 400);
    hold("space", 300);
    sleep_ms(600);
    hold("s", 300);  // save, answered yes
    hold("y", 200);
    hold("Right", 300);
    hold("r", 300);  // restore, answered yes: the level begins again where it was saved
    hold("y", 200);
    sleep_ms(300);
    hold("Escape", 300);  // the pause menu: OPTIONS, PHYSICS to modern, back, and on playing
    for (const char* name : {"Down", "Return", "Return", "Escape", "Escape"}) hold(name, 200);
    hold("Right", 500);
    ASSERT_FALSE(screenshot().empty());
    ASSERT_TRUE(ask_window_to_close(server, window));
    ASSERT_EQ(run.wait_exit(60), 0) << run.err();
    EXPECT_EQ(run.err(), "");

    const std::vector<std::string> kept = kept_replays();
    ASSERT_EQ(kept.size(), 1u) << "one game, one replay";
    // The file holds what the game decided: two questions answered yes, the restore's saved game, the switch.
    const std::string bytes = read_text_file(kept[0]);
    replay_contents contents;
    char error[300] = "";
    ASSERT_EQ(replay_decode("game", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), contents,
                            error, sizeof error),
              0)
        << error;
    replay_cursor cursor;
    start_replay_cursor(cursor, contents);
    replay_pass pass;
    std::string decided;
    while (next_replay_pass(cursor, pass)) {
        if (pass.event == replay_event::answered_yes) decided += pass.restored ? "Y(restored) " : "Y ";
        if (pass.event == replay_event::menu_switched_rules) decided += pass.physics ? "modern " : "classic ";
    }
    EXPECT_EQ(decided, "Y Y(restored) modern ");
    EXPECT_EQ(contents.header.modern, 0);
    program_run replayed = run_quil({"QUIL1.EXE", "--replay", kept[0]}, folder.path);
    EXPECT_EQ(replayed.exit_code, 0) << replayed.err;
    EXPECT_EQ(replayed.err, "");
    EXPECT_TRUE(std::regex_match(replayed.out, std::regex("frames [1-9][0-9]*: level 1, x [0-9]+, y 80, shots 5, "
                                                          "score 0, deaths 0\n")))
        << replayed.out;
}

TEST_F(WindowedGame, AReplayPlaysInTheWindowPausedSteppedAndFasterToTheSameEnd) {
    write_volume(folder.path);
    // To and fro in the middle of the room, never against a wall, for half a minute: wherever the replay is when
    // it is paused, a few steps move the explorer.
    std::string script = "10r 4rj";
    for (int i = 0; i < 14; ++i) script += " 20r 20l";
    program_run recorded = run_quil({"QUIL1.EXE", "--level", "1", "--script", script, "--record", "walk.qrp",
                                     "--classic", "--screenshot", "end.png"},
                                    folder.path);
    ASSERT_EQ(recorded.exit_code, 0) << recorded.err;

    window_run run(server, {"QUIL1.EXE", "--replay", "walk.qrp", "--window", "--classic", "--trace-frames",
                            "trace.txt"},
                   folder.path);
    window = find_window(server, "Catacombs of Quil");
    ASSERT_NE(window, 0u) << run.err();
    // Paused, the picture holds; a step moves it on by one pass at most.
    key("space");
    std::string paused = screenshot();
    ASSERT_FALSE(paused.empty());
    sleep_ms(500);
    std::string still = screenshot();
    EXPECT_TRUE(same_bytes(still, paused)) << "the paused replay moved";
    // A step is one pass, in which the walking explorer need not move a whole byte column: a few of them do.
    for (int i = 0; i < 4; ++i) key("period");
    std::string stepped = screenshot_until([&](const std::string& shot) { return !same_bytes(shot, paused); }, 10);
    EXPECT_FALSE(stepped.empty()) << "steps while paused did not move the walking explorer";
    sleep_ms(300);
    EXPECT_TRUE(same_bytes(screenshot(), stepped)) << "after its step the replay did not pause again";
    // On at four times the pace, to its end: the summary line and the last picture of the game recorded.
    key("space");
    key("4");
    std::string end = screenshot_until([&](const std::string& shot) { return same_bytes(shot, folder / "end.png"); });
    EXPECT_FALSE(end.empty()) << "the replay never showed the recorded game's last picture";
    for (int i = 0; i < 100 && run.out().find("frames ") == std::string::npos; ++i) sleep_ms(100);
    key("Return");
    EXPECT_EQ(run.wait_exit(60), 0) << run.err();
    EXPECT_NE(run.out().find(recorded.out), std::string::npos) << run.out();
    EXPECT_EQ(run.err(), "");

    // Every picture the window presented is in the trace, in order: its time and the steps played by then.
    std::FILE* trace = std::fopen((folder / "trace.txt").c_str(), "r");
    ASSERT_NE(trace, nullptr);
    char header[64] = "";
    ASSERT_NE(std::fgets(header, sizeof header, trace), nullptr);
    EXPECT_STREQ(header, "# quil frame trace 1: seconds step part\n");
    double seconds = 0, previous_seconds = -1, part = 0;
    unsigned long step = 0, previous_step = 0;
    int lines = 0;
    while (std::fscanf(trace, "%lf %lu %lf", &seconds, &step, &part) == 3) {
        EXPECT_GT(seconds, previous_seconds);
        EXPECT_GE(step, previous_step);
        previous_seconds = seconds;
        previous_step = step;
        ++lines;
    }
    EXPECT_TRUE(std::feof(trace)) << "a line of the trace is not a present's";
    std::fclose(trace);
    EXPECT_GT(lines, 50);
    EXPECT_GT(previous_step, 400u) << "the replay's steps, about 600";
}

// The pixels of a doubled picture in a box of text cells (8x8 screen pixels, 16x16 doubled).
std::vector<std::uint32_t> cells(const std::string& path, int row, int first_column, int columns) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels = read_stored_png(path, w, h), box;
    if (w != doubled_width) return box;
    for (int y = row * 16; y < row * 16 + 16; ++y)
        for (int x = first_column * 16; x < (first_column + columns) * 16; ++x)
            box.push_back(pixels[static_cast<std::size_t>(y) * w + x]);
    return box;
}

std::string WindowedGame::walk_to_level_two(const std::string& level_two) {
    key_down("Right");
    const std::string next = screenshot_until(
        [&](const std::string& shot) { return cells(shot, 0, 0, 8) == cells(level_two, 0, 0, 8); }, 100, 100);
    key_up("Right");
    return next;
}

TEST_F(WindowedGame, TheMenuLeftAloneShowsTheBestRecordedGameUntilAKey) {
    write_volume(folder.path);
    temp_folder reference;
    write_volume(reference.path);
    const std::string start = headless_picture(reference.path, "start.png", "1");
    const std::string menu = headless_screen(reference.path, "menu");
    // A game kept among the volume's replays, as one played in the window would be.
    char data[player_path_capacity];
    ASSERT_TRUE(player_data_folder(folder.path.c_str(), data, sizeof data));
    std::filesystem::create_directories(std::string(data) + "replays");
    const std::string kept = std::string(data) + "replays/QUIL1-20260101-000000.qrp";
    program_run recorded =
        run_quil({"QUIL1.EXE", "--level", "1", "--script", "30r 30l 30r 30l 30r 30l 30r 30l 30r 30l", "--record",
                  kept},
                 folder.path);
    ASSERT_EQ(recorded.exit_code, 0) << recorded.err;

    window_run run(server, {"--window", "--enhanced"}, folder.path);
    window = find_window(server, "Catacombs of Quil (smooth)");
    ASSERT_NE(window, 0u) << run.err();
    // The title and then the notice each give way to a key; a key pressed while the title still dissolves is
    // dropped (on a loaded machine it may be), so keys go in until the menu shows, where x chooses nothing.
    std::string shown;
    for (int i = 0; i < 6 && shown.empty(); ++i) {
        key("x");
        shown = screenshot_until([&](const std::string& shot) { return same_bytes(shot, menu); }, 10);
    }
    ASSERT_FALSE(shown.empty()) << "the main menu never showed";
    sleep_ms(19000);
    // The demo: the game's status line, with DEMO where the notes go (the level's start clears the notes a moment
    // before the demo writes it again).
    std::string demo = screenshot_until(
        [&](const std::string& shot) {
            return cells(shot, 0, 0, 8) == cells(start, 0, 0, 8) && cells(shot, 0, 20, 4) != cells(start, 0, 20, 4);
        },
        60, 200);
    ASSERT_FALSE(demo.empty()) << "no demo with DEMO shown after the menu was left alone";
    key("x");
    EXPECT_FALSE(screenshot_equal_to(menu).empty()) << "a key did not bring the menu back";
    ASSERT_TRUE(ask_window_to_close(server, window));
    EXPECT_EQ(run.wait_exit(60), 0) << run.err();
    EXPECT_EQ(run.err(), "");
}

// The run timer in its corner counts while the room is walked; at the exit the level's time and the game's show
// over the next level a moment, and the level's time is kept as its best, in game time.
TEST_F(WindowedGame, AFinishedLevelShowsItsTimeAndKeepsItAsTheLevelsBest) {
    write_volume(folder.path);
    temp_folder reference;
    write_volume(reference.path);
    const std::string level_one = headless_picture(reference.path, "one.png", "1");
    const std::string level_two = headless_picture(reference.path, "two.png", "1", 2);

    window_run run(server, {"QUIL1.EXE", "--level", "1", "--window", "--classic", "--set", "game.run_timer=corner"},
                   folder.path);
    window = find_window(server, "Catacombs of Quil");
    ASSERT_NE(window, 0u) << run.err();
    const std::string walking = screenshot_until(
        [&](const std::string& shot) { return same_status_line(shot, level_one); });
    ASSERT_FALSE(walking.empty()) << "the window never showed level 1";
    EXPECT_NE(cells(walking, 24, 24, 16), cells(level_one, 24, 24, 16)) << "no times in the corner";
    // "LEVEL 2" on the status line (its score is the exit's, not the headless start's).
    const std::string next = walk_to_level_two(level_two);
    ASSERT_FALSE(next.empty()) << "the room's exit was never reached";
    EXPECT_NE(cells(next, 12, 0, 40), cells(level_two, 12, 0, 40)) << "the level's time is not shown";
    ASSERT_TRUE(ask_window_to_close(server, window));
    EXPECT_EQ(run.wait_exit(60), 0) << run.err();
    EXPECT_EQ(run.err(), "");

    const std::string bytes = player_file("QUIL1-times.qbt");
    std::uint64_t volume_hash = 0;
    ASSERT_GT(bytes.size(), 17u);
    std::memcpy(&volume_hash, bytes.data() + 9, sizeof volume_hash);
    best_times times;
    char error[best_times_error_capacity] = "";
    ASSERT_EQ(decode_best_times("best", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                volume_hash, times, error, sizeof error),
              0)
        << error;
    // Sixteen tiles of the room walked a byte column a tick: some seconds of game time, under the classic rules.
    EXPECT_GT(times.centiseconds[0][0], 100u);
    EXPECT_LT(times.centiseconds[0][0], 6000u);
    EXPECT_EQ(times.centiseconds[0][1], 0u);
    EXPECT_EQ(times.centiseconds[1][0], 0u);
}

// The room's floor row, where the player walks: below the middle, where the engine's notes show.
bool along_the_floor(int x, int y) { return inside_room(x, y) && y >= 300; }

// Quick save, walk, quick load: back at the start. Walk again, hold rewind: the walk goes back. The game kept as
// a replay plays again to the same end.
TEST_F(WindowedGame, QuickSaveQuickLoadAndAHeldRewindWithRealKeys) {
    write_volume(folder.path);
    temp_folder reference;
    write_volume(reference.path);
    const std::string start = headless_picture(reference.path, "start.png", "40");

    window_run run(server, {"QUIL1.EXE", "--level", "1", "--window", "--classic", "--set", "game.quick_save=on",
                            "--set", "game.rewind=on"},
                   folder.path);
    window = find_window(server, "Catacombs of Quil");
    ASSERT_NE(window, 0u) << run.err();
    const std::string standing = screenshot_equal_to(start);
    ASSERT_FALSE(standing.empty()) << "the window never showed the level's start";
    const pixel_box at_start = player_box(standing, along_the_floor);
    ASSERT_GE(at_start.right, at_start.left) << "no player on the floor";
    auto hold = [&](const char* name, int ms) {
        key_down(name);
        sleep_ms(ms);
        key_up(name);
        sleep_ms(300);
    };

    hold("F7", 200);  // quick save at the start
    hold("Right", 700);
    const std::string walked = screenshot();
    ASSERT_FALSE(walked.empty());
    EXPECT_GT(player_box(walked, along_the_floor).left, at_start.left) << "the walk did not move the player";
    hold("F9", 200);  // quick load: back at the start
    EXPECT_FALSE(screenshot_until([&](const std::string& shot) {
                     return player_box(shot, along_the_floor).left == at_start.left;
                 }).empty())
        << "the quick load did not bring the player back to the start";

    hold("Right", 900);
    const std::string further = screenshot();
    const int walked_to = player_box(further, along_the_floor).left;
    EXPECT_GT(walked_to, at_start.left);
    // Held longer than the moments since the walk: the rewind reaches back into it.
    hold("BackSpace", 1000);
    const std::string rewound = screenshot();
    const int rewound_to = player_box(rewound, along_the_floor).left;
    EXPECT_LT(rewound_to, walked_to) << "holding rewind did not take the walk back";
    EXPECT_GE(rewound_to, at_start.left);

    ASSERT_TRUE(ask_window_to_close(server, window));
    ASSERT_EQ(run.wait_exit(60), 0) << run.err();
    EXPECT_EQ(run.err(), "");
    const std::vector<std::string> kept = kept_replays();
    ASSERT_EQ(kept.size(), 1u) << "one game, one replay";
    program_run replayed = run_quil({"QUIL1.EXE", "--replay", kept[0]}, folder.path);
    EXPECT_EQ(replayed.exit_code, 0) << replayed.err;
}

// SAVE GAME into slot 1 mid-walk, then on to the room's exit, where level 2's start is kept by itself; the
// window closed. The next run begins on level 1 again, and LOAD GAME -- which opens on the newest game kept,
// level 2's start -- loads slot 1 instead: the player stands where he stood when it was saved. The next run's
// F12 pictures take the numbers after the first run's, none written over.
TEST_F(WindowedGame, ASlotSavedInOneRunIsLoadedInTheNextWithRealKeys) {
    write_volume(folder.path);
    temp_folder reference;
    write_volume(reference.path);
    const std::string start = headless_picture(reference.path, "start.png", "40");
    const std::string level_two = headless_picture(reference.path, "two.png", "1", 2);
    const std::vector<std::string> arguments = {"QUIL1.EXE", "--level", "1", "--window", "--classic",
                                                "--set", "game.save_slots=on"};
    // Held a moment: the classic rules look at the keyboard once a tick, as the DOS game did.
    auto tap = [&](const char* name) {
        key_down(name);
        sleep_ms(150);
        key_up(name);
        sleep_ms(250);
    };
    int saved_at = 0;
    {
        window_run run(server, arguments, folder.path);
        window = find_window(server, "Catacombs of Quil");
        ASSERT_NE(window, 0u) << run.err();
        const std::string standing = screenshot_equal_to(start);
        ASSERT_FALSE(standing.empty()) << "the window never showed the level's start";
        const int start_left = player_box(standing, along_the_floor).left;
        key_down("Right");
        sleep_ms(700);
        key_up("Right");
        sleep_ms(300);
        // Up from CONTINUE twice is SAVE GAME; its screen opens on slot 1.
        for (const char* name : {"Escape", "Up", "Up", "Return", "Return"}) tap(name);
        const std::string saved = screenshot();
        ASSERT_FALSE(saved.empty());
        saved_at = player_box(saved, along_the_floor).left;
        EXPECT_GT(saved_at, start_left) << "the walk did not move the player";
        ASSERT_FALSE(walk_to_level_two(level_two).empty()) << "the room's exit was never reached";
        sleep_ms(500);
        ASSERT_TRUE(ask_window_to_close(server, window));
        ASSERT_EQ(run.wait_exit(60), 0) << run.err();
        EXPECT_EQ(run.err(), "");
    }
    const std::string autosave = player_file("QUIL1-auto.qsl");
    ASSERT_GT(autosave.size(), 17u) << "level 2's start was not kept";
    EXPECT_EQ(autosave[17], 1) << "the autosave holds level 2";
    EXPECT_FALSE(player_file("QUIL1-slot1.qsl").empty());

    window_run run(server, arguments, folder.path);
    window = find_window(server, "Catacombs of Quil");
    ASSERT_NE(window, 0u) << run.err();
    ASSERT_FALSE(screenshot_equal_to(start).empty()) << "the next run never showed level 1's start";
    // Up from CONTINUE is LOAD GAME; Down from the newest, the autosave, is slot 1.
    for (const char* name : {"Escape", "Up", "Return", "Down", "Return"}) tap(name);
    EXPECT_FALSE(screenshot_until([&](const std::string& shot) {
                     return player_box(shot, along_the_floor).left == saved_at;
                 }).empty())
        << "the game loaded from slot 1 does not stand where it was saved";
    ASSERT_TRUE(ask_window_to_close(server, window));
    EXPECT_EQ(run.wait_exit(60), 0) << run.err();
    EXPECT_EQ(run.err(), "");
    // Each run's game was kept as a replay; the second's ends where the slot was loaded, and plays again to
    // the end it recorded there.
    const std::vector<std::string> kept = kept_replays();
    ASSERT_EQ(kept.size(), 2u);
    for (const std::string& replay : kept) {
        program_run replayed = run_quil({"QUIL1.EXE", "--replay", replay}, folder.path);
        EXPECT_EQ(replayed.exit_code, 0) << replay << ": " << replayed.err;
    }
}

// The demo volumes as content/ describes them, written into `folder` by the kit's program.
void write_demo_volumes(const std::string& folder) {
    program_run made = run_program(QUIL_MKVOLUME, {"--content", QUIL_CONTENT, "."}, folder);
    ASSERT_EQ(made.exit_code, 0) << made.err;
}

// The first demo volume's first level left of its ledges (tile columns 1-5, tile rows 1-10 of the doubled
// picture, less its last row, which the floor's top edge lights): nothing but the player is drawn there.
bool left_of_the_ledges(int x, int y) { return x >= 32 && x < 192 && y >= 48 && y < 367; }

TEST_F(WindowedGame, TheModernRulesWalkAndJumpWithRealKeysInAWindowTitledModern) {
    write_demo_volumes(folder.path);
    temp_folder reference;
    write_demo_volumes(reference.path);
    program_run headless = run_quil(
        {"QUIL1.EXE", "--modern", "--level", "1", "--script", "40", "--screenshot", "start.png"}, reference.path);
    ASSERT_EQ(headless.exit_code, 0) << headless.err;
    const std::string start = reference / "start.png";

    window_run run(server, {"QUIL1.EXE", "--modern", "--window", "--level", "1"}, folder.path);
    window = find_window(server, "Catacombs of Quil (modern)");
    ASSERT_NE(window, 0u) << "no window titled for the modern rules\n" << run.err();

    // Standing at the start: the picture the modern rules draw headless, pixel for pixel, once the treasures'
    // animation comes round to the same phase.
    const std::string standing = screenshot_equal_to(start);
    ASSERT_FALSE(standing.empty()) << "the window never showed the level's start as a headless run draws it";
    const pixel_box at_start = player_box(standing, left_of_the_ledges);
    ASSERT_GE(at_start.right, at_start.left) << "no player left of the ledges";

    // Walking right: the player stands further right on the same floor.
    key_down("Right");
    sleep_ms(300);
    key_up("Right");
    sleep_ms(300);
    const std::string walked = screenshot();
    ASSERT_FALSE(walked.empty());
    const pixel_box after_walk = player_box(walked, left_of_the_ledges);
    EXPECT_GT(after_walk.left, at_start.left);
    EXPECT_EQ(after_walk.top, at_start.top);
    EXPECT_EQ(after_walk.bottom, at_start.bottom);

    // A jump leaves the floor and comes back to it.
    key_down("space");
    const std::string in_the_air = screenshot_until(
        [&](const std::string& shot) { return player_box(shot, left_of_the_ledges).bottom < after_walk.bottom; },
        30, 20);
    key_up("space");
    EXPECT_FALSE(in_the_air.empty()) << "no picture showed the player off the floor";
    EXPECT_FALSE(screenshot_until([&](const std::string& shot) {
                     return player_box(shot, left_of_the_ledges).bottom == after_walk.bottom;
                 }).empty())
        << "the player never stood on the floor again";

    ASSERT_TRUE(ask_window_to_close(server, window));
    EXPECT_EQ(run.wait_exit(60), 0) << run.err();
    EXPECT_EQ(run.err(), "");
}

TEST_F(WindowedGame, TitleThenTheNoticeOnceThenTheMenuWhoseFirstItemStartsAGame) {
    // The volume in the program's game/ folder, found by the search.
    write_volume(folder.path + "game/", true);
    temp_folder reference;
    write_volume(reference.path, true);
    std::string title = headless_picture(reference.path, "title.png", "");
    std::string start = headless_picture(reference.path, "start.png", "40");
    std::string notice = headless_screen(reference.path, "notice");
    std::string menu = headless_screen(reference.path, "menu");
    // Leaving the menu shows the ordering screen in the menu's palette: the headless menu's second picture.
    std::string ordering = reference.path + "menu-2.png";

    {
        window_run run(server, {"--window", "--classic"}, folder.path);
        window = find_window(server, "Catacombs of Quil");
        ASSERT_NE(window, 0u) << run.err();
        EXPECT_FALSE(screenshot_equal_to(title).empty()) << "the title never showed";
        key("Return");
        EXPECT_FALSE(screenshot_equal_to(notice).empty()) << "the notice did not follow the title";
        EXPECT_TRUE(std::filesystem::exists(folder / "game/QUIL1.SPD")) << "nothing remembers the notice was shown";
        key("Return");
        EXPECT_FALSE(screenshot_equal_to(menu).empty()) << "the main menu did not follow the notice";
        key("Escape");  // its last item: the ordering screen, then the volume ends and with it the run
        EXPECT_FALSE(screenshot_equal_to(ordering).empty()) << "leaving the menu showed no ordering screen";
        key("Return");
        EXPECT_EQ(run.wait_exit(60), 0) << run.err();
        EXPECT_EQ(run.err(), "");
    }
    {
        shots = 0;
        window_run run(server, {"--window", "--classic"}, folder.path);
        window = find_window(server, "Catacombs of Quil");
        ASSERT_NE(window, 0u) << run.err();
        ASSERT_FALSE(screenshot_equal_to(title).empty()) << "the title never showed";
        key("Return");
        EXPECT_FALSE(screenshot_equal_to(menu).empty()) << "the notice came twice, or the menu never";
        key("Return");
        EXPECT_FALSE(screenshot_equal_to(start).empty()) << "no game began at the first level";
        ASSERT_TRUE(ask_window_to_close(server, window));
        EXPECT_EQ(run.wait_exit(60), 0) << run.err();
        EXPECT_EQ(run.err(), "");
    }
}

TEST_F(WindowedGame, SeveralVolumesAreChosenFromTheVolumeMenuWhichComesBackAfterEach) {
    for (int n : {1, 2}) {
        std::string error;
        ASSERT_EQ(write_kit_volume(make_kit_volume(n), folder.path, error), 0) << error;
    }
    ASSERT_TRUE(std::filesystem::copy_file(folder / "QUIL1.EXE", folder / "QUIL1.SPD"));  // notice seen before
    ASSERT_TRUE(std::filesystem::copy_file(folder / "QUIL2.EXE", folder / "QUIL2.SPD"));
    temp_folder reference;
    for (int n : {1, 2}) {
        std::string error;
        ASSERT_EQ(write_kit_volume(make_kit_volume(n), reference.path, error), 0) << error;
    }
    const std::string first_title = headless_picture(reference.path, "title1.png", "");
    program_run title_run = run_quil({"QUIL2.EXE", "--screenshot", "title2.png"}, reference.path);
    ASSERT_EQ(title_run.exit_code, 0) << title_run.err;
    const std::string second_title = reference.path + "title2.png";
    program_run menu_run = run_quil({"QUIL2.EXE", "--show", "menu", "--screenshot", "menu2.png"}, reference.path);
    ASSERT_EQ(menu_run.exit_code, 0) << menu_run.err;
    const std::string second_menu = reference.path + "menu2-1.png";
    const std::string first_menu = headless_screen(reference.path, "menu");
    const std::string second_ordering = reference.path + "menu2-2.png";  // the ordering screen after the menu
    // The volume menu drops the keys typed before it is drawn: keys wait until its box shows.
    const auto volume_menu_drawn = [&](const std::string& shot) {
        return lit(shot) && !same_bytes(shot, second_menu) && !same_bytes(shot, second_ordering);
    };

    window_run run(server, {"--window", "--classic"}, folder.path);
    window = find_window(server, "Catacombs of Quil");
    ASSERT_NE(window, 0u) << run.err();
    ASSERT_FALSE(screenshot_until(volume_menu_drawn).empty()) << "no volume menu";
    key("2");  // the digit of a present volume chooses it; its title follows
    EXPECT_FALSE(screenshot_equal_to(second_title).empty()) << "volume 2's title never showed";
    key("Return");
    ASSERT_FALSE(screenshot_equal_to(second_menu).empty()) << "volume 2's main menu never showed";
    key("Escape");  // leaves volume 2 through its ordering screen ...
    ASSERT_FALSE(screenshot_equal_to(second_ordering).empty()) << "volume 2's ordering screen never showed";
    key("Return");  // ... and the volume menu comes back with volume 2 selected
    ASSERT_FALSE(screenshot_until(volume_menu_drawn).empty()) << "the volume menu did not come back";
    key("Down Down Return");  // past QUIT to volume 1
    ASSERT_FALSE(screenshot_equal_to(first_title).empty()) << "volume 1's title never showed";
    key("Return");
    EXPECT_FALSE(screenshot_equal_to(first_menu).empty()) << "volume 1's main menu never showed";
    ASSERT_TRUE(ask_window_to_close(server, window));
    EXPECT_EQ(run.wait_exit(60), 0) << run.err();
    EXPECT_EQ(run.err(), "");
}

// The doubled picture's rows of main-menu item `item` (its band is 14 screen rows from y = 77 + 14 item).
bool in_menu_band(int y, int item) { return y >= 2 * (77 + 14 * item) && y < 2 * (77 + 14 * (item + 1)); }

// The main menu as the headless one draws it but with `item` highlighted instead of item 0: equal outside the
// two bands, different inside each (the highlight lights the bands' pixels).
bool menu_with_item_highlighted(const std::string& shot, const std::string& menu, int item) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> first = read_stored_png(shot, w, h);
    std::vector<std::uint32_t> second = read_stored_png(menu, w, h);
    if (first.empty() || first.size() != second.size()) return false;
    bool band_differs[2] = {};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * w + x;
            const bool differs = first[i] != second[i];
            if (in_menu_band(y, 0)) band_differs[0] = band_differs[0] || differs;
            else if (in_menu_band(y, item)) band_differs[1] = band_differs[1] || differs;
            else if (differs) return false;
        }
    return band_differs[0] && band_differs[1];
}

TEST_F(WindowedGame, TheControlsScreenBindsJumpToANewKeyThatTheNextGameObeysAndTheFileKeeps) {
    write_volume(folder.path);
    temp_folder reference;
    write_volume(reference.path);
    const std::string title = headless_picture(reference.path, "title.png", "");
    const std::string start = headless_picture(reference.path, "start.png", "40");
    const std::string notice = headless_screen(reference.path, "notice");
    const std::string menu = headless_screen(reference.path, "menu");
    const std::string controls = headless_screen(reference.path, "keys");
    // The player's own settings file in the program's folder, with comments and a line for jump.
    write_text_file(folder / "quil.ini",
                    "; my settings\n"
                    "[game]\n"
                    "physics = classic ; the old rules\n"
                    "\n"
                    "[keys]\n"
                    "; my keys\n"
                    "jump = SPACE ; my jump key\n");

    window_run run(server, {"--window", "--classic"}, folder.path);
    window = find_window(server, "Catacombs of Quil");
    ASSERT_NE(window, 0u) << run.err();
    ASSERT_FALSE(screenshot_equal_to(title).empty()) << "the title never showed";
    key("Return");
    ASSERT_FALSE(screenshot_equal_to(notice).empty()) << "the notice did not follow the title";
    key("Return");
    ASSERT_FALSE(screenshot_equal_to(menu).empty()) << "the main menu did not follow the notice";
    key("c");
    ASSERT_FALSE(screenshot_equal_to(controls).empty()) << "C did not open the Controls screen";

    // Jump's first key: Down twice, Enter, and J once the slot waits.
    key("Down Down Return");
    ASSERT_FALSE(screenshot_until([&](const std::string& shot) { return lit(shot) && !same_bytes(shot, controls); })
                     .empty())
        << "the slot never waited";
    key("j");
    key("Escape");
    ASSERT_FALSE(screenshot_until([&](const std::string& shot) { return menu_with_item_highlighted(shot, menu, 4); })
                     .empty())
        << "the main menu did not come back with Controls selected";
    key("Up Up Up Up");
    ASSERT_FALSE(screenshot_equal_to(menu).empty()) << "Up did not bring the selection back to the first item";
    key("Return");
    const std::string standing = screenshot_equal_to(start);
    ASSERT_FALSE(standing.empty()) << "no game began at the first level";
    const pixel_box at_start = player_box(standing);
    ASSERT_GE(at_start.right, at_start.left) << "no player in the room";

    // Space no longer jumps: its code is the game's jump key, which only a binding may send now.
    key_down("space");
    sleep_ms(400);
    const std::string after_space = screenshot();
    key_up("space");
    ASSERT_FALSE(after_space.empty());
    EXPECT_EQ(player_box(after_space).bottom, at_start.bottom) << "Space still jumps";

    // J does: the player leaves the floor and comes back to it.
    key_down("j");
    const std::string in_the_air = screenshot_until(
        [&](const std::string& shot) { return player_box(shot).bottom < at_start.bottom; }, 30, 40);
    key_up("j");
    EXPECT_FALSE(in_the_air.empty()) << "no picture showed the player off the floor";
    EXPECT_FALSE(screenshot_until([&](const std::string& shot) { return player_box(shot).bottom == at_start.bottom; })
                     .empty())
        << "the player never stood on the floor again";

    ASSERT_TRUE(ask_window_to_close(server, window));
    EXPECT_EQ(run.wait_exit(60), 0) << run.err();
    EXPECT_EQ(run.err(), "");
    // The comments and other lines stay; jump's line keeps its comment; the other actions join [keys] after it
    // (the layout file left walking to the arrows alone) and [pad] follows at the end.
    EXPECT_EQ(read_text_file(folder / "quil.ini"),
              "; my settings\n"
              "[game]\n"
              "physics = classic ; the old rules\n"
              "\n"
              "[keys]\n"
              "; my keys\n"
              "jump = J, - ; my jump key\n"
              "left = LEFT, -\nright = RIGHT, -\nfire = LSHIFT, -\nuse = ENTER, KPENTER\nmenu = ESC, -\n"
              "save = S, -\nrestore = R, -\nquit = Q, -\npause = F5, -\nsound = F1, -\ngive_up = F6, -\n"
              "quick_save = F7, -\nquick_load = F9, -\nrewind = BKSP, -\n"
              "\n"
              "[pad]\n"
              "left = D-LEFT, -\nright = D-RIGHT, -\njump = A, -\nfire = X, -\nuse = B, Y\nmenu = START, -\n"
              "save = LB, -\nrestore = RB, -\nquit = BACK, -\npause = -, -\nsound = -, -\ngive_up = -, -\n"
              "quick_save = R3, -\nquick_load = L3, -\nrewind = LT, -\n");
}

TEST_F(WindowedGame, TheStoryOpensFromTheMenuTurnsItsPagesAndGivesTheMenuBack) {
    std::string error;
    ASSERT_EQ(write_kit_volume(make_kit_volume(1), folder.path, error), 0) << error;
    ASSERT_TRUE(std::filesystem::copy_file(folder / "QUIL1.EXE", folder / "QUIL1.SPD"));  // notice seen before
    temp_folder reference;
    ASSERT_EQ(write_kit_volume(make_kit_volume(1), reference.path, error), 0) << error;
    const std::string title = headless_picture(reference.path, "title.png", "");
    const std::string menu = headless_screen(reference.path, "menu");
    // The kit's story selects its own palette, so its pages in the window are the headless run's pictures.
    program_run story_run = run_quil({"QUIL1.EXE", "--show", "story"}, reference.path);
    ASSERT_EQ(story_run.exit_code, 0) << story_run.err;
    ASSERT_EQ(story_run.out, "wrote story-1.png\nwrote story-2.png\n");
    const std::string pages[] = {reference.path + "story-1.png", reference.path + "story-2.png"};
    ASSERT_FALSE(same_bytes(pages[0], pages[1]));

    window_run run(server, {"--window", "--classic"}, folder.path);
    window = find_window(server, "Catacombs of Quil");
    ASSERT_NE(window, 0u) << run.err();
    ASSERT_FALSE(screenshot_equal_to(title).empty()) << "the title never showed";
    key("Return");
    ASSERT_FALSE(screenshot_equal_to(menu).empty()) << "the main menu did not follow the title";
    key("s");
    ASSERT_FALSE(screenshot_equal_to(pages[0]).empty()) << "S did not open the story's first page";
    key("Return");
    ASSERT_FALSE(screenshot_equal_to(pages[1]).empty()) << "a key did not turn to the story's second page";
    key("Return");
    // The menu comes back through its transition, with the story's item (2) highlighted.
    ASSERT_FALSE(screenshot_until([&](const std::string& shot) { return menu_with_item_highlighted(shot, menu, 2); })
                     .empty())
        << "the main menu did not come back after the story";
    ASSERT_TRUE(ask_window_to_close(server, window));
    EXPECT_EQ(run.wait_exit(60), 0) << run.err();
    EXPECT_EQ(run.err(), "");
}

TEST_F(WindowedGame, WithoutAVolumeTheReportIsShownInABox) {
    window_run run(server, {}, folder.path);
    // The game's window opens first and is titled "(modern)" (the preset of a windowed run); the box bears the
    // plain name.
    ASSERT_NE(find_window(server, "Catacombs of Quil (modern)"), 0u) << run.err();
    unsigned long box = find_window(server, "Catacombs of Quil");
    ASSERT_NE(box, 0u) << run.err();
    EXPECT_TRUE(run.running()) << "the program did not wait for the box";
    xdotool(server, "key --window " + std::to_string(box) + " Return");
    EXPECT_EQ(run.wait_exit(60), 1);
    EXPECT_EQ(run.err(),
              "quil: Catacombs of Quil needs the game's files: QUIL1.EXE, QUIL1.IGS, QUIL1.CF1 and QUIL1.CF2 (and the "
              "same for volumes 2 to 4), from durizuda.zip, in one of these folders:\n\nthe current folder\n" +
                  folder.path + "\n" + folder.path + "game/\n\nOr name one on the command line: quil path/to/QUIL1.EXE\n");
}

}  // namespace

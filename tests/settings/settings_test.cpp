// settings_test.cpp -- presets, value parsing and refusals, and the --print-settings text read back as a file
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "input/bindings.h"
#include "input/scancodes.h"
#include "settings/ini.h"
#include "settings/settings.h"
#include "support/test_files.h"

namespace {

// print_settings writes only to a C stream, so the text goes through a temporary file, which the
// system deletes when it is closed.
std::string printed_settings() {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    print_settings(file);
    // A stream that was written to must be repositioned before it is read; this does that and goes
    // back to the start.
    std::rewind(file);
    std::string text;
    // The character is kept as an int, since a char could not tell EOF from a byte of the text.
    for (int c = std::getc(file); c != EOF; c = std::getc(file)) text.push_back(static_cast<char>(c));
    std::fclose(file);
    return text;
}

// Compares all 21 fields by name. A field added to settings has to be added here as well, or the
// tests below would pass while it differs.
bool same_settings(const settings& a, const settings& b) {
    return a.preset == b.preset && a.physics == b.physics && a.smooth == b.smooth && a.crt == b.crt &&
           a.fullscreen == b.fullscreen && a.quick_taps == b.quick_taps && a.record_replays == b.record_replays &&
           a.demo_loop == b.demo_loop && a.run_timer == b.run_timer && a.quick_save == b.quick_save &&
           a.rewind == b.rewind && a.save_slots == b.save_slots && a.taken_back_scores == b.taken_back_scores &&
           a.scale == b.scale && a.aspect == b.aspect && a.monitor == b.monitor && a.volume == b.volume &&
           a.sound_filter == b.sound_filter && a.pause_unfocused == b.pause_unfocused && a.vsync == b.vsync &&
           a.renderer == b.renderer;
}

// The settings, the bindings and the plugged sections are globals, so each test starts from the
// modern preset with default bindings and leaves the same behind, with the sections unplugged.
class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        plug_binding_settings();
        active_settings = {};
        reset_bindings();
    }
    void TearDown() override {
        plug_binding_sections(nullptr);
        active_settings = {};
        reset_bindings();
    }
};

TEST_F(SettingsTest, PresetsSetEveryFieldFromTheirColumn) {
    struct row {
        int preset;
        settings expected;
    };
    // The values go in by position, so they have to follow the order in which settings declares
    // its fields; the two heading lines name the columns in that order.
    static const row rows[] = {
        // preset           preset  physics  smooth crt full taps replays demo timer quick rewind slots scores
        //                  scale aspect monitor volume filter pause_unfocused vsync renderer
        {preset_classic, {preset_classic, physics_classic, 0, 0, 1, 0, 1, 0, run_timer_off, 0, 0, 0, 0,
                          scale_fit, aspect_square, monitor_colour, 100, 0, 0, 1, renderer_auto}},
        {preset_enhanced, {preset_enhanced, physics_classic, 1, 0, 1, 1, 1, 1, run_timer_finish, 1, 1, 1, 0,
                           scale_integer, aspect_4_3, monitor_colour, 100, 1, 1, 1, renderer_auto}},
        {preset_modern, {preset_modern, physics_modern, 1, 1, 1, 1, 1, 1, run_timer_finish, 1, 1, 1, 0,
                         scale_integer, aspect_4_3, monitor_colour, 100, 1, 1, 1, renderer_auto}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(preset_name(r.preset));
        // Start from the opposite of every switch, so each field has to be written.
        active_settings = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
        apply_preset(r.preset);
        EXPECT_TRUE(same_settings(active_settings, r.expected));
    }
    EXPECT_TRUE(same_settings(settings{}, rows[2].expected)) << "the record starts as the modern preset";
}

TEST_F(SettingsTest, PresetPutsBindingsBackToTheirDefaults) {
    char message[settings_error_capacity];
    // Both devices are changed first, or a preset that skipped the bindings would pass unnoticed.
    ASSERT_EQ(set_setting("keys.jump", "UP", message, sizeof message), 0);
    ASSERT_EQ(set_setting("pad.jump", "LT", message, sizeof message), 0);
    apply_preset(preset_classic);
    EXPECT_EQ(key_bindings[action_jump][0], scancode_space);
    EXPECT_EQ(pad_bindings[action_jump][0], 0);   // button A
    // The mark that jump was set goes away together with the binding, so the action counts as
    // untouched again.
    EXPECT_FALSE(keys_set[action_jump]);
}

// Until the input layer plugs its sections in, the settings know only their own table: a binding key is
// refused like any unknown one, a preset leaves the bindings alone and the printed file stops after [input].
TEST_F(SettingsTest, WithoutTheBindingSectionsKeysArePlainUnknownSettings) {
    // Printed while the sections are still plugged in, to be compared with the shorter text at the
    // end of the test.
    const std::string plugged_text = printed_settings();
    plug_binding_sections(nullptr);
    char message[settings_error_capacity] = "";
    EXPECT_EQ(set_setting("keys.jump", "UP", message, sizeof message), -1);
    EXPECT_STREQ(message, "unknown setting 'keys.jump'");
    EXPECT_EQ(set_setting("pad.menu", "A", message, sizeof message), -1);
    EXPECT_STREQ(message, "unknown setting 'pad.menu'");
    // The refused call must not have changed the binding on its way to the error.
    EXPECT_EQ(key_bindings[action_jump][0], scancode_space);
    char value[64];
    // The same holds for reading: an unknown name gives false, while a name from the settings' own
    // table still gives its value.
    EXPECT_FALSE(format_setting("keys.jump", value, sizeof value));
    EXPECT_TRUE(format_setting("display.crt", value, sizeof value));
    EXPECT_STREQ(value, "on");

    // Changes the binding table directly, because set_setting would refuse the name at this point.
    assign_key(action_jump, 0, scancode_up);
    apply_preset(preset_classic);
    // The preset did its work, as crt went from 1 to 0, but the binding changed by hand is still
    // there. With the sections plugged in it would be back at space.
    EXPECT_EQ(key_bindings[action_jump][0], scancode_up);
    EXPECT_EQ(active_settings.crt, 0);

    // The first text was printed with the modern settings, so these have to be back before the two
    // can be compared.
    apply_preset(preset_modern);
    const std::string unplugged_text = printed_settings();
    EXPECT_EQ(unplugged_text.find("[keys]"), std::string::npos);
    // A search from the end that may only match at position 0 tests whether the long text begins
    // with the short one.
    EXPECT_EQ(plugged_text.rfind(unplugged_text, 0), 0u) << "the table's sections print the same either way";
    // The 8 is the length of the text looked for: six characters of header and two line feeds. It
    // shows that the binding sections begin exactly where the shorter text ends.
    EXPECT_EQ(plugged_text.compare(unplugged_text.size(), 8, "\n[keys]\n"), 0);
}

TEST_F(SettingsTest, PresetNamesBothWays) {
    EXPECT_EQ(preset_from_name("classic"), preset_classic);
    EXPECT_EQ(preset_from_name("enhanced"), preset_enhanced);
    EXPECT_EQ(preset_from_name("modern"), preset_modern);
    // Names are matched with their case, and an unknown or empty one gives -1.
    EXPECT_EQ(preset_from_name("Modern"), -1);
    EXPECT_EQ(preset_from_name(""), -1);
    EXPECT_STREQ(preset_name(preset_enhanced), "enhanced");
}

TEST_F(SettingsTest, SetSettingAcceptsEachKindOfValue) {
    struct row {
        const char* key;
        const char* value;
        // A pointer to a member, so that one loop can check whichever field a row names.
        int settings::*field;
        int expected;
    };
    // A switch takes on, yes, true and 1, or off, no, false and 0. Numbers are read as decimal
    // even with a leading zero: "042" gives 42, where reading it as octal would give 34.
    static const row rows[] = {
        {"display.crt", "off", &settings::crt, 0},
        {"display.crt", "1", &settings::crt, 1},
        {"display.smooth", "false", &settings::smooth, 0},
        {"display.smooth", "yes", &settings::smooth, 1},
        {"display.fullscreen", "no", &settings::fullscreen, 0},
        {"input.quick_taps", "0", &settings::quick_taps, 0},
        {"input.quick_taps", "true", &settings::quick_taps, 1},
        {"game.physics", "classic", &settings::physics, physics_classic},
        {"game.physics", "modern", &settings::physics, physics_modern},
        {"game.preset", "classic", &settings::preset, preset_classic},
        {"display.scale", "fit", &settings::scale, scale_fit},
        {"display.aspect", "4:3", &settings::aspect, aspect_4_3},
        {"display.monitor", "amber", &settings::monitor, monitor_amber},
        {"display.renderer", "software", &settings::renderer, renderer_software},
        {"sound.volume", "0", &settings::volume, 0},
        {"sound.volume", "100", &settings::volume, 100},
        {"sound.volume", "042", &settings::volume, 42},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.key) + "=" + r.value);
        // Filled with another number first, so that a field the call never wrote cannot pass for
        // one that was stored.
        active_settings.*r.field = 7;
        char message[settings_error_capacity] = "";
        EXPECT_EQ(set_setting(r.key, r.value, message, sizeof message), 0) << message;
        EXPECT_EQ(active_settings.*r.field, r.expected);
    }
    // game.preset alone only stores the number: the modern values of the other fields stay.
    active_settings = {};
    char message[settings_error_capacity];
    ASSERT_EQ(set_setting("game.preset", "classic", message, sizeof message), 0);
    EXPECT_EQ(active_settings.crt, 1);
    // Settings can thus be read from a file in any order: a preset line does not overwrite the
    // values that other lines have set.
    EXPECT_EQ(active_settings.physics, physics_modern);
}

TEST_F(SettingsTest, SetSettingRefusalsAndTheirTexts) {
    struct row {
        const char* key;
        const char* value;
        const char* message;
    };
    // The message repeats the full key, lists what would be accepted and quotes the refused text,
    // even when that is empty. A number must use up the whole value, so "50%" is refused and not
    // read as 50. A bad key name under a known action gets a text of its own, while an unknown
    // action is an unknown setting.
    static const row rows[] = {
        {"display.crt", "ON", "display.crt must be on or off, not 'ON'"},
        {"input.quick_taps", "", "input.quick_taps must be on or off, not ''"},
        {"game.physics", "enhanced", "game.physics must be classic or modern, not 'enhanced'"},
        {"game.run_timer", "on", "game.run_timer must be off, finish or corner, not 'on'"},
        {"game.preset", "Classic", "game.preset must be classic, enhanced or modern, not 'Classic'"},
        {"display.monitor", "grey", "display.monitor must be colour, green, amber or white, not 'grey'"},
        {"display.aspect", "16:10", "display.aspect must be square or 4:3, not '16:10'"},
        {"sound.volume", "101", "sound.volume must be a number from 0 to 100, not '101'"},
        {"sound.volume", "-1", "sound.volume must be a number from 0 to 100, not '-1'"},
        {"sound.volume", "50%", "sound.volume must be a number from 0 to 100, not '50%'"},
        {"sound.volume", "", "sound.volume must be a number from 0 to 100, not ''"},
        {"display.crtt", "on", "unknown setting 'display.crtt'"},
        {"crt", "on", "unknown setting 'crt'"},
        {"keys.walk", "A", "unknown setting 'keys.walk'"},
        {"keys.jump", "SPAC", "keys.jump: no key called 'SPAC'"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.key);
        active_settings = {};
        char message[settings_error_capacity] = "";
        EXPECT_EQ(set_setting(r.key, r.value, message, sizeof message), -1);
        EXPECT_STREQ(message, r.message);
        // A refusal leaves all fields as they were, the one it names included.
        EXPECT_TRUE(same_settings(active_settings, settings{}));
    }
    // A refusal never writes past the caller's buffer, however long the key.
    std::string long_key(400, 'k');
    char small[24];
    EXPECT_EQ(set_setting(long_key.c_str(), "on", small, sizeof small), -1);
    // "unknown setting '" takes 17 characters, so 6 letters of the key and the closing zero fill
    // the 24 bytes. The text is cut but still ends properly.
    EXPECT_EQ(std::string(small), "unknown setting 'kkkkkk");
}

TEST_F(SettingsTest, PrintedTextHasHeaderSectionsValuesAndBindings) {
    apply_preset(preset_enhanced);
    std::string text = printed_settings();
    // Only the start of the text is compared: the search may match at position 0 alone.
    EXPECT_EQ(text.rfind("; Catacombs of Quil port settings. Put this file next to quil.exe as quil.ini.\n"
                         "; Command-line --set section.key=value overrides it.\n\n[game]\n; classic = the original",
                         0),
              0u);
    // The sections follow each other in this order, each after a blank line.
    std::size_t at = 0;
    for (const char* section : {"\n\n[game]\n", "\n\n[display]\n", "\n\n[input]\n", "\n\n[keys]\n", "\n\n[pad]\n"}) {
        SCOPED_TRACE(section);
        std::size_t found = text.find(section, at);
        ASSERT_NE(found, std::string::npos);
        // The next search starts behind this header, so a section that came too early is not found
        // and fails the test.
        at = found + 1;
    }
    // Where a string has a line feed at both ends it must match a whole line, so "crt = off"
    // cannot be found inside a longer one. Those that begin with comment text also check that the
    // explanation stands directly above its key. A dash is an empty slot.
    static const char* const lines[] = {
        "\npreset = enhanced\n",
        "\nphysics = classic\n",
        "\nsmooth = on\n",
        "\ncrt = off\n",
        "\nfullscreen = on\n",
        "\nquick_taps = on\n",
        "; and the CRT filter. Settings below override it\npreset = ",
        "the picture doubled with\n"
        "; 2xSaL's smoothed edges, then scaled to the window under a shadow mask. Alt+C switches\ncrt = off\n",
        "; start full screen (off = in a window; --window too). F11 or Alt+Enter switches\nfullscreen = on\n",
        "; D-LEFT D-RIGHT D-UP D-DOWN (Xbox names). The first of menu is always START, and\n",
        "\nleft = LEFT, LALT\n",
        "\njump = SPACE, -\n",
        "\nmenu = ESC, -\n",
        "\nuse = B, Y\n",
        "\npause = -, -\n",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_NE(text.find(line), std::string::npos);
    }
    EXPECT_EQ(text.back(), '\n');
}

// What --print-settings writes is a settings file: read back through the same path start-up takes, it gives
// the same settings and bindings. The bindings include the keys whose names the file cannot carry as shown.
TEST_F(SettingsTest, PrintedSettingsReadBackTheSame) {
    // Presets are taken one after the other, changed in a few places, printed, disturbed and read
    // back. What counts is that the state after reading equals the copies made before printing.
    temp_folder folder;
    std::string path = folder / "printed.ini";
    // The presets are consecutive numbers from classic to modern, which the step to the next one
    // further down relies on as well.
    for (int preset = preset_classic; preset <= preset_modern; ++preset) {
        SCOPED_TRACE(preset_name(preset));
        apply_preset(preset);
        char message[settings_error_capacity] = "";
        // The presets all have full screen and replays on, so off differs from each of them. The
        // demo loop is turned against its preset too: classic has it off and gets on, the others
        // the reverse. A value lost in printing then shows up as a difference.
        ASSERT_EQ(set_setting("display.fullscreen", "off", message, sizeof message), 0);
        ASSERT_EQ(set_setting("game.record_replays", "off", message, sizeof message), 0);
        ASSERT_EQ(set_setting("game.demo_loop", preset == preset_classic ? "on" : "off", message, sizeof message), 0);
        ASSERT_EQ(set_setting("game.run_timer", preset == preset_modern ? "corner" : "off", message, sizeof message),
                  0);
        // A bare semicolon would begin a comment in the file, so the key goes by its word. The
        // second slot is a comma, which is also what separates the slots.
        ASSERT_EQ(set_setting("keys.save", "semicolon, ,", message, sizeof message), 0) << message;
        // A lone dash means an empty slot, so the minus key has to be given by its word. Here the
        // first slot is empty and the second is minus.
        ASSERT_EQ(set_setting("keys.restore", "-, minus", message, sizeof message), 0) << message;
        ASSERT_EQ(set_setting("keys.menu", "F2", message, sizeof message), 0) << message;
        ASSERT_EQ(set_setting("pad.pause", "L3, R3", message, sizeof message), 0) << message;
        // Puts the comma in the first slot as well, where it stands before the separator. It has
        // to come after the call for keys.restore, which fills both slots and would overwrite it.
        assign_key(action_restore, 0, scancode_comma);
        settings printed = active_settings;
        int printed_keys[action_count][binding_slots];
        int printed_pads[action_count][binding_slots];
        // Copies the table as one flat run, the 2 being the slots of each action. Copies are
        // needed because the next preset resets the tables themselves.
        std::copy(&key_bindings[0][0], &key_bindings[0][0] + 2 * action_count, &printed_keys[0][0]);
        std::copy(&pad_bindings[0][0], &pad_bindings[0][0] + 2 * action_count, &printed_pads[0][0]);

        std::FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        print_settings(file);
        // Closing the file writes out what is still buffered; read_ini opens it by name and would
        // otherwise miss the end.
        std::fclose(file);

        // Moves on to a different preset, 0 to 1, 1 to 2 and 2 to 0, which also resets the
        // bindings. Values that match afterwards where the presets differ must have come from the
        // file.
        apply_preset((preset + 1) % 3);
        ini_entry entries[max_ini_entries];
        testing::internal::CaptureStderr();
        int count = read_ini(path.c_str(), entries, max_ini_entries);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // One entry for each of the 21 settings, and for each action one line under [keys] and one
        // under [pad]. The sum has to stay within max_ini_entries, or the reader would ignore the
        // rest and print a message.
        ASSERT_EQ(count, 21 + 2 * action_count);
        for (int i = 0; i < count; ++i) {
            // Goes through set_setting as a player's file would, so each printed value must also
            // be one that is accepted. The text of a refusal is shown with the name it belongs to.
            EXPECT_EQ(set_setting(entries[i].name, entries[i].value, message, sizeof message), 0)
                << entries[i].name << ": " << message;
        }
        EXPECT_TRUE(same_settings(active_settings, printed));
        // Compared slot by slot, so that a failure names the action and the slot, and two keys
        // that changed places are noticed.
        for (int a = 0; a < action_count; ++a) {
            for (int s = 0; s < binding_slots; ++s) {
                EXPECT_EQ(key_bindings[a][s], printed_keys[a][s]) << action_setting_name(a) << " key " << s;
                EXPECT_EQ(pad_bindings[a][s], printed_pads[a][s]) << action_setting_name(a) << " button " << s;
            }
        }
    }
}

}  // namespace

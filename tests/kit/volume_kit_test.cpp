// volume_kit_test.cpp -- kit volumes as the engine loads them: texts, fonts, pictures, levels and layout options
#include "volume_kit/volume_kit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "support/test_files.h"
#include "volume/volume_image.h"
#include "volume_kit/kit_font.h"
#include "volume_kit/kit_shapes.h"

namespace {

// Writes the volume into a fresh folder and loads it with the engine; the test fails when it does not load.
struct loaded_volume {
    temp_folder folder;
    volume_image record;
    explicit loaded_volume(const kit_volume& volume) {
        // Fatal assertions cannot be used in a constructor, so a failed write or load is only
        // recorded and the test's body still runs.
        std::string error;
        EXPECT_EQ(write_kit_volume(volume, folder.path, error), 0) << error;
        char text[load_error_capacity] = "";
        std::string path = folder / kit_file_name(volume.number, "EXE");
        EXPECT_EQ(load_volume_image(record, path.c_str(), text, sizeof text), 0) << text;
    }
    // The record is freed here, before the members are destroyed and the folder with them.
    ~loaded_volume() { free_volume_image(record); }
};

// Makes a failed search printable and comparable, since a std::string must not be built from a
// null pointer.
std::string or_none(const char* text) {
    return text ? text : "(none)";
}

// What the game's text drawing shows from the volume font; anything else draws a stray glyph.
bool drawable(const std::string& line) {
    for (char c : line)
        if (!(c == ' ' || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::strchr("*.-'/,)($:!\"=?", c)))
            return false;
    return true;
}

TEST(VolumeKit, DefaultVolumesHoldEveryTextBlockWithItsScreensLineCount) {
    for (int number = 1; number <= 4; ++number) {
        SCOPED_TRACE(number);
        kit_volume volume = make_kit_volume(number);
        // The source lines are checked before loading; 40 glyphs of 8 pixels fill the 320-pixel
        // screen.
        for (const std::string& line : volume.texts) {
            EXPECT_LE(line.size(), 40u) << line;
            EXPECT_TRUE(drawable(line)) << line;
        }
        loaded_volume loaded(volume);
        const volume_image& record = loaded.record;

        std::string label = or_none(find_text_prefix(record, "VOL. "));
        // "VOL. " is five characters, so seven take in the number and the colon.
        EXPECT_EQ(label.substr(0, 7), "VOL. " + std::to_string(number) + ":");
        const char* entry = find_text_prefix(record, "1)  ");
        // The four menu entries have to follow one another directly: next_text steps from "1)" to
        // "2)" and so on, and a null on the way stops the test.
        for (int n = 1; n <= 4; ++n, entry = next_text(record, entry)) {
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry[0], '0' + n);
            EXPECT_EQ(entry[1], ')');
            EXPECT_LE(std::strlen(entry), 23u);
        }

        // Each block, walked for as many lines as its screen draws, ends where the next block begins.
        struct block {
            const char* first;
            bool whole;  // found with find_text (equal) rather than find_text_prefix
            // The number of next_text steps that lead from first to next. The notice's 9 steps end
            // on "DEROR VOVEZ"; volume 4 has 23 lines in its deactivation text where the others
            // have 19.
            int lines;
            const char* next;
        } blocks[] = {
            {"*** SPECIAL NOTICE ***", true, 9, "DEROR VOVEZ"},
            {"DEROR VOVEZ", true, 6, " YOU HAVE DEACTIVATED"},
            {" YOU HAVE DEACTIVATED", false, number == 4 ? 23 : 19, " YOU HAVE DISCOVERED"},
            {" YOU HAVE DISCOVERED", false, 20, "YOUR JOURNEY CONTINUES"},
            {"YOUR JOURNEY CONTINUES", false, 18, number == 4 ? "A SUCCESSFUL MISSION" : ""},
        };
        for (const block& b : blocks) {
            SCOPED_TRACE(b.first);
            const char* line = b.whole ? find_text(record, b.first) : find_text_prefix(record, b.first);
            ASSERT_NE(line, nullptr);
            for (int i = 0; i < b.lines; ++i) {
                // Checked before every step, so a block that ends too soon stops the test instead
                // of handing null to next_text.
                ASSERT_NE(line, nullptr);
                line = next_text(record, line);
            }
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(std::string(line).substr(0, std::strlen(b.next)), b.next);
            if (!b.next[0]) {
                EXPECT_STREQ(line, "");  // the texts have ended
            }
        }
        if (number == 4) {
            const char* line = find_text_prefix(record, "A SUCCESSFUL MISSION");
            // If the walk runs out early, line is null and or_none turns it into "(none)", which
            // cannot pass for the end of the texts.
            for (int i = 0; i < 19 && line; ++i) line = next_text(record, line);
            EXPECT_STREQ(or_none(line).c_str(), "");
        } else {
            // The closing text belongs to volume 4 alone; finding it in another volume is an
            // error.
            EXPECT_EQ(find_text_prefix(record, "A SUCCESSFUL MISSION"), nullptr);
        }
    }
}

TEST(VolumeKit, FontsAtOffsets6And422ShowTheKitLettersPlainAndBold) {
    kit_volume volume = make_kit_volume(1);
    loaded_volume loaded(volume);
    const std::uint8_t* first = ds_pointer(loaded.record, 6, 1024);
    // The second font starts 416 bytes after the first, which is 52 glyphs of 8 bytes. Codes 128
    // to 179 of the first font fill exactly that space, so '0' at code 179 is its last glyph
    // before the second begins.
    const std::uint8_t* second = ds_pointer(loaded.record, 422, 1024);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The game's text mapping: A-Z are codes 130-155, 1-9 are 170-178, 0 is 179.
    struct row {
        char character;
        int code;
    } rows[] = {{'A', 130}, {'S', 148}, {'Z', 155}, {'1', 170}, {'9', 178}, {'0', 179}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.character);
        std::uint8_t plain[8];
        ASSERT_TRUE(kit_letter_rows(r.character, plain));
        int blank_rows = 0;
        for (int i = 0; i < 8; ++i) {
            // Glyph 0 of a font is code 128: 'A', code 130, starts at byte 16.
            EXPECT_EQ(first[(r.code - 128) * 8 + i], plain[i]);
            // Bold is the plain row joined with itself moved one pixel to the right, so 0x40
            // becomes 0x60. The shift binds tighter than the |.
            EXPECT_EQ(second[(r.code - 128) * 8 + i], plain[i] | plain[i] >> 1);
            blank_rows += plain[i] == 0;
        }
        EXPECT_LT(blank_rows, 3);  // a real glyph, not an empty cell
    }
    // Codes the texts never use stay blank in the first font.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(first[(160 - 128) * 8 + i], 0);
}

TEST(VolumeKit, ShapesUseTheInterlacedMaskAndDataOrder) {
    // A shape is 16 rows of 4 byte columns, each a mask byte followed by a data byte: 128 bytes,
    // the even rows in the first 64 and the odd rows in the second.
    std::uint8_t shape[kit_shape_length] = {};
    kit_shape_pixel(shape, 1, 5, 2);    // odd row: second half; byte column 1; pixel 1 of the byte
    // Two bits a pixel, leftmost highest: colour 2 in the byte's second pixel is 2 << 4 = 0x20 in
    // the data byte, with the mask byte before it left 0.
    EXPECT_EQ(shape[64 + 2 + 1], 0x20);
    EXPECT_EQ(shape[64 + 2], 0x00);
    kit_shape_pixel(shape, 14, 15, -1);  // even row 14: bank row 7; byte column 3; rightmost pixel
    // A transparent pixel sets both its mask bits and leaves its data bits 0. An opaque one has
    // mask 0, which is how colour 0 differs from transparent.
    EXPECT_EQ(shape[7 * 8 + 3 * 2], 0x03);
    EXPECT_EQ(shape[7 * 8 + 3 * 2 + 1], 0x00);
    EXPECT_EQ(kit_shape_colour(shape, 1, 5), 2);
    EXPECT_EQ(kit_shape_colour(shape, 14, 15), -1);

    byte_buffer igs = kit_default_igs();
    // 130 shapes of 128 bytes each, so shape n starts at n * 128.
    ASSERT_EQ(igs.size(), 130u * 128u);
    for (std::uint8_t b : byte_buffer(igs.begin(), igs.begin() + 128)) EXPECT_EQ(b, 0);  // opaque black cell
    const std::uint8_t* box = igs.data() + 14 * 128;  // code 14 = 0000 1110: frame colour 1 + 14 % 3 = 3
    EXPECT_EQ(kit_shape_colour(box, 0, 0), 3);
    EXPECT_EQ(kit_shape_colour(box, 15, 7), 3);
    EXPECT_EQ(kit_shape_colour(box, 3, 3), 0);
    // The bits of 14 from highest to lowest, drawn across columns 4 to 11 of rows 7 and 8: only
    // columns 8, 9 and 10 are lit.
    const int bits[8] = {0, 0, 0, 0, 1, 1, 1, 0};
    for (int bit = 0; bit < 8; ++bit) {
        EXPECT_EQ(kit_shape_colour(box, 7, 4 + bit), bits[bit] ? 3 : 0) << bit;
        EXPECT_EQ(kit_shape_colour(box, 8, 4 + bit), bits[bit] ? 3 : 0) << bit;
    }
}

TEST(VolumeKit, DefaultLevelsShowTheirVolumeAndLevelNumber) {
    kit_volume volume = make_kit_volume(3);
    loaded_volume loaded(volume);
    for (int level = 0; level < kit_level_count; ++level) {
        SCOPED_TRACE(level);
        const std::uint8_t* cells = loaded.record.levels[level];
        // Counting the cells by tile shows the total of each kind, so a stray extra tile is
        // noticed wherever it lies.
        int counts[256] = {};
        for (int i = 0; i < kit_level_cells; ++i) ++counts[cells[i]];
        // Top and bottom rows of 20, then the 10 rows between them at both sides, so no corner is
        // counted twice: 60 in all.
        EXPECT_EQ(counts[1], 2 * 20 + 2 * 10);  // the walls round the edge
        // Cells run row by row, 20 to a row; start and exit are at the two ends of row 10, the
        // lowest inside the walls.
        EXPECT_EQ(cells[10 * 20 + 1], 101);     // start
        EXPECT_EQ(cells[10 * 20 + 18], 100);    // exit
        // level counts from 0, so the first level has one such tile, the sixteenth 16, and later
        // ones stay at 16.
        EXPECT_EQ(counts[2], std::min(level + 1, 16));
        EXPECT_EQ(counts[14], 3);
        // The actions cycle through 0 to 4: level 7 has action 2.
        EXPECT_EQ(loaded.record.level_action[level], level % 5);
    }
}

TEST(VolumeKit, RoutinesAndTextsLieWhereTheMapSays) {
    kit_volume volume = make_kit_volume(2);
    // A decoy data-segment setup far back in the routines placed first: the engine takes the nearer one.
    volume.code_before = {0x1E, 0xB8, 0x34, 0x12, 0x8E, 0xD8, 0xCB};
    volume.code_after = {0x55, 0x8B, 0xEC, 0x5D, 0xCB};
    volume.layout.code_lead = 200;
    volume.layout.ds_to_level = 1000;
    kit_module_map map;
    byte_buffer module = build_load_module(volume, &map);
    EXPECT_EQ(std::memcmp(module.data() + map.code_before, volume.code_before.data(), 7), 0);
    EXPECT_EQ(std::memcmp(module.data() + map.code_after, volume.code_after.data(), 5), 0);
    // ds_to_level is measured from five bytes past the start of ds_sequence, not from the start
    // itself.
    EXPECT_EQ(map.level_sequence - (map.ds_sequence + 5), 1000u);
    // A real-mode segment can only begin at a multiple of 16, so both bases have to be aligned.
    EXPECT_EQ(map.data_segment % 16, 0u);
    EXPECT_EQ(map.level_base % 16, 0u);

    loaded_volume loaded(volume);
    // The engine works out both bases from the loaded file, without the map; agreement shows that
    // the decoy was passed over.
    EXPECT_EQ(loaded.record.data_segment, map.data_segment);
    EXPECT_EQ(loaded.record.level_base, map.level_base);
    const std::uint8_t* segment = loaded.record.image.data() + map.data_segment;
    // The first, the last and one between, to catch an offset that drifts as texts add up. The
    // casts give the list a single type, which its deduction needs.
    for (std::size_t i : {std::size_t{0}, std::size_t{5}, volume.texts.size() - 1}) {
        SCOPED_TRACE(volume.texts[i]);
        EXPECT_STREQ(reinterpret_cast<const char*>(segment + kit_text_offset(volume, i)), volume.texts[i].c_str());
    }
    // map.texts is therefore an offset within the data segment, unlike map.code_before, which
    // counts from the start of the module.
    EXPECT_EQ(kit_text_offset(volume, 0), map.texts);
}

TEST(VolumeKit, OtherFileShapesLoadAlike) {
    struct row {
        const char* why;
        bool packed;
        // Counted in 16-byte units, so 6 means a header of 96 bytes.
        std::uint16_t header_paragraphs;
        std::size_t segment_interval;
    } rows[] = {
        {"plain, long header", false, 6, 0x2000},
        {"packed, segment markers every 16 bytes", true, 2, 16},
        {"packed, longer header, no segment markers", true, 4, 0},
    };
    kit_volume reference = make_kit_volume(4);
    // Built once from the unchanged reference: the rows vary only how the file is wrapped, so each
    // must load to this same module.
    byte_buffer module = build_load_module(reference);
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        kit_volume volume = reference;
        volume.packed = r.packed;
        volume.header_paragraphs = r.header_paragraphs;
        volume.segment_interval = r.segment_interval;
        byte_buffer file = build_executable(volume);
        // The header length is the little-endian word at offset 8 of the EXE header.
        EXPECT_EQ(file[8] | file[9] << 8, r.header_paragraphs);
        loaded_volume loaded(volume);
        EXPECT_TRUE(loaded.record.image == module);
    }
}

TEST(VolumeKit, WritesTheVolumeFilesOrSaysWhyNot) {
    temp_folder folder;
    kit_volume volume = make_kit_volume(2);
    // A KBD file is written when kbd holds something; clearing it further down drops the file from
    // the list.
    volume.kbd = {'G'};
    std::vector<std::string> written;
    std::string error;
    // Neither a nor a/b exists yet, so the writer has to create both.
    ASSERT_EQ(write_kit_volume(volume, folder / "a/b", error, &written), 0) << error;
    std::vector<std::string> expected = {folder / "a/b/QUIL2.EXE", folder / "a/b/QUIL2.IGS", folder / "a/b/QUIL2.CF1",
                                         folder / "a/b/QUIL2.CF2", folder / "a/b/QUIL2.KBD"};
    EXPECT_EQ(written, expected);
    EXPECT_EQ(std::filesystem::file_size(expected[1]), 130u * 128u);
    EXPECT_EQ(read_text_file(expected[4]), "G");

    // Leaving out the IGS file must drop it from the reported list too, while the other files keep
    // their order.
    volume.with_igs = false;
    volume.kbd.clear();
    written.clear();
    ASSERT_EQ(write_kit_volume(volume, folder / "c", error, &written), 0) << error;
    expected = {folder / "c/QUIL2.EXE", folder / "c/QUIL2.CF1", folder / "c/QUIL2.CF2"};
    EXPECT_EQ(written, expected);

    write_text_file(folder / "file", "x");
    // The list of written files is optional and is left out here.
    EXPECT_EQ(write_kit_volume(volume, folder / "file/d", error), -1);
    // / binds tighter than +, so the path is joined first and then put after the message.
    EXPECT_EQ(error.rfind("can't create " + folder / "file/d", 0), 0u) << error;
}

}  // namespace

// volume_making_test.cpp -- a maker's way through the kit: the guide's example volume, --check naming every
// mistake by file and line, and quil --from-content playing text sources at once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/test_files.h"
#include "support/walkthroughs.h"

namespace fs = std::filesystem;

namespace {

const std::string docs = QUIL_DOCS;
const std::string example = docs + "/example-volume";

program_run mkvolume(const std::vector<std::string>& arguments, const std::string& folder) {
    return run_program(QUIL_MKVOLUME, arguments, folder);
}

// Every file under `folder` with its contents, to show that a run wrote nothing.
std::map<std::string, std::string> files_under(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().string()] = read_text_file(entry.path().string());
    return files;
}

// The guide's example as a maker sets it up: the example's volume1 and, beside it, the demo's shared pictures,
// font, title and menu.
void copy_example_with_demo_art(const std::string& to) {
    fs::copy(example, to, fs::copy_options::recursive);
    for (const char* name : {"pictures.txt", "font.txt", "title.txt", "menu.txt"})
        fs::copy_file(std::string(QUIL_CONTENT) + "/" + name, to + "/" + name);
}

// The guide shows the example's files as they are, so what a reader copies from it is what the tests check.
TEST(VolumeMaking, TheGuideQuotesTheExampleVolumeAsItIs) {
    const std::string guide = read_text_file(docs + "/making-volumes.md");
    for (const char* name : {"volume1/levels.txt", "volume1/walkthrough.txt"}) {
        SCOPED_TRACE(name);
        const std::string text = read_text_file(example + "/" + name);
        ASSERT_FALSE(text.empty());
        EXPECT_NE(guide.find("```\n" + text + "```\n"), std::string::npos);
    }
}

TEST(VolumeMaking, CheckFindsNoMistakeInTheExampleOrTheDemoAndWritesNothing) {
    temp_folder folder;
    copy_example_with_demo_art(folder / "one-room");
    const auto before = files_under(folder.path);
    struct row {
        std::string sources;
        std::string out;
    } rows[] = {
        {example, example + ": no mistakes in volume 1\n"},
        {"one-room", "one-room: no mistakes in volume 1\n"},
        {QUIL_CONTENT, std::string(QUIL_CONTENT) + ": no mistakes in volume 1, 2, 3 and 4\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.sources);
        program_run run = mkvolume({"--check", r.sources}, folder.path);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.out, r.out);
        EXPECT_EQ(run.err, "");
    }
    EXPECT_EQ(files_under(folder.path), before);
}

// Mistakes in several files of a copy of the example: each is named with its file and line, in one run, the
// shared files' mistakes once however many volumes read them, and nothing is written.
TEST(VolumeMaking, CheckNamesEveryMistakeByFileAndLine) {
    temp_folder folder;
    copy_example_with_demo_art(folder / "broken");
    fs::create_directories(folder / "broken/volume2");
    std::string levels = read_text_file(folder / "broken/volume1/levels.txt");
    levels.replace(levels.find("#@.s"), 4, "#..s");                 // level 1 (line 2) without its start
    levels += "level 2 terminal 9000\n#@Zx\n";                      // lines 16-17
    write_text_file(folder / "broken/volume1/levels.txt", levels);
    write_text_file(folder / "broken/volume1/texts.txt", "; the words\n|VOL. 1: MINE|\n|Lower case|\nno bars\n");
    std::string pictures = read_text_file(folder / "broken/pictures.txt");
    pictures.replace(pictures.find("picture 0 empty"), 15, "picture 0");  // a picture needs a name
    write_text_file(folder / "broken/pictures.txt", pictures);
    const auto before = files_under(folder.path);

    program_run run = mkvolume({"--check", "broken"}, folder.path);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "broken/volume1/levels.txt:2: level 1 has no start (@)\n"
                       "broken/volume1/levels.txt:16: the terminal action is 0-255\n"
                       "broken/volume1/levels.txt:17: no tile for 'Z'\n"
                       "broken/volume1/levels.txt:17: level 2 has fewer than 12 rows\n"
                       "broken/pictures.txt:11: expected \"picture N name\"\n"
                       "broken/pictures.txt: picture 0 is missing\n"
                       "broken/volume1/texts.txt:3: game text cannot draw 'o'\n"
                       "broken/volume1/texts.txt:4: expected \"|TEXT|\"\n"
                       "quil-mkvolume: 8 mistakes in broken\n");
    EXPECT_EQ(files_under(folder.path), before);

    // --content refuses the same sources with the same names and writes no volume.
    run = mkvolume({"--content", "broken", "--volume", "1", "out"}, folder.path);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("broken/volume1/texts.txt:4: expected \"|TEXT|\"\n"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder / "out"));

    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } refused[] = {
        {{"--check", "absent"}, "quil-mkvolume: absent is not a folder\n"},
        {{"--check", "broken/volume2"}, "quil-mkvolume: broken/volume2 holds no folder volume1 to volume4\n"},
    };
    for (const auto& r : refused) {
        program_run refusal = mkvolume(r.arguments, folder.path);
        EXPECT_EQ(refusal.exit_code, 1);
        EXPECT_EQ(refusal.err, r.err);
    }
}

// The guide's one room, played straight from its text sources by its walkthrough under both rule sets: the run
// ends in the kit's plain second room, with no death, and the volumes made for the run are gone afterwards.
TEST(VolumeMaking, TheExampleRoomIsPlayedFromItsSourcesByItsWalkthrough) {
    temp_folder folder;
    copy_example_with_demo_art(folder / "one-room");
    fs::create_directories(folder / "tmp");
    for (walkthrough_rules rules : {walkthrough_rules::classic, walkthrough_rules::modern}) {
        const bool modern = rules == walkthrough_rules::modern;
        SCOPED_TRACE(modern ? "modern" : "classic");
        std::map<int, std::string> scripts = read_walkthrough(folder / "one-room", 1, rules);
        ASSERT_EQ(scripts.count(1), 1u);
        program_run run = run_quil({"--from-content", "one-room", "--level", "1", "--script", scripts[1],
                                    modern ? "--modern" : "--classic", "--screenshot", "end.png"},
                                   folder.path, {"TMPDIR=" + folder / "tmp"});
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_TRUE(std::regex_match(run.out, std::regex("frames [0-9]+: level 2, x [0-9]+, y [0-9]+, shots [0-9]+, "
                                                         "score [0-9]+, deaths 0\n")))
            << run.out;
        EXPECT_TRUE(fs::is_empty(folder / "tmp"));
    }
}

// Sources with a mistake are refused before any volume is made or played; a volume the sources do not describe
// is named; the temporary folder goes in every case.
TEST(VolumeMaking, FromContentRefusesSourcesWithMistakes) {
    temp_folder folder;
    copy_example_with_demo_art(folder / "one-room");
    fs::create_directories(folder / "tmp");
    write_text_file(folder / "one-room/volume1/texts.txt", "|lower|\n");
    program_run run = run_quil({"--from-content", "one-room", "--level", "1", "--script", "10r"}, folder.path,
                               {"TMPDIR=" + folder / "tmp"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "one-room/volume1/texts.txt:1: game text cannot draw 'l'\n"
                       "quil: the volumes of one-room can't be made\n");
    EXPECT_TRUE(fs::is_empty(folder / "tmp"));

    fs::remove(folder / "one-room/volume1/texts.txt");
    run = run_quil({"QUIL3.EXE", "--from-content", "one-room", "--level", "1", "--script", "10r"}, folder.path,
                   {"TMPDIR=" + folder / "tmp"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "quil: one-room holds no QUIL3.EXE\n");
    EXPECT_TRUE(fs::is_empty(folder / "tmp"));
}

}  // namespace

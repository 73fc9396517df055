// ini_test.cpp -- read_ini: entries, sections, comments, line-numbered messages, the limits and long lines
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "settings/ini.h"
#include "support/test_files.h"

namespace {

// The tests write a small file, call read and then look at entries and the returned messages. A
// test may also point path at something else, such as a folder or a FIFO, before it reads.
class IniReadTest : public testing::Test {
protected:
    temp_folder folder;
    std::string path = folder / "quil.ini";

    void write_file(const std::string& text) { write_text_file(path, text); }

    // Reads the file and gives back what was printed on standard error.
    std::string read(int& count) {
        testing::internal::CaptureStderr();
        // The count is the number of entries filled, or -1 when the file was refused or a read
        // failed. Entries from count onward are not to be looked at.
        count = read_ini(path.c_str(), entries, max_ini_entries);
        return testing::internal::GetCapturedStderr();
    }

    // Filled anew by each read, so a test has to check its entries before it reads again.
    ini_entry entries[max_ini_entries];
};

struct expected_entry {
    const char* name;
    const char* value;
    int line;
};

TEST_F(IniReadTest, EntriesSectionsCommentsAndBadLines) {
    write_file("; a comment line\n"                       // 1
               "top = level   # comment\n"                // 2
               "[display]\n"                              // 3
               "  crt = on ; my choice\n"                 // 4
               "\t\n"                                     // 5
               "[display\n"                               // 6  bad: no bracket
               "smooth=off\n"                             // 7  still [display]
               "[game] physics\n"                         // 8  bad: text after ']'
               "just words\n"                             // 9  no '='
               "[  keys  ]\r\n"                           // 10 carriage return is white space
               "jump = SPACE, -\r\n"                      // 11
               "use =\n"                                  // 12 empty value
               "odd = a = b\n"                            // 13 split at the first '='
               "url = x;y\n"                              // 14 a value cannot hold ';'
               "# [pad]\n"                                // 15 a commented-out header
               "fire=LSHIFT");                            // 16 no line feed at the end
    int count = 0;
    std::string messages = read(count);
    static const expected_entry expected[] = {
        {"top", "level", 2},
        {"display.crt", "on", 4},
        {"display.smooth", "off", 7},
        {"keys.jump", "SPACE, -", 11},
        {"keys.use", "", 12},
        {"keys.odd", "a = b", 13},
        {"keys.url", "x", 14},
        {"keys.fire", "LSHIFT", 16},
    };
    // An assertion that ends the test, since with a higher count the loop would run past the end
    // of expected.
    ASSERT_EQ(count, static_cast<int>(std::size(expected)));
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(entries[i].name, expected[i].name);
        EXPECT_STREQ(entries[i].value, expected[i].value);
        EXPECT_EQ(entries[i].line, expected[i].line);
    }
    EXPECT_EQ(messages, "quil: " + path + ":6: bad section header\n" +
                            "quil: " + path + ":8: bad section header\n" +
                            "quil: " + path + ":9: expected key = value\n");
}

TEST_F(IniReadTest, SixtyFourEntriesAndOneMessageForTheRest) {
    std::string text = "[keys]\n";
    for (int i = 1; i <= 70; ++i) text += "k" + std::to_string(i) + " = " + std::to_string(i) + "\n\n";
    write_file(text);
    int count = 0;
    std::string messages = read(count);
    ASSERT_EQ(count, 64);
    EXPECT_STREQ(entries[63].name, "keys.k64");
    EXPECT_EQ(entries[63].line, 2 + 63 * 2);
    // Entry 65 stands on line 2 + 64 * 2 = 130; that line alone is named.
    EXPECT_EQ(messages, "quil: " + path + ":130: too many settings, ignoring the rest\n");
}

TEST_F(IniReadTest, LongLinesAreReadAs255CharacterPieces) {
    std::string exact = "a=" + std::string(253, 'x');   // 255 characters: one line
    std::string longer = "b=" + std::string(300, 'y');  // 302 characters: 255, then 47 read as a line of their own
    std::string tail = std::string(20, 'y') + "=" + std::string(26, 'z');  // the 47 after the first 255
    // The length stays 302. The first piece is "b=" and 253 letters, and the tail carries an
    // equals sign of its own, so the second piece reads as an entry and not as a bad line.
    longer.replace(255, 47, tail);
    write_file(exact + "\n" + longer + "\nlast = 1\n");
    int count = 0;
    std::string messages = read(count);
    EXPECT_EQ(messages, "");
    ASSERT_EQ(count, 4);
    EXPECT_STREQ(entries[0].name, "a");
    EXPECT_EQ(std::string(entries[0].value), std::string(47, 'x')) << "values are cut to 47 characters";
    EXPECT_EQ(entries[0].line, 1);
    // A line of exactly 255 characters leaves no empty piece behind for its line feed, or this
    // entry would be numbered 3.
    EXPECT_EQ(entries[1].line, 2);
    EXPECT_EQ(std::string(entries[2].name), std::string(20, 'y'));
    EXPECT_EQ(std::string(entries[2].value), std::string(26, 'z'));
    EXPECT_EQ(entries[2].line, 3);
    EXPECT_STREQ(entries[3].name, "last");
    // Each piece counts as a line. This entry stands on the third line of the file but is numbered
    // 4, because the long line took two numbers.
    EXPECT_EQ(entries[3].line, 4);
}

TEST_F(IniReadTest, NamesAreCutToTheirFields) {
    write_file("[" + std::string(40, 's') + "]\n" + std::string(40, 'k') + " = v\n");
    int count = 0;
    read(count);
    // The limits apply one after the other: 31 letters of the section and the dot leave 47 - 32 =
    // 15 of the 40 letters of the key.
    ASSERT_EQ(count, 1);
    // The section keeps 31 characters, the whole name 47.
    EXPECT_EQ(std::string(entries[0].name), std::string(31, 's') + "." + std::string(15, 'k'));
}

TEST_F(IniReadTest, MissingAndEmptyFilesGiveNothing) {
    int count = -5;
    // A missing file is not an error. It gives the same result as an empty one, no entries and no
    // message, unlike the -1 of a failed read.
    EXPECT_EQ(read(count), "");
    EXPECT_EQ(count, 0);
    write_file("");
    EXPECT_EQ(read(count), "");
    EXPECT_EQ(count, 0);
}

#ifdef __linux__
TEST_F(IniReadTest, AReadErrorGivesMinusOne) {
    path = folder.path;   // a folder opens for reading on Linux, then every read fails
    int count = 0;
    // The printed text is dropped here; only the count is checked.
    read(count);
    EXPECT_EQ(count, -1);
}
#endif

TEST_F(IniReadTest, BadLinesAreNamedUpToTwentyThenCounted) {
    std::string text;
    // Odd lines lack an equals sign and even lines lack a bracket, so the test shows that both
    // kinds of bad line draw on one shared limit.
    for (int i = 1; i <= 45; ++i) text += i % 2 ? "no equals sign\n" : "[open section\n";
    write_file(text + "crt = on\n");
    int count = 0;
    std::string messages = read(count);
    ASSERT_EQ(count, 1) << "reading goes on after the bad lines";
    EXPECT_EQ(entries[0].line, 46);
    std::string expected;
    for (int i = 1; i <= max_bad_line_messages; ++i)
        expected += "quil: " + path + ":" + std::to_string(i) + ": " +
                    (i % 2 ? "expected key = value\n" : "bad section header\n");
    // 45 bad lines less the 20 named ones leave 25. The closing message has no line number, as it
    // speaks for the whole file.
    EXPECT_EQ(messages, expected + "quil: " + path + ": 25 more bad lines passed over\n");
}

TEST_F(IniReadTest, OnlyARegularFileOfAtMostTheLimitIsRead) {
    std::string fifo = folder / "fifo.ini";
    // Opening a FIFO for reading normally waits until someone opens it for writing. Nobody does
    // here, so a plain open would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // Comment lines of 100 bytes, then one shorter, up to the limit exactly.
    std::string whole = "a = 1\n";
    while (whole.size() + 100 <= ini_read_limit) whole += ";" + std::string(98, 'x') + "\n";
    // The 2 stands for the semicolon and the line feed, so this line brings whole to
    // ini_read_limit exactly. At least 2 bytes must be left at this point, or the unsigned
    // subtraction would wrap round.
    whole += ";" + std::string(ini_read_limit - whole.size() - 2, 'x') + "\n";
    const struct {
        const char* why;
        std::string path;
        std::string text;  // written when the path is a file
        int count;
    } rows[] = {
        {"a file of the limit's length", folder / "at.ini", whole, 1},
        {"one byte more", folder / "over.ini", whole + "\n", -1},
        {"a FIFO, refused without waiting for a writer", fifo, "", -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        // The FIFO row has no text, which keeps it from being written to: that would wait for a
        // reader.
        if (!r.text.empty()) write_text_file(r.path, r.text);
        path = r.path;
        int count = 0;
        // Refusing a file prints nothing; the caller learns of it from the -1 alone.
        EXPECT_EQ(read(count), "");
        EXPECT_EQ(count, r.count);
    }
}

}  // namespace

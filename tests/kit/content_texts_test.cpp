// content_texts_test.cpp -- a volume's texts read between their bars, and the characters game text cannot draw
#include "volume_kit/content_texts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/test_files.h"

namespace {

TEST(ContentTexts, KeepsEachTextExactlyAsWritten) {
    temp_folder folder;
    write_text_file(folder / "texts.txt",
                    "; the label\n|VOL. 1: A TEST|\n\n||\r\n| YOU HAVE DISCOVERED   |\n|1)  \"QUOTED\" ($5)!|\n");
    std::vector<std::string> texts{"old"};
    std::string error;
    ASSERT_EQ(read_content_texts(folder / "texts.txt", texts, error), 0) << error;
    std::vector<std::string> expected{"VOL. 1: A TEST", "", " YOU HAVE DISCOVERED   ", "1)  \"QUOTED\" ($5)!"};
    EXPECT_EQ(texts, expected);
}

TEST(ContentTexts, NamesTheLineOfEachFault) {
    struct fault {
        std::string text;
        std::string expected;  // after "path:"
    } faults[] = {
        {"VOL. 1\n", "1: expected \"|TEXT|\""},
        {"|VOL. 1\n", "1: expected \"|TEXT|\""},
        {"|\n", "1: expected \"|TEXT|\""},
        {"||\n|Lower case|\n", "2: game text cannot draw 'o'"},
        {"|BLACK & WHITE|\n", "1: game text cannot draw '&'"},
        {"|ONE; TWO|\n", "1: game text cannot draw ';'"},
        {"|ONE\x1b[2JTWO|\n", "1: game text cannot draw '\\x1B'"},  // a control byte is written out, not sent
        {"|" + std::string(41, 'A') + "|\n", "1: a text is longer than 40 characters"},
    };
    temp_folder folder;
    std::string path = folder / "texts.txt";
    for (const fault& f : faults) {
        SCOPED_TRACE(f.text);
        write_text_file(path, f.text);
        std::vector<std::string> texts;
        std::string error;
        EXPECT_EQ(read_content_texts(path, texts, error), -1);
        EXPECT_EQ(first_line(error), path + ":" + f.expected);
    }
    std::vector<std::string> texts;
    std::string error;
    write_text_file(path, "|" + std::string(40, 'A') + "|\n");
    EXPECT_EQ(read_content_texts(path, texts, error), 0) << "a whole row of 40 fits";
}

// A file that is no text source at all is read up to its hundredth mistake, so the listing stays short and a huge
// file costs no more than its first lines.
TEST(ContentTexts, StopsReadingAfterAHundredMistakes) {
    temp_folder folder;
    const std::string path = folder / "texts.txt";
    std::string text;
    for (int line = 0; line < 5000; ++line) text += "not a text\n";
    write_text_file(path, text);
    std::vector<std::string> texts;
    std::string error;
    EXPECT_EQ(read_content_texts(path, texts, error), -1);
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 100);
    EXPECT_EQ(first_line(error), path + ":1: expected \"|TEXT|\"");
    EXPECT_EQ(error.substr(error.rfind('\n') + 1), path + ": read no further after 100 mistakes");
    EXPECT_NE(error.find(path + ":100: expected"), std::string::npos);
    EXPECT_EQ(error.find(path + ":101:"), std::string::npos);
}

}  // namespace

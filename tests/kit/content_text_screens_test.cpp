// content_text_screens_test.cpp -- the story, instructions and ordering descriptions read, and each mistake named
#include "volume_kit/content_text_screens.h"

#include <gtest/gtest.h>

#include "support/test_files.h"

namespace {

// The screens stand in another order than they are expected in, since a description may list them
// freely. It also holds values at their limits: shape 129 at 91, 28, text row 24, and 40
// characters from column 0, which end exactly at the edge. The one \r\n line must lose its \r to
// be read as `palette 1`.
const std::string three_screens =
    "; a small but whole description\n"
    "screen story\n"
    "palette 0\n"
    "page\n"
    "text 1 0 9 |THE STORY|\n"
    "shape 129 91 28\n"
    "delay 250\n"
    "key\n"
    "\n"
    "screen ordering\n"
    "clear\n"
    "font 2\n"
    "text 3 24 0 |" + std::string(40, 'O') + "|\n"
    "notice\n"
    "screen instructions\n"
    "palette 1\r\n"
    "text 0 5 29 |  (BLANKS) |\n"
    "key\n";

TEST(ContentTextScreens, ReadsEachCommandIntoItsStep) {
    temp_folder folder;
    write_text_file(folder / "screens.txt", three_screens);
    kit_text_screens screens;
    std::string error;
    ASSERT_EQ(read_content_text_screens(folder / "screens.txt", screens, error), 0) << error;
    using k = screen_step_kind;
    struct row {
        int screen;
        k kind;
        int colour, line, column, value;
        std::string text;
    } expected[] = {
        {kit_story, k::palette_0, 0, 0, 0, 0, ""},
        {kit_story, k::page, 0, 0, 0, 0, ""},
        {kit_story, k::text, 1, 0, 9, 0, "THE STORY"},
        {kit_story, k::shape, 0, 91, 28, 129, ""},
        {kit_story, k::delay, 0, 0, 0, 250, ""},
        {kit_story, k::key_wait, 0, 0, 0, 0, ""},
        {kit_instructions, k::palette_1, 0, 0, 0, 0, ""},
        {kit_instructions, k::text, 0, 5, 29, 0, "  (BLANKS) "},
        {kit_instructions, k::key_wait, 0, 0, 0, 0, ""},
        {kit_ordering, k::clear, 0, 0, 0, 0, ""},
        {kit_ordering, k::font, 0, 0, 0, 2, ""},
        {kit_ordering, k::text, 3, 24, 0, 0, std::string(40, 'O')},
        {kit_ordering, k::notice, 0, 0, 0, 0, ""},
    };
    // One position per screen, so the rows above need to be in order within a screen but not
    // across screens.
    std::size_t next[kit_screen_count] = {};
    for (const row& r : expected) {
        SCOPED_TRACE(kit_screen_names[r.screen] + std::string(" step ") + std::to_string(next[r.screen]));
        // Stops the test before the index below could run past the end of a screen that has too
        // few steps.
        ASSERT_LT(next[r.screen], screens.steps[r.screen].size());
        // The position moves on here, after the trace above has used it to name this step.
        const screen_step& step = screens.steps[r.screen][next[r.screen]++];
        EXPECT_EQ(step.kind, r.kind);
        EXPECT_EQ(step.colour, r.colour);
        EXPECT_EQ(step.row, r.line);
        EXPECT_EQ(step.column, r.column);
        EXPECT_EQ(step.value, r.value);
        EXPECT_EQ(step.text, r.text);
    }
    // The loop above would not notice steps beyond the expected ones; comparing the counts does.
    for (int s = 0; s < kit_screen_count; ++s) EXPECT_EQ(screens.steps[s].size(), next[s]) << kit_screen_names[s];
}

TEST(ContentTextScreens, NamesTheLineOfEachMistake) {
    const std::string rest = "screen instructions\nscreen ordering\n";
    // Many limits are tried one past the end. THE END has 7 characters, so from column 34 it would
    // need 34 + 7 = 41 columns, and 33 is the last start that fits. Column 28 is accepted for a
    // shape in the whole description above, and 29 is refused here.
    struct fault {
        std::string text;
        std::string expected;  // after "path:"
    } faults[] = {
        {"page\n", "1: expected \"screen NAME\" first"},
        {"screen stories\n", "1: expected \"screen story\", \"screen instructions\" or \"screen ordering\""},
        {"screen story\n" + rest + "screen story\n", "4: screen story is described twice"},
        {"screen story\nscreen ordering\n", "2: screen instructions is missing"},
        {"screen story\njump\n", "2: unknown command \"jump\""},
        {"screen story\npage 2\n", "2: \"page\" takes nothing after it"},
        {"screen story\nkey now\n", "2: \"key\" takes nothing after it"},
        {"screen story\npalette 2\n", "2: expected \"palette 0\" or \"palette 1\""},
        {"screen story\nfont 3\n", "2: expected \"font 1\" or \"font 2\""},
        {"screen story\ndelay -1\n", "2: expected \"delay MS\" with MS 0-65535"},
        {"screen story\ndelay 65536\n", "2: expected \"delay MS\" with MS 0-65535"},
        {"screen story\ndelay 1x\n", "2: expected \"delay MS\" with MS 0-65535"},
        {"screen story\nshape 130 0 0\n", "2: a shape is 0-129"},
        {"screen story\nshape 1 0\n", "2: expected \"shape N ROW COL\""},
        {"screen story\nshape 1 92 0\n", "2: the shape does not fit in the play area"},
        {"screen story\nshape 1 91 29\n", "2: the shape does not fit in the play area"},
        {"screen story\nshape 1 0 77\n", "2: the shape does not fit in the play area"},
        {"screen story\ntext 1 0 0 THE END\n", "2: expected \"text C ROW COL |TEXT|\""},
        {"screen story\ntext 1 0 |THE END|\n", "2: expected \"text C ROW COL |TEXT|\""},
        {"screen story\ntext 1 0 0 |THE END| \n", "2: expected \"text C ROW COL |TEXT|\""},
        {"screen story\ntext 4 0 0 |THE END|\n", "2: a colour is 0-3"},
        {"screen story\ntext 1 25 0 |THE END|\n", "2: a text row is 0-24"},
        {"screen story\ntext 1 0 40 |THE END|\n", "2: a text column is 0-39"},
        {"screen story\ntext 1 0 0 ||\n", "2: an empty text"},
        {"screen story\ntext 1 0 34 |THE END|\n", "2: the text runs past column 40"},
        {"screen story\n\n; fine so far\ntext 1 0 0 |The end|\n", "4: game text cannot draw 'h'"},
    };
    temp_folder folder;
    std::string path = folder / "screens.txt";
    for (const fault& f : faults) {
        SCOPED_TRACE(f.text);
        write_text_file(path, f.text);
        kit_text_screens screens;
        std::string error;
        EXPECT_EQ(read_content_text_screens(path, screens, error), -1);
        // Most of these texts also lack the other two screens, so the fault on the named line has
        // to come before any complaint about those.
        EXPECT_EQ(first_line(error), path + ":" + f.expected);
    }
    kit_text_screens screens;
    std::string error;
    EXPECT_EQ(read_content_text_screens(folder / "absent.txt", screens, error), -1);
    // With no file there is no line number, and the message is the whole error.
    EXPECT_EQ(error, "can't read " + folder / "absent.txt");
}

}  // namespace

// kit_texts.cpp -- the default texts of a kit volume: only letters, digits, blanks and the game's punctuation
#include "volume_kit/kit_texts.h"

#include <cstdio>

namespace {

// Builds the flat list of strings that stands for one volume's texts. kit_default_texts creates
// the vector and passes it through the block helpers, which append to its end and never look back,
// so the order of the calls is the order of the texts. The list has no block headers or
// separators: a block is known only by its position and its number of strings. The volume number
// picks titles, one of two deactivation endings and whether the final closing text is added.
const char* const volume_titles[4] = {"THE OUTER HALLS", "THE SUNKEN WELLS", "THE GLASS VAULTS", "THE LAST GATE"};

// Numbers wrap round the four titles: 1 gives index 0, 4 gives 3 and 5 gives 0 again. Adding 4
// before the remainder keeps 0 and down to -3 in range; a lower number could yield a negative
// index.
const char* title_of(int number) {
    return volume_titles[(number - 1 + 4) % 4];
}

// An empty literal still becomes an entry of its own, which is how blank rows keep their place in
// the count.
void add(std::vector<std::string>& texts, std::initializer_list<const char*> lines) {
    for (const char* line : lines) texts.emplace_back(line);
}

// The notice title and the eight strings the notice screen draws after it (the last one at the bottom).
void add_notice(std::vector<std::string>& texts) {
    // Nine strings. A comma dropped between two literals would join them silently, leaving the
    // block one short and moving every later text up by one.
    add(texts, {"*** SPECIAL NOTICE ***",
                "THIS VOLUME WAS MADE BY THE VOLUME KIT.",
                "IT HOLDS NONE OF THE GAME'S OWN DATA:",
                "ITS LEVELS, PICTURES AND WORDS ARE",
                "PLAIN STAND-INS, WRITTEN SO THAT THE",
                "ENGINE CAN BE TRIED AND TESTED WITHOUT",
                "THE ORIGINAL FILES.",
                "SHARE IT FREELY.",
                "PRESS A KEY TO GO ON."});
}

// Nineteen rows in volumes 1-3, twenty-three in volume 4; the empty strings fall on the rows the screen
// draws in colour 0.
void add_deactivated(std::vector<std::string>& texts, int number) {
    add(texts, {" YOU HAVE DEACTIVATED THE KIT ENGINE",
                "OF THIS SYNTHETIC VOLUME. ITS HALLS",
                "ARE QUIET NOW.",
                "",
                "THESE WORDS WERE WRITTEN BY THE VOLUME",
                "KIT, NOT BY THE GAME'S AUTHORS. THEY",
                "STAND IN FOR THE STORY OF A VOLUME.",
                ""});
    // Tests the number itself, not the wrapped title: 8 gets the title of volume 4 but the
    // nineteen-row text.
    if (number == 4) {
        // Fifteen strings after the shared eight make 23; the nine blanks in a row are part of
        // that count.
        add(texts, {"THE LAST GATE IS OPEN. NO MORE ROOMS",
                    "WAIT BEHIND IT: THE KIT MADE ONLY",
                    "FOUR VOLUMES.",
                    "",
                    "WELL DONE!",
                    "", "", "", "", "", "", "", "", "",
                    "PRESS A KEY TO GO ON."});
        // Without this return the other ending's eleven strings would follow, giving 34.
        return;
    }
    // Eleven strings after the shared eight make 19. The prompt is the 18th, followed by one
    // blank.
    add(texts, {"EVERY LEVEL HERE IS A PLAIN TEST ROOM:",
                "WALLS, A START, AN EXIT AND A FEW",
                "PIECES TO TAKE.",
                "",
                "THE TESTS READ THIS TEXT TO SEE THAT",
                "THE SCREEN SHOWS THE VOLUME'S OWN",
                "WORDS IN ITS OWN FONT, LINE BY LINE,",
                "EXACTLY WHERE THEY BELONG.",
                "",
                "PRESS A KEY TO GO ON.",
                ""});
}

// Nineteen lines and the one the screen puts at its bottom row.
void add_discovered(std::vector<std::string>& texts) {
    // From the sixth string on, the number word in a line matches its position in the block, so an
    // inserted or removed line shows at once.
    add(texts, {" YOU HAVE DISCOVERED THE KIT'S HIDDEN",
                "ROOM.",
                "IT HOLDS NOTHING BUT THESE LINES,",
                "WHICH THE TESTS COUNT ONE BY ONE",
                "TO SEE THAT EACH LANDS ON ITS ROW.",
                "LINE SIX.",
                "LINE SEVEN.",
                "LINE EIGHT.",
                "LINE NINE.",
                "LINE TEN.",
                "LINE ELEVEN.",
                "LINE TWELVE.",
                "LINE THIRTEEN.",
                "LINE FOURTEEN.",
                "LINE FIFTEEN.",
                "LINE SIXTEEN.",
                "LINE SEVENTEEN.",
                "LINE EIGHTEEN.",
                "LINE NINETEEN.",
                "PRESS A KEY TO GO ON."});
}

// Eighteen lines, shown when the last level of volumes 1-3 is finished.
void add_journey(std::vector<std::string>& texts, int number) {
    char next[40];
    // The remainder leads from the last volume back to the first: 3 gives 4, while 4 gives 4 % 4 +
    // 1 = 1. The longest titles have 16 characters, making 28 here, well within the buffer;
    // snprintf would cut a longer one short.
    std::snprintf(next, sizeof next, "IN VOL. %d: %s.", number % 4 + 1, title_of(number % 4 + 1));
    texts.emplace_back("YOUR JOURNEY CONTINUES");
    add(texts, {"YOU HAVE WALKED EVERY ROOM OF",
                "THIS KIT VOLUME. THE WAY ON LEADS",
                "DOWN TO THE NEXT ONE:"});
    // Fifth of the eighteen strings: the heading and three lines come before it, thirteen after.
    texts.emplace_back(next);
    add(texts, {"LEVELS: 20",
                "PIECES: SOME",
                "DANGERS: A FEW",
                "WORDS: THESE",
                "THE KIT WROTE THIS CLOSING TEXT SO",
                "THAT THE ENDING SCREEN HAS EIGHTEEN",
                "LINES TO SHOW, AS A VOLUME OF THE",
                "GAME WOULD.",
                "THANK YOU FOR TESTING!",
                "- THE VOLUME KIT",
                "",
                "",
                "PRESS A KEY TO GO ON."});
}

// Nineteen lines, shown when the last level of volume 4 is finished.
void add_mission(std::vector<std::string>& texts) {
    add(texts, {"A SUCCESSFUL MISSION!",
                "EVERY GATE OF THE FOUR KIT VOLUMES",
                "STANDS OPEN BEHIND YOU.",
                "THE END",
                "THE KIT WROTE THESE LINES SO THAT",
                "THE LAST SCREEN HAS ALL ITS ROWS:",
                "ROW TEN",
                "ROW ELEVEN",
                "ROW TWELVE",
                "ROW THIRTEEN",
                "NO STORY IS TOLD HERE: THE REAL",
                "VOLUMES TELL THEIR OWN.",
                "THE ENGINE ONLY SHOWS WHAT A",
                "VOLUME HOLDS.",
                "THANK YOU",
                "FOR TESTING",
                "- THE VOLUME KIT -",
                "FOUR VOLUMES DONE",
                "PRESS A KEY TO GO ON."});
}

}  // namespace

// Yields 100 strings for volume 4 and 77 for any other number.
std::vector<std::string> kit_default_texts(int number) {
    std::vector<std::string> texts;
    char line[40];
    std::snprintf(line, sizeof line, "VOL. %d: %s", number, title_of(number));
    texts.emplace_back(line);
    // All four titles are listed whatever the volume; `line` can be reused because emplace_back
    // has copied it into a string.
    for (int n = 1; n <= 4; ++n) {
        std::snprintf(line, sizeof line, "%d)  %s", n, title_of(n));
        texts.emplace_back(line);
    }
    add_notice(texts);
    add(texts, {"DEROR VOVEZ", "MARA QUELL", "TOBIN ASH", "ILSE VARNE", "ODO PRANK", "KIT"});
    add_deactivated(texts, number);
    add_discovered(texts);
    // Added for volume 4 too, so its final text comes after this block and does not replace it.
    add_journey(texts, number);
    if (number == 4) add_mission(texts);
    return texts;
}

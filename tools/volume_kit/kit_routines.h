// kit_routines.h -- the DOS routines behind the text screens: library entry points, shape and notice routines,
// the main menu's key dispatch and the story, instructions and ordering routines made from a description
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "volume/dos_exe.h"

// Where the game's library routines sit, counted from the code base c (the byte before the font routine).
constexpr std::size_t kit_font_routine_at = 1;    // selects a font: the caller pushes its data-segment offset
constexpr std::size_t kit_text_routine_at = 40;   // writes a text
constexpr std::size_t kit_clear_routine_at = 1137;
constexpr std::size_t kit_palette_0_routine_at = 2614;  // four-colour mode, palette 0
constexpr std::size_t kit_palette_1_routine_at = 2727;  // four-colour mode, palette 1 bright
constexpr std::size_t kit_font_pattern_length = 19;
constexpr std::size_t kit_shape_pattern_length = 27;
constexpr std::size_t kit_dispatch_length = 18;
constexpr std::uint16_t kit_first_shape_offset = 1894;  // data-segment offset of picture 0; 128 bytes a picture
constexpr int kit_shape_limit = 130;
constexpr int kit_routine_stack_limit = 64;             // entries the screen interpreter keeps

// The first bytes of the font and shape routines, exactly as the game's compiler left them; 0 where the
// game's own bytes vary (a segment or a variable's address).
extern const std::uint8_t kit_font_pattern[kit_font_pattern_length];
extern const std::uint8_t kit_shape_pattern[kit_shape_pattern_length];
extern const char* const kit_notice_title;             // "*** SPECIAL NOTICE ***"

// One step of a text screen routine.
enum class screen_step_kind {
    page,       // clears the screen and selects the first font: where a new page begins
    clear,      // clears the screen
    palette_0,  // four-colour mode with palette 0 (clears the screen)
    palette_1,  // four-colour mode with palette 1 bright (clears the screen)
    font,       // value 1: the font at data-segment offset 6, 2: the one at 422
    text,       // text in colour at (row, column) in text cells
    shape,      // picture `value` at (row, column): bank row of the play area and byte column
    delay,      // waits `value` milliseconds
    key_wait,   // waits for a key
    notice,     // calls the special-notice routine
};

struct screen_step {
    screen_step_kind kind = screen_step_kind::page;
    int colour = 0;
    int row = 0;
    int column = 0;
    int value = 0;
    std::string text;
};

// The three routines the main menu's keys call, in this order.
enum kit_screen_index { kit_story = 0, kit_instructions = 1, kit_ordering = 2 };
constexpr int kit_screen_count = 3;
extern const char* const kit_screen_names[kit_screen_count];    // "story", "instructions", "ordering"
extern const char* const kit_routine_names[kit_screen_count];   // "ShowStory", ... as messages name them
extern const std::uint8_t kit_screen_keys[kit_screen_count][2]; // the two keys of each: 'S' 's', 'I' 'i', 'o' 'O'

struct kit_text_screens {
    std::vector<screen_step> steps[kit_screen_count];
};

// A screen routine that is wrong on purpose, so that the interpreter's refusals can be tried. Each fault
// sits at the start of ShowStory unless said otherwise.
enum class kit_routine_fault {
    none,
    no_font_pattern,          // the font routine's last pattern byte differs
    no_shape_pattern,         // the shape routine's last pattern byte differs
    no_notice_reference,      // the notice routine loads the title's offset before pushing DS
    no_notice_start,          // the notice routine begins without setting up DS
    no_story_dispatch,        // a dispatch block's first key is another letter
    no_instructions_dispatch,
    no_ordering_dispatch,
    too_many_pushes,          // 65 pushes in a row
    unsupported_instruction,  // mov ax, [bp+6]
    unexpected_call,          // a near call into the middle of the text routine
    short_text_call,          // a text call with only the colour and the offset pushed
};

// Where everything went, as offsets from the first byte of the routines.
struct kit_routine_map {
    std::size_t code_base = 0;          // c
    std::size_t shape_routine = 0;
    std::size_t notice_routine = 0;
    std::size_t notice_reference = 0;   // 1E B8 lo hi 50 of the title, or 0 when left out
    std::size_t dispatch[kit_screen_count] = {};
    std::size_t screens[kit_screen_count] = {};
    std::size_t fault_at = 0;           // the instruction the fault makes the interpreter stop at
    std::size_t fault_target = 0;       // the unexpected call's target
    std::vector<std::size_t> segment_words;  // the words of "mov ax, seg data", filled in once it is known
};

// The data-segment offset of the shape routine's argument for picture `number`.
std::uint16_t kit_shape_offset(int number);

// Lays the routines down. `texts` are the volume's texts, which begin at data-segment offset `texts_at`; the
// screens' texts are added after them. Returns the bytes (position-independent: near calls are relative).
byte_buffer kit_routines(const kit_text_screens& screens, kit_routine_fault fault, std::vector<std::string>& texts,
                         std::size_t texts_at, kit_routine_map& map);

// The kit's default screens for volume `number`: two story pages, the instructions and the ordering page,
// each ending on a key wait.
kit_text_screens kit_default_screens(int number);

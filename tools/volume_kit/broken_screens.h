// broken_screens.h -- kit volumes whose text-screen routines are damaged on purpose, one for each refusal
#pragma once

#include <string>

#include "volume/dos_exe.h"

enum class broken_screen_kind {
    no_font_pattern,
    font_pattern_at_zero,      // the font routine's pattern also at image offset 0, where no code base fits
    no_shape_pattern,
    no_notice_string,          // the data segment lacks "*** SPECIAL NOTICE ***"
    no_notice_reference,       // the notice routine never pushes DS right before the title's offset
    no_notice_start,           // the notice routine does not begin by setting up DS
    no_story_dispatch,
    no_instructions_dispatch,
    no_ordering_dispatch,
    too_many_pushes,           // ShowStory pushes 65 values
    unsupported_instruction,   // ShowStory begins with mov ax, [bp+6]
    unexpected_call,           // ShowStory calls into the middle of the text routine
    runs_off_image,            // ShowStory lies at the very end of the image and has no far return
    short_text_call,           // ShowStory calls the text routine with only the colour and the offset
};

struct broken_screen_case {
    broken_screen_kind kind;
    const char* name;
    bool locating;  // true: the routines cannot be found, so none of the three screens shows;
                    // false: they are found, and ShowStory stops with the message below
};

extern const broken_screen_case broken_screen_cases[];
extern const int broken_screen_case_count;

// QUILn.EXE with that damage. `message` (optional) receives what the engine says after "quil: ": for a
// locating case "can't find %s in the EXE" with %s left for the routine being asked for; otherwise the full
// message of ShowStory, such as "ShowStory: stack overflow at b3e" (positions relative to the code base).
byte_buffer broken_screen_executable(broken_screen_kind kind, int number = 1, std::string* message = nullptr,
                                     bool packed = true);

// Writes the kit volume `number` with that damage into `folder` (created): the broken QUILn.EXE and the good
// IGS and pictures. Returns 0, or -1 with the reason in `error`.
int write_broken_screen_volume(broken_screen_kind kind, const std::string& folder, int number, std::string& error,
                               std::string* exe_path = nullptr, std::string* message = nullptr, bool packed = true);

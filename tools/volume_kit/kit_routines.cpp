// kit_routines.cpp -- the DOS routines behind the text screens, laid down as the game's compiler would have
#include "volume_kit/kit_routines.h"

#include <cstdio>

#include "volume_kit/kit_8086.h"
#include "volume_kit/volume_kit.h"

// How each call's pushes line up with the stack the screen interpreter reads. Entries are counted from the
// top; the first is always the code-segment marker of the PUSH CS that turns the far routine into a near call.
//
//   select font   mov ax, 6|422; push ax; push cs; call c+1; inc sp; inc sp
//                 1 marker, 2 the font's data-segment offset. The routine takes only the marker; the caller
//                 drops the offset itself (the two INC SP).
//   write text    mov ax, column; push ax; mov ax, row; push ax; push ds; mov ax, offset; push ax;
//                 mov ax, colour; push ax; push cs; call c+40
//                 1 marker, 2 colour, 3 the text's data-segment offset, 4 the data-segment marker,
//                 5 text row, 6 text column. The routine takes all six.
//   draw shape    mov ax, column; push ax; mov ax, row; push ax; push ds; mov ax, 1894+128k; push ax;
//                 push cs; call shape
//                 1 marker, 2 the picture's data-segment offset, 3 the data-segment marker, 4 bank row,
//                 5 byte column. The routine takes all five.
//   clear, palette 0, palette 1, special notice
//                 push cs; call c+1137 | c+2614 | c+2727 | notice
//                 1 marker, nothing else.
//   delay         mov ax, ms; push ax; call far; inc sp; inc sp
//                 the far call directly followed by the two INC SP waits the top entry's milliseconds.
//   key wait      call far, followed by anything but INC SP INC SP.
//
// Every routine opens with push bp; mov bp, sp; push ds; mov ax, seg data; mov ds, ax and closes with
// pop ds; pop bp; retf, which leaves two entries under the calls' arguments.

const std::uint8_t kit_font_pattern[kit_font_pattern_length] = {
    0x55,              // push bp
    0x8B, 0xEC,        // mov bp, sp
    0x1E,              // push ds
    0xB8, 0x00, 0x00,  // mov ax, seg data
    0x8E, 0xD8,        // mov ds, ax
    0xFA,              // cli
    0x8B, 0x46, 0x06,  // mov ax, [bp+6]
    0x33, 0xDB,        // xor bx, bx
    0x8E, 0xC3,        // mov es, bx
    0xBB, 0x7C,        // mov bx, 7Ch (the interrupt vector of the high characters; its word ends the pattern)
};

const std::uint8_t kit_shape_pattern[kit_shape_pattern_length] = {
    0x55,              // push bp
    0x8B, 0xEC,        // mov bp, sp
    0x83, 0xEC, 0x08,  // sub sp, 8
    0x1E,              // push ds
    0xB8, 0x00, 0x00,  // mov ax, seg data
    0x8E, 0xD8,        // mov ds, ax
    0xC4, 0x1E, 0x00, 0x00,  // les bx, [screen pointer]
    0x8C, 0x46, 0xFC,  // mov [bp-4], es
    0x89, 0x5E, 0xFA,  // mov [bp-6], bx
    0x8A, 0x46, 0x0A,  // mov al, [bp+10]
    0x04, 0x08,        // add al, 8
};

const char* const kit_notice_title = "*** SPECIAL NOTICE ***";
const char* const kit_screen_names[kit_screen_count] = {"story", "instructions", "ordering"};
const char* const kit_routine_names[kit_screen_count] = {"ShowStory", "ShowInstructions", "ShowOrderingInfo"};
const std::uint8_t kit_screen_keys[kit_screen_count][2] = {{'S', 's'}, {'I', 'i'}, {'o', 'O'}};

namespace {

constexpr std::uint16_t font_offsets[3] = {0, 6, 422};  // by font number 1, 2
constexpr std::uint16_t menu_key_variable = 0x0004;     // the byte the main menu keeps its last key in
constexpr std::uint16_t runtime_segment = 0x0000;       // far calls go to the runtime library's segment
constexpr std::uint16_t delay_entry = 0x02A8;
constexpr std::uint16_t key_entry = 0x0310;
constexpr std::size_t notice_start_reach = 64;          // the notice routine's start is looked for this far back

// The routines being written and the labels of the library entries.
struct writer {
    kit_8086 code;
    kit_routine_map* map = nullptr;
    std::vector<std::string>* texts = nullptr;
    std::size_t texts_at = 0;      // data-segment offset of the first text
    std::size_t next_text_at = 0;  // data-segment offset of the next text added
    int font = 0, write_text = 0, clear = 0, palette_0 = 0, palette_1 = 0, shape = 0, notice = 0;
};

void filler(writer& w, std::size_t count) {
    kit_put_filler(w.code.bytes, count);
}

void filler_to(writer& w, std::size_t offset) {
    filler(w, offset - kit_8086_here(w.code));
}

void set_up_ds(writer& w) {
    kit_8086_push_ds(w.code);
    kit_8086_byte(w.code, 0xB8);  // mov ax, seg data
    w.map->segment_words.push_back(kit_8086_here(w.code));
    kit_8086_word(w.code, 0);
    kit_8086_mov_ds_ax(w.code);
}

void far_to_near(writer& w, int label) {
    kit_8086_push_cs(w.code);
    kit_8086_call_near(w.code, label);
}

void push_value(writer& w, int value) {
    kit_8086_mov_ax(w.code, static_cast<std::uint16_t>(value));
    kit_8086_push_ax(w.code);
}

void select_font(writer& w, std::uint16_t offset) {
    push_value(w, offset);
    far_to_near(w, w.font);
    kit_8086_inc_sp(w.code);
    kit_8086_inc_sp(w.code);
}

void write_text_at(writer& w, int colour, int row, int column, std::size_t text_at) {
    push_value(w, column);
    push_value(w, row);
    kit_8086_push_ds(w.code);
    push_value(w, static_cast<int>(text_at));
    push_value(w, colour);
    far_to_near(w, w.write_text);
}

// A text of the screens goes into the data segment after the volume's own.
std::size_t add_text(writer& w, const std::string& text) {
    std::size_t at = w.next_text_at;
    w.texts->push_back(text);
    w.next_text_at += text.size() + 1;
    return at;
}

void draw_shape(writer& w, int number, int row, int column) {
    push_value(w, column);
    push_value(w, row);
    kit_8086_push_ds(w.code);
    push_value(w, kit_shape_offset(number));
    far_to_near(w, w.shape);
}

void delay(writer& w, int ms) {
    push_value(w, ms);
    kit_8086_call_far(w.code, runtime_segment, delay_entry);
    kit_8086_inc_sp(w.code);
    kit_8086_inc_sp(w.code);
}

void key_wait(writer& w) {
    kit_8086_call_far(w.code, runtime_segment, key_entry);
}

void open_routine(writer& w) {
    kit_8086_push_bp(w.code);
    kit_8086_mov_bp_sp(w.code);
    set_up_ds(w);
}

void close_routine(writer& w) {
    kit_8086_pop_ds(w.code);
    kit_8086_pop_bp(w.code);
    kit_8086_retf(w.code);
}

// The library: the font routine at c+1 and the entries the screens call, each a stretch of stand-in code.
void lay_library(writer& w, kit_routine_fault fault) {
    w.map->code_base = kit_8086_here(w.code);
    kit_8086_ret(w.code);  // the end of the routine before: c itself
    std::size_t c = w.map->code_base;
    kit_8086_place(w.code, w.font);
    for (std::size_t i = 0; i < kit_font_pattern_length; ++i) {
        if (i == 5) w.map->segment_words.push_back(kit_8086_here(w.code));
        kit_8086_byte(w.code, kit_font_pattern[i]);
    }
    if (fault == kit_routine_fault::no_font_pattern) w.code.bytes.back() ^= 0x01;
    filler_to(w, c + kit_text_routine_at);
    kit_8086_place(w.code, w.write_text);
    filler_to(w, c + kit_clear_routine_at);
    kit_8086_place(w.code, w.clear);
    filler_to(w, c + kit_palette_0_routine_at);
    kit_8086_place(w.code, w.palette_0);
    filler_to(w, c + kit_palette_1_routine_at);
    kit_8086_place(w.code, w.palette_1);
    filler(w, 42);

    w.map->shape_routine = kit_8086_here(w.code);
    kit_8086_place(w.code, w.shape);
    for (std::size_t i = 0; i < kit_shape_pattern_length; ++i) {
        if (i == 8) w.map->segment_words.push_back(kit_8086_here(w.code));
        kit_8086_byte(w.code, kit_shape_pattern[i]);
    }
    if (fault == kit_routine_fault::no_shape_pattern) w.code.bytes.back() ^= 0x01;
    filler(w, 21);
    kit_8086_retf(w.code);
    // Keeps the shape routine's own DS set-up out of the notice routine's reach.
    filler(w, notice_start_reach);
}

// The special notice as the game draws it: the title and seven lines in the second font, the last line in
// the first. The screen interpreter shows the notice itself; what it needs from here are the routine's
// start and the push of the title's offset.
void lay_notice(writer& w, kit_routine_fault fault) {
    std::size_t title = 0;
    std::size_t index = w.texts->size();
    std::size_t at = w.texts_at;
    for (std::size_t i = 0; i < w.texts->size(); at += (*w.texts)[i].size() + 1, ++i)
        if ((*w.texts)[i] == kit_notice_title) {
            title = at;
            index = i;
            break;
        }
    w.map->notice_routine = kit_8086_here(w.code);
    kit_8086_place(w.code, w.notice);
    if (fault == kit_routine_fault::no_notice_start) {
        kit_8086_push_bp(w.code);
        kit_8086_mov_bp_sp(w.code);
    } else {
        set_up_ds(w);
    }
    far_to_near(w, w.clear);
    select_font(w, font_offsets[2]);
    push_value(w, 9);
    push_value(w, 0);
    if (fault == kit_routine_fault::no_notice_reference) {
        kit_8086_mov_ax(w.code, static_cast<std::uint16_t>(title));
        kit_8086_push_ds(w.code);
        kit_8086_push_ax(w.code);
    } else {
        w.map->notice_reference = kit_8086_here(w.code);
        kit_8086_push_ds(w.code);
        kit_8086_mov_ax(w.code, static_cast<std::uint16_t>(title));
        kit_8086_push_ax(w.code);
    }
    push_value(w, 1);
    far_to_near(w, w.write_text);

    static const int rows[7] = {3, 5, 7, 9, 11, 13, 17};
    std::size_t line_at = title;
    for (std::size_t line = 1; line <= 8 && index + line < w.texts->size(); ++line) {
        line_at += (*w.texts)[index + line - 1].size() + 1;
        if (line == 8) {
            select_font(w, font_offsets[1]);
            write_text_at(w, 2, 24, 7, line_at);
        } else {
            write_text_at(w, line == 7 ? 1 : 3, rows[line - 1], 0, line_at);
        }
    }
    key_wait(w);
    if (fault == kit_routine_fault::no_notice_start) {
        kit_8086_pop_bp(w.code);
        kit_8086_retf(w.code);
    } else {
        kit_8086_pop_ds(w.code);
        kit_8086_retf(w.code);
    }
}

// The main menu's keys: for each screen, "cmp byte [key], k1; je call; cmp byte [key], k2; jne next;
// call: push cs; call screen; next:".
void lay_menu(writer& w, const int (&screen_labels)[kit_screen_count], kit_routine_fault fault) {
    open_routine(w);
    for (int s = 0; s < kit_screen_count; ++s) {
        bool broken = (s == kit_story && fault == kit_routine_fault::no_story_dispatch) ||
                      (s == kit_instructions && fault == kit_routine_fault::no_instructions_dispatch) ||
                      (s == kit_ordering && fault == kit_routine_fault::no_ordering_dispatch);
        w.map->dispatch[s] = kit_8086_here(w.code);
        kit_8086_cmp_byte(w.code, menu_key_variable, broken ? 'X' : kit_screen_keys[s][0]);
        kit_8086_je(w.code, 7);
        kit_8086_cmp_byte(w.code, menu_key_variable, kit_screen_keys[s][1]);
        kit_8086_jne(w.code, 4);
        far_to_near(w, screen_labels[s]);
    }
    close_routine(w);
}

// A fault placed at the start of ShowStory, before its stack holds anything.
void lay_fault(writer& w, kit_routine_fault fault) {
    std::size_t c = w.map->code_base;
    switch (fault) {
    case kit_routine_fault::too_many_pushes:
        for (int i = 0; i <= kit_routine_stack_limit; ++i) {
            w.map->fault_at = kit_8086_here(w.code) - c;
            kit_8086_push_ax(w.code);
        }
        break;
    case kit_routine_fault::unsupported_instruction:
        w.map->fault_at = kit_8086_here(w.code) - c;
        kit_8086_raw(w.code, {0x8B, 0x46, 0x06});  // mov ax, [bp+6]
        break;
    case kit_routine_fault::unexpected_call: {
        int inside = kit_8086_label(w.code);
        w.map->fault_target = kit_text_routine_at + 460;
        kit_8086_place_at(w.code, inside, c + w.map->fault_target);
        far_to_near(w, inside);
        w.map->fault_at = kit_8086_here(w.code) - 3 - c;
        break;
    }
    case kit_routine_fault::short_text_call:
        push_value(w, static_cast<int>(w.texts_at));
        push_value(w, 3);
        far_to_near(w, w.write_text);
        w.map->fault_at = kit_8086_here(w.code) - 3 - c;
        break;
    default:
        break;
    }
}

void lay_screen(writer& w, const std::vector<screen_step>& steps) {
    open_routine(w);
    for (const screen_step& step : steps) {
        switch (step.kind) {
        case screen_step_kind::page:
            far_to_near(w, w.clear);
            select_font(w, font_offsets[1]);
            break;
        case screen_step_kind::clear: far_to_near(w, w.clear); break;
        case screen_step_kind::palette_0: far_to_near(w, w.palette_0); break;
        case screen_step_kind::palette_1: far_to_near(w, w.palette_1); break;
        case screen_step_kind::font: select_font(w, font_offsets[step.value == 2 ? 2 : 1]); break;
        case screen_step_kind::text:
            write_text_at(w, step.colour, step.row, step.column, add_text(w, step.text));
            break;
        case screen_step_kind::shape: draw_shape(w, step.value, step.row, step.column); break;
        case screen_step_kind::delay: delay(w, step.value); break;
        case screen_step_kind::key_wait: key_wait(w); break;
        case screen_step_kind::notice: far_to_near(w, w.notice); break;
        }
    }
    close_routine(w);
}

}  // namespace

std::uint16_t kit_shape_offset(int number) {
    return static_cast<std::uint16_t>(kit_first_shape_offset + 128 * number);
}

byte_buffer kit_routines(const kit_text_screens& screens, kit_routine_fault fault, std::vector<std::string>& texts,
                         std::size_t texts_at, kit_routine_map& map) {
    map = {};
    writer w;
    w.map = &map;
    w.texts = &texts;
    w.texts_at = texts_at;
    w.next_text_at = texts_at;
    for (const std::string& text : texts) w.next_text_at += text.size() + 1;
    for (int* label : {&w.font, &w.write_text, &w.clear, &w.palette_0, &w.palette_1, &w.shape, &w.notice})
        *label = kit_8086_label(w.code);
    int screen_labels[kit_screen_count];
    for (int& label : screen_labels) label = kit_8086_label(w.code);

    // An empty string closes the volume's own texts, as it does when there are no screens, so that a block
    // read line by line still ends there; the screens' texts follow it.
    add_text(w, "");
    lay_library(w, fault);
    lay_notice(w, fault);
    lay_menu(w, screen_labels, fault);
    for (int s = 0; s < kit_screen_count; ++s) {
        map.screens[s] = kit_8086_here(w.code);
        kit_8086_place(w.code, screen_labels[s]);
        if (s == kit_story) lay_fault(w, fault);
        lay_screen(w, screens.steps[s]);
    }
    // The routines span a few kilobytes, well inside a near call's reach, and every label above is placed;
    // should that ever change, the volume goes without routines rather than with wrong calls.
    std::string error;
    if (kit_8086_resolve(w.code, error) < 0) return {};
    return w.code.bytes;
}

namespace {

screen_step step_of(screen_step_kind kind, int value = 0) {
    screen_step step;
    step.kind = kind;
    step.value = value;
    return step;
}

screen_step text_step(int colour, int row, int column, const std::string& text) {
    screen_step step;
    step.kind = screen_step_kind::text;
    step.colour = colour;
    step.row = row;
    step.column = column;
    step.text = text;
    return step;
}

screen_step shape_step(int number, int row, int column) {
    screen_step step;
    step.kind = screen_step_kind::shape;
    step.value = number;
    step.row = row;
    step.column = column;
    return step;
}

}  // namespace

kit_text_screens kit_default_screens(int number) {
    using k = screen_step_kind;
    char heading[40];
    std::snprintf(heading, sizeof heading, "THE STORY OF KIT VOLUME %d", number);
    kit_text_screens screens;
    screens.steps[kit_story] = {
        step_of(k::palette_0), step_of(k::page), text_step(1, 1, 6, heading),
        text_step(3, 4, 1, "THE KIT TELLS NO TALE OF ITS OWN."), text_step(3, 6, 1, "THIS PAGE IS ONE OF TWO."),
        shape_step(26, 12, 4), step_of(k::delay, 100), text_step(2, 24, 9, "PRESS A KEY FOR MORE"),
        step_of(k::key_wait), step_of(k::page), text_step(3, 4, 1, "PAGE TWO ENDS THE STORY."),
        text_step(2, 24, 9, "PRESS A KEY TO GO ON"), step_of(k::key_wait)};
    screens.steps[kit_instructions] = {
        step_of(k::palette_1), step_of(k::page), text_step(1, 1, 12, "HOW TO PLAY"),
        shape_step(26, 8, 2), text_step(3, 4, 4, "WALK WITH THE ARROW KEYS."),
        shape_step(58, 16, 2), text_step(3, 6, 4, "TAKE THE TREASURES."),
        shape_step(73, 24, 2), text_step(3, 8, 4, "KEEP AWAY FROM CRAWLERS."),
        text_step(2, 24, 9, "PRESS A KEY TO GO ON"), step_of(k::key_wait)};
    screens.steps[kit_ordering] = {
        step_of(k::page), text_step(1, 1, 10, "ABOUT THESE VOLUMES"),
        text_step(3, 4, 1, "THE KIT MADE THIS VOLUME FOR TESTS."), step_of(k::font, 2),
        text_step(3, 6, 1, "THE GAME'S OWN VOLUMES PLAY THE SAME."), step_of(k::font, 1),
        text_step(2, 24, 9, "PRESS A KEY TO GO ON"), step_of(k::key_wait)};
    return screens;
}

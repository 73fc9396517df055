// volume_menu.cpp -- the volume menu: the DOS game's own volume titles in a framed list, chosen with the keys
#include "frontend/volume_menu.h"

#include <cstdio>

#include "frontend/menu_box.h"
#include "host/pump.h"
#include "input/dos_keyboard.h"
#include "input/key_waits.h"
#include "picture/cga_screen.h"
#include "picture/text.h"
#include "volume/volume_image.h"

namespace {

constexpr int label_capacity = 24;  // a label is at most 23 characters
constexpr int box_width = 25;
constexpr int quit_value = 0;       // the value of the QUIT item

// Typed codes the menu answers to; arrows come as 0 followed by their DOS scan code.

// The label of each volume: the data segment's volume list begins with "1)  " and its four strings stand for
// volumes 1 to 4 in turn; a string that does not begin with its own volume's digit and ")" is not taken, and
// a volume without one is named by its number.
void make_labels(const volume_image& volume, char (&labels)[volume_menu_volumes][label_capacity]) {
    const char* candidate = find_text_prefix(volume, "1)  ");
    for (int n = 1; n <= volume_menu_volumes; ++n) {
        char* label = labels[n - 1];
        if (candidate && candidate[0] == '0' + n && candidate[1] == ')')
            std::snprintf(label, label_capacity, "%s", candidate);
        else
            std::snprintf(label, label_capacity, "%d)  VOLUME %d", n, n);
        candidate = next_text(volume, candidate);
    }
}

// The next typed code, with the controllers working the menu (their D-pad and stick type the arrows) only
// while it waits. An arrow's two codes are read within the same wait.
int read_menu_key(int& scan_code) {
    const int code = wait_key(wait_route::menu);
    scan_code = code == typed_extended ? wait_key(wait_route::menu) : 0;
    return code;
}

}  // namespace

int volume_menu(const volume_image& volume, const bool present[volume_menu_volumes], int preselected) {
    char labels[volume_menu_volumes][label_capacity];
    make_labels(volume, labels);

    // The present volumes in order, then QUIT.
    const char* items[volume_menu_volumes + 1];
    int values[volume_menu_volumes + 1];
    int count = 0;
    int selected = 0;
    for (int n = 1; n <= volume_menu_volumes; ++n) {
        if (!present[n - 1]) continue;
        if (n == preselected) selected = count;
        items[count] = labels[n - 1];
        values[count] = n;
        ++count;
    }
    items[count] = "QUIT";
    values[count] = quit_value;
    ++count;

    select_palette(0, 0);
    select_volume_font(volume, volume_font_offset);
    // Keys pressed before the menu showed are not meant for it.
    while (key_ready() && !quit_requested()) wait_key();

    for (;;) {
        draw_menu_box("CATACOMBS OF QUIL", items, count, selected, box_width);
        int scan_code = 0;
        const int code = read_menu_key(scan_code);
        if (code == typed_extended) {
            if (scan_code == dos_up) selected = (selected + count - 1) % count;
            else if (scan_code == dos_down) selected = (selected + 1) % count;
        } else if (code == typed_enter || code == typed_space) {
            return values[selected];
        } else if (code >= '1' && code < '1' + volume_menu_volumes) {
            if (present[code - '1']) return code - '0';
        } else if (code == 'Q' || code == 'q' || code == typed_esc) {
            // A closed window answers Esc.
            return quit_value;
        }
    }
}

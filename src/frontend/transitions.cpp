// transitions.cpp -- wipes, splits, slides, boxes, tile diagonals and the dissolve, frame by frame with their waits
#include "frontend/transitions.h"

#include <algorithm>
#include <cstring>

#include "host/clock.h"
#include "host/pump.h"
#include "picture/cga_screen.h"
#include "picture/linear_bitmap.h"

namespace {

constexpr int tile_limit = (screen_width / 8) * (screen_height / 8);  // the finest grid: 8-pixel tiles, 40 x 25

struct transition_record {
    int kind = 0;
    int step = 8;
    int delay = 0;
    dissolve_seed seed;
    // Pacing: what the current frame has copied so far, and the part of a millisecond not yet waited, which
    // goes on from one picture to the next.
    int pixels = 0;
    int pieces = 0;
    double carry = 0;
};

transition_record transition;

// The sizes of one run. Bands are `s` rows (plus one, as the DOS game drew them); strips and tiles are `c`
// pixels, the step rounded down to whole 8-pixel columns, never less than one column.
struct run_sizes {
    const linear_bitmap* picture;
    int s;
    int c;
    int columns;  // tiles across (C) and down (R); the last column E and the last row J
    int rows;
    int last_column;
    int last_row;
};

bool tile_drawn[tile_limit];

// `count` whole bytes of every row, from picture byte src onward to screen byte dst onward; bytes that would
// fall past the right edge are dropped. Counts as one piece even when it copies nothing.
void copy_columns(const run_sizes& run, int dst, int src, int count) {
    count = std::min({count, linear_line_bytes - dst, linear_line_bytes - src});
    if (count > 0) {
        for (int y = 0; y < linear_lines; ++y)
            std::memcpy(cga_screen + cga_row_offset(y) + dst, run.picture->bytes + y * linear_line_bytes + src,
                        static_cast<std::size_t>(count));
        transition.pixels += count * 4 * linear_lines;
    }
    ++transition.pieces;
}

// A full-height strip `width` pixels wide at x, from the same place of the picture.
void strip(const run_sizes& run, int x, int width) { copy_columns(run, x / 4, x / 4, width / 4); }

// Screen rows first to last (inclusive) from picture rows src onward; rows below the screen are skipped.
void band(const run_sizes& run, int first, int last, int src) {
    for (int y = first; y <= last; ++y, ++src) {
        if (y < 0 || y >= linear_lines || src < 0 || src >= linear_lines) continue;
        std::memcpy(cga_screen + cga_row_offset(y), run.picture->bytes + src * linear_line_bytes,
                    linear_line_bytes);
        transition.pixels += screen_width;
    }
    ++transition.pieces;
}

// The c x c square of the tile grid; the grid's last column and row are pulled in to end at the screen's
// edges, so tiles beyond them land on them.
void tile(const run_sizes& run, int column, int row) {
    const int x = std::min(column * run.c, screen_width - run.c);
    const int y = std::min(row * run.c, screen_height - run.c);
    for (int line = y; line < y + run.c && line < linear_lines; ++line) {
        std::memcpy(cga_screen + cga_row_offset(line) + x / 4, run.picture->bytes + line * linear_line_bytes + x / 4,
                    static_cast<std::size_t>(run.c / 4));
        transition.pixels += run.c;
    }
    ++transition.pieces;
}

// After each frame's pieces: the picture is to be shown, and the frame's cost waited out in whole
// milliseconds, the rest carried, so that a long effect keeps its length when single frames cost under 1 ms.
void frame_end() {
    request_redraw();
    const int ms = transition_frame_wait(transition.delay, transition.pixels, transition.pieces, transition.carry);
    transition.pixels = 0;
    transition.pieces = 0;
    if (ms > 0) wait_ms(ms);
}

void wipe(const run_sizes& run, int variant) {
    const int s = run.s, c = run.c;
    switch (variant) {
    case 2:  // left to right; the frame past the right edge draws the last strip once more
        for (int x = 0;; x += c) {
            strip(run, std::min(x, screen_width - c), c);
            frame_end();
            if (x > 319) break;
        }
        break;
    case 1:  // right to left
        for (int w = c;; w = std::min(w, 320) + c) {
            strip(run, 320 - std::min(w, 320), c);
            frame_end();
            if (w > 319) break;
        }
        break;
    case 4:  // bottom to top
        for (int h = s + 1;; h = s + std::min(h, 200)) {
            const int top = 200 - std::min(h, 200);
            band(run, top, top + s, top);
            frame_end();
            if (h > 199) break;
        }
        break;
    default:  // top to bottom
        for (int y = 0;; y += s) {
            const int top = std::min(y, 199 - s);
            band(run, top, top + s, top);
            frame_end();
            if (y + s > 199) break;
        }
        break;
    }
}

void split(const run_sizes& run, int variant) {
    const int s = run.s, c = run.c;
    if (variant == 2) {  // from the centre to the left and right edges
        for (int k = 0;; ++k) {
            const int right = std::min(160 + k * c, 320 - c);
            strip(run, right, c);
            strip(run, 320 - std::min(160 + c + k * c, 320), c);
            frame_end();
            if (right >= 320 - c) break;
        }
        return;
    }
    // From the centre to the top and bottom edges. The rising band starts one row above the falling one.
    int h = 101;
    for (int k = 0;; ++k) {
        const int down = std::min(100 + k * s, 199 - s);
        band(run, down, down + s, down);
        const int up = 200 - std::min(h, 200);
        band(run, up, std::min(s - std::min(h, 200) + 200, 199), up);
        frame_end();
        if (h > 199) break;
        h = s + std::min(h, 200);
    }
}

// The picture moves in from one edge: what is shown is its far part, pushed further in each frame.
void slide(const run_sizes& run, int variant) {
    const int s = run.s, c = run.c;
    switch (variant) {
    case 4:  // up from the bottom
        for (int h = s;; h += s) {
            const int v = std::min(h, 199);
            band(run, 199 - v, 199, 0);
            frame_end();
            if (h > 199) break;
        }
        break;
    case 2:  // in from the left
        for (int w = c;; w = std::min(w, 320) + c) {
            const int v = std::min(w, 320);
            copy_columns(run, 0, (320 - v) / 4, v / 4);
            frame_end();
            if (w > 319) break;
        }
        break;
    case 1:  // in from the right
        for (int w = c;; w += c) {
            const int v = std::min(w, 319);
            copy_columns(run, (320 - v) / 4, 0, (v + 1) / 4);
            frame_end();
            if (w > 319) break;
        }
        break;
    default:  // down from the top
        for (int h = s;; h = s + std::min(h, 200)) {
            const int v = std::min(h, 200);
            band(run, 0, v - 1, 200 - v);
            frame_end();
            if (h > 199) break;
        }
        break;
    }
}

// Four pieces a frame for 160 / c frames: two strips and two bands, closing in on the centre or opening out
// from it. The strips alone cover the screen only when c divides 160; the bands cover the rows in any case,
// except when opening with strips of 48 pixels or more, where the DOS game's frames end before the rising
// band reaches the top, leaving the top corners as they were. The title and menu never set such a step.
void boxes(const run_sizes& run, int variant) {
    const int c = run.c;
    const int frames = 160 / c;
    if (variant == 2) {  // closing
        int o = 0, l = c + 1;
        for (int k = 0; k < frames; ++k) {
            strip(run, k * c, c);
            strip(run, 320 - (k + 1) * c, c);
            band(run, o, o + c, o);
            band(run, 200 - l, 200 - l + c, 200 - l);
            frame_end();
            // The bands stop once they meet in the middle, and are drawn again where they stopped.
            if (o + c <= 99) {
                o += c;
                l += c;
            }
        }
        return;
    }
    int l = 101;  // opening
    for (int k = 0; k < frames; ++k) {
        strip(run, std::min(160 + k * c, 320 - c), c);
        strip(run, 320 - std::min(160 + (k + 1) * c, 320), c);
        const int down = std::min(100 + k * c, 199 - c);
        band(run, down, down + c, down);
        band(run, 200 - l, std::min(c - l + 200, 199), 200 - l);
        frame_end();
        l = std::min(l, 200) + c;
        if (l > 199) l = 200;
    }
}

// One diagonal of tiles a frame, from a corner, for 520 / c + 1 frames. Each diagonal walks the whole width
// of the grid, the row kept inside it; tiles whose row it had to pull in were drawn by an earlier diagonal, so
// they are drawn again unchanged (the last two frames draw only such tiles).
void diagonals(const run_sizes& run, int variant) {
    const int frames = 520 / run.c + 1;
    const int e = run.last_column, j = run.last_row;
    auto row_in_grid = [j](int row) { return std::clamp(row, 0, j); };
    for (int f = 0; f < frames; ++f) {
        switch (variant) {
        case 9: {  // from the top-right corner
            const int h = e - f;
            for (int col = std::max(h, 0); col <= e; ++col) tile(run, col, row_in_grid(col - h));
            break;
        }
        case 5: {  // from the bottom-right corner
            const int h = e - f;
            for (int col = std::max(h, 0); col <= e; ++col) tile(run, col, row_in_grid(h + j - col));
            break;
        }
        case 6: {  // from the bottom-left corner
            const int h = f;
            for (int col = std::min(h, e); col >= 0; --col) tile(run, col, row_in_grid(col - h + j));
            break;
        }
        default: {  // 10, and any variant the DOS game did not give: from the top-left corner
            const int h = f;
            for (int col = std::min(h, e); col >= 0; --col) tile(run, col, row_in_grid(h - col));
            break;
        }
        }
        frame_end();
    }
}

// One tile a frame, picked at random among those not drawn yet, until all are drawn. The tiles are counted
// from index 0, whose column is the last one: index i is row i / C, column (i mod C) - 1, or the last column
// when i mod C is 0. Every tile is drawn once whatever the order, so the picture is always whole at the end.
void dissolve(const run_sizes& run) {
    const int count = run.columns * run.rows;
    std::fill(tile_drawn, tile_drawn + count, false);
    for (int n = count; n >= 1; --n) {
        transition.seed = next_dissolve_seed(transition.seed);
        int k = dissolve_pick(transition.seed.p, n);
        int index = 0;
        for (; index < count; ++index)
            if (!tile_drawn[index] && --k == 0) break;
        tile_drawn[index] = true;
        const int rest = index % run.columns;
        tile(run, rest == 0 ? run.last_column : rest - 1, index / run.columns);
        frame_end();
    }
}

}  // namespace

void set_transition_kind(int kind) {
    if (kind < 0 || kind > last_transition_kind) return;
    transition.kind = kind;
    if (kind == dissolve_kind) transition.seed = {0, static_cast<std::uint16_t>(tick_clock() & 0xFFFF)};
}

void set_transition_step(int step) {
    if (step < 1 || step > largest_transition_step) return;
    transition.step = step;
}

void set_transition_delay(int delay) {
    if (delay < 0 || delay > largest_transition_delay) return;
    transition.delay = delay;
}

dissolve_seed next_dissolve_seed(dissolve_seed seed) {
    const std::uint32_t value = (seed.p | static_cast<std::uint32_t>(seed.q) << 16) * 0xCDADAu + 0xCFEEDu;
    return {static_cast<std::uint16_t>(value >> 16), static_cast<std::uint16_t>(value & 0xFFFF)};
}

int dissolve_pick(std::uint16_t p, int remaining) {
    const int k = (p & 0x7FFF) * remaining / 32767;
    return k < 1 ? 1 : k;
}

int transition_frame_wait(int delay, int pixels, int pieces, double& carry) {
    const double d = delay * delay_unit_ms + pixels / pixels_per_ms + pieces * piece_ms + carry;
    if (d < 1) {
        carry = d;
        return 0;
    }
    const int ms = static_cast<int>(d);
    carry = d - ms;
    return ms;
}

void run_transition(const linear_bitmap& picture, int variant) {
    run_sizes run{};
    run.picture = &picture;
    run.s = transition.step;
    run.c = transition.step / 8 * 8;
    if (run.c == 0) run.c = 8;
    run.columns = (screen_width + run.c - 1) / run.c;
    run.rows = (screen_height + run.c - 1) / run.c;
    run.last_column = run.columns - 1;
    run.last_row = run.rows - 1;
    transition.pixels = 0;
    transition.pieces = 0;
    switch (transition.kind) {
    case 0: wipe(run, variant); break;
    case 1: split(run, variant); break;
    case 3: slide(run, variant); break;
    case 6: boxes(run, variant); break;
    case 7: diagonals(run, variant); break;
    case 9: dissolve(run); break;
    default: show_linear_bitmap(picture); break;  // 2, 4, 5 and 8: at once, with no frames to wait for
    }
    request_redraw();
}

void reset_transitions() { transition = {}; }

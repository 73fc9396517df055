// linear_bitmap_test.cpp -- a title or menu picture copied line by line into the interlaced CGA screen
#include "picture/linear_bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "picture/cga_screen.h"

namespace {

// Shows a bitmap of 200 lines of 80 bytes on the interlaced screen and checks that even lines land
// in the first bank, odd lines in the second, and the bank tails keep their earlier fill.
TEST(LinearBitmap, LinesGoToTheirBankRows) {
    linear_bitmap bitmap;
    // Bytes wrap at 256, but 200 lines still give 200 different values in any column, so a
    // misplaced line is noticed.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 80; ++x) bitmap.bytes[y * 80 + x] = static_cast<std::uint8_t>(y + 1 + x * 3);
    std::memset(cga_screen, 0xEE, sizeof cga_screen);
    show_linear_bitmap(bitmap);

    struct row {
        int line;
        int offset;
    } rows[] = {{0, 0}, {1, 8192}, {2, 80}, {3, 8272}, {198, 7920}, {199, 16112}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.line);
        EXPECT_EQ(0, std::memcmp(cga_screen + r.offset, bitmap.bytes + r.line * 80, 80));
    }
    for (int y = 0; y < 200; ++y)
        ASSERT_EQ(0, std::memcmp(cga_screen + cga_row_offset(y), bitmap.bytes + y * 80, 80)) << y;
    for (int tail : {8000, 8191, 16192, 16383}) EXPECT_EQ(cga_screen[tail], 0xEE) << tail;
    std::memset(cga_screen, 0, sizeof cga_screen);
}

}  // namespace

// smooth_presentation_test.cpp -- the glide between steps: which picture shows, where sprites are drawn
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "host/smooth_presentation.h"
#include "host/smooth_textures.h"
#include "picture/shape_fixtures.h"

namespace {

struct SmoothPresentationTest : testing::Test {
    void SetUp() override { reset_pictures(); }
    std::uint8_t scene[cga_bytes];
    smooth_sprite list[max_drawn_sprites];
    int count = 0;
};

void step_with(const std::uint8_t* shape, int tag, int a, int b) {
    begin_frame();
    draw_masked(shape, a, b, tag);
    end_frame();
}

const cga_palette palette = {{{0, 0, 0}, {0, 170, 0}, {170, 0, 0}, {170, 85, 0}}};

TEST_F(SmoothPresentationTest, TrackedSpritesGlideTowardTheirStep) {
    solid_shape shape(1);
    EXPECT_FALSE(build_smooth_frame(1.0, scene, list, count)) << "nothing captured yet";
    step_with(shape.bytes, 5, 40, 10);
    step_with(shape.bytes, 5, 40, 11);
    step_with(shape.bytes, 5, 40, 12);
    ASSERT_TRUE(build_smooth_frame(1.0, scene, list, count));
    ASSERT_EQ(count, 1);
    EXPECT_FLOAT_EQ(list[0].x, 40) << "no time has passed since the first build";
    EXPECT_FLOAT_EQ(list[0].y, 88);

    // History 40, 44, 48: 8/6 pixels a step on average; 8 pixels behind is more than two steps' worth, so it
    // catches up at 2 x (8 - 8/3) + 8/6 = 12 pixels a step, 18.2 steps a second.
    ASSERT_TRUE(build_smooth_frame(1.01, scene, list, count));
    EXPECT_NEAR(list[0].x, 40 + 12 * 18.206512451171875 * 0.01, 1e-4);
    EXPECT_FLOAT_EQ(list[0].y, 88) << "it did not move down";

    // Never past the step's own position.
    ASSERT_TRUE(build_smooth_frame(1.5, scene, list, count));
    EXPECT_FLOAT_EQ(list[0].x, 48);
}

TEST_F(SmoothPresentationTest, UntaggedSpritesStayAtTheirStepPosition) {
    solid_shape shape(2);
    step_with(shape.bytes, 0, 20, 7);
    step_with(shape.bytes, 0, 20, 8);
    ASSERT_TRUE(build_smooth_frame(0.05, scene, list, count));
    ASSERT_EQ(count, 1);
    EXPECT_FLOAT_EQ(list[0].x, 32);
    EXPECT_FLOAT_EQ(list[0].y, 48);
}

TEST_F(SmoothPresentationTest, TheRealScreenShowsUntilAStepIsCapturedAfterADialog) {
    solid_shape shape(3);

    for (int i = 0; i < cga_bytes; ++i) backdrop_page[i] = static_cast<std::uint8_t>(i);
    step_with(shape.bytes, 1, 30, 30);
    cga_screen[10] = 0x5A;  // the status line changes after the step: that is shown as it is now
    ASSERT_TRUE(build_smooth_frame(0.01, scene, list, count));
    EXPECT_EQ(scene[10], 0x5A);
    int sprite_byte = play_area_offset + 30 * cga_row_bytes + 30;
    EXPECT_EQ(scene[sprite_byte], backdrop_page[30 * cga_row_bytes + 30]) << "the scene has no sprites";
    EXPECT_EQ(cga_screen[sprite_byte], 0xFF);

    cga_screen[play_area_offset + 8192 + 500] ^= 1;  // a box drawn over the play area
    EXPECT_FALSE(build_smooth_frame(0.02, scene, list, count));
    step_with(shape.bytes, 1, 30, 31);
    EXPECT_TRUE(build_smooth_frame(0.03, scene, list, count));
}

// A shape whose left half is opaque colour 2 and right half transparent; its mask-0, data-0 pixels in row 0
// are opaque black.
struct half_shape {
    std::uint8_t bytes[shape_size];
    half_shape() {
        for (int i = 0; i < shape_size; i += 8) {
            bytes[i] = 0x00, bytes[i + 1] = 0xAA;
            bytes[i + 2] = 0x00, bytes[i + 3] = 0xAA;
            bytes[i + 4] = 0xFF, bytes[i + 5] = 0x00;
            bytes[i + 6] = 0xFF, bytes[i + 7] = 0x00;
        }
        bytes[1] = 0x00;  // row 0, pixels 0-3: mask 0 and data 0, drawn in colour 0
    }
};

TEST_F(SmoothPresentationTest, SpritePixelsFollowMaskDataAndHiddenBytes) {
    half_shape shape;
    std::uint32_t pixels[16 * 16];
    std::uint64_t hidden_row_1_byte_1 = std::uint64_t{1} << (4 * 1 + 1);
    sprite_pixels(shape.bytes, hidden_row_1_byte_1, palette, pixels);
    struct row {
        int i, j;
        std::uint32_t expected;
        const char* why;
    } rows[] = {
        {0, 0, 0xFF000000u, "mask 0, data 0: opaque background colour"},
        {0, 5, 0xFFAA0000u, "colour 2"},
        {0, 9, 0, "mask 3, data 0: transparent"},
        {1, 5, 0, "hidden behind a later tile"},
        {1, 1, 0xFFAA0000u, "the byte before the hidden one"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(pixels[r.i * 16 + r.j], r.expected);
    }
}

TEST_F(SmoothPresentationTest, TheCrtLookDrawsAtWholePixelsBelowTheStatusLine) {
    half_shape shape;
    static std::uint32_t picture[screen_width * screen_height];
    std::memset(picture, 0x11, sizeof picture);
    smooth_sprite sprite{shape.bytes, 0, 37.5f, 1.4f, 1};
    draw_sprite_rgb(sprite, palette, picture);
    // 37.5 rounds to 38, 1.4 to 1: rows 1-7 are the status line and stay as they were.
    EXPECT_EQ(picture[7 * screen_width + 43], 0x11111111u);
    EXPECT_EQ(picture[8 * screen_width + 43], 0xFFAA0000u);
    EXPECT_EQ(picture[8 * screen_width + 37], 0x11111111u);
    EXPECT_EQ(picture[8 * screen_width + 38], 0xFFAA0000u);
    EXPECT_EQ(picture[8 * screen_width + 47], 0x11111111u) << "transparent half";

    smooth_sprite at_edge{shape.bytes, 0, 312, 190, 1};  // hangs over the right and bottom edges
    draw_sprite_rgb(at_edge, palette, picture);
    EXPECT_EQ(picture[199 * screen_width + 319], 0xFFAA0000u);
}

// The plain look on SDL's software renderer: a 640x400 picture at (0, 0), so one CGA pixel is 2x2.
TEST_F(SmoothPresentationTest, ThePlainLookDrawsAtFractionsOfAPixelAndSparesTheStatusLine) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    auto pixel = [&](int x, int y) {
        return static_cast<std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    };
    half_shape shape;
    SDL_Rect picture = {0, 0, 640, 400};

    SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
    SDL_RenderClear(renderer);
    smooth_sprite sprite{shape.bytes, 0, 37.5f, 2, 1};
    draw_smooth_sprites(renderer, picture, &sprite, 1, palette);
    SDL_RenderPresent(renderer);
    EXPECT_EQ(pixel(75, 16), 0xFFAA0000u) << "x 37.5 is output pixel 75";
    EXPECT_EQ(pixel(73, 16), 0xFF0000FFu);
    EXPECT_EQ(pixel(80, 15), 0xFF0000FFu) << "the status line is not drawn over";

    // A new palette makes new textures.
    cga_palette bright = palette;
    bright.colours[2] = {255, 85, 255};
    draw_smooth_sprites(renderer, picture, &sprite, 1, bright);
    SDL_RenderPresent(renderer);
    EXPECT_EQ(pixel(80, 20), 0xFFFF55FFu);

    forget_sprite_textures();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace

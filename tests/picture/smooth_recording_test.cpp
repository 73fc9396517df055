// smooth_recording_test.cpp -- what smooth movement records of a classic step: scene, sprites, tracks
#include <gtest/gtest.h>

#include <string>

#include "picture/shape_fixtures.h"
#include "picture/smooth_recording.h"

namespace {

struct SmoothRecordingTest : testing::Test {
    void SetUp() override { reset_pictures(); }
};

// One classic step that draws the given sprites (tag, bank row, byte column).
struct placed {
    int tag, a, b;
};
void step(const std::uint8_t* shape, std::initializer_list<placed> sprites) {
    begin_frame();
    for (const placed& p : sprites) {
        draw_masked(shape, p.a, p.b, p.tag);
    }
    end_frame();
}

const sprite_track* track_of(int id) {
    for (int i = 0; i < smooth.track_count; ++i)
        if (smooth.tracks[i].id == id) return &smooth.tracks[i];
    return nullptr;
}

TEST_F(SmoothRecordingTest, TracksFollowTaggedSpritesStepByStep) {
    solid_shape shape(1);
    struct row {
        const char* why;
        placed where;
        float target_x;
        float shown_x;  // a glide keeps the shown position; a jump or a new track starts there
        int count;
    } rows[] = {
        {"a new track starts at the sprite", {5, 40, 10}, 40, 40, 1},
        {"one column on: it glides", {5, 40, 11}, 44, 40, 2},
        {"and again", {5, 40, 12}, 48, 40, 3},
        {"five columns on: it jumps", {5, 40, 17}, 68, 68, 1},
        {"16 pixels across is still a glide", {5, 40, 21}, 84, 68, 2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        step(shape.bytes, {r.where});
        const sprite_track* track = track_of(5);
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->target_x, r.target_x);
        EXPECT_EQ(track->target_y, 2 * 40 + 8);
        EXPECT_EQ(track->shown_x, r.shown_x);
        EXPECT_EQ(track->count, r.count);
        EXPECT_EQ(track->history_x[track->count - 1], r.target_x);
    }

    // Seven positions at most, oldest dropped first.
    for (int b = 22; b < 30; ++b) step(shape.bytes, {{5, 40, b}});
    const sprite_track* track = track_of(5);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->count, 7);
    EXPECT_EQ(track->history_x[0], 4 * 23);
    EXPECT_EQ(track->history_x[6], 4 * 29);
}

TEST_F(SmoothRecordingTest, TracksEndRestartAndRunOut) {
    solid_shape shape(2);
    step(shape.bytes, {{1, 10, 10}, {2, 20, 20}, {0, 30, 30}});
    EXPECT_EQ(smooth.track_count, 2) << "untagged sprites have no track";

    // The same tag twice in one step: the second restarts the track at its own place.
    step(shape.bytes, {{1, 10, 11}, {1, 10, 40}});
    ASSERT_EQ(smooth.track_count, 1) << "a tag missing from a step loses its track";
    EXPECT_EQ(track_of(1)->target_x, 160);
    EXPECT_EQ(track_of(1)->count, 1);

    // 64 tracks at most; a sprite beyond them is simply not followed.
    begin_frame();
    for (int tag = 1; tag <= 70; ++tag) draw_masked(shape.bytes, tag, 0, tag);
    end_frame();
    EXPECT_EQ(smooth.track_count, max_tracks);
    EXPECT_NE(track_of(64), nullptr);
    EXPECT_EQ(track_of(65), nullptr);

    forget_tracks();
    EXPECT_EQ(smooth.track_count, 0);
}

TEST_F(SmoothRecordingTest, RecordsSpritesButNotThoseThatChangeNothing) {
    solid_shape shape(3);
    clear_shape nothing;
    begin_frame();
    draw_masked(nothing.bytes, 5, 5, 4);
    EXPECT_EQ(smooth.drawn_sprite_count, 0);
    for (int i = 0; i < 100; ++i) draw_masked(shape.bytes, i % 90, i % 70, no_draw_tag);
    EXPECT_EQ(smooth.drawn_sprites[0].tag, no_draw_tag)
        << "the tag of a draw that was not recorded is not left for the next draw";
    EXPECT_EQ(smooth.drawn_sprite_count, max_drawn_sprites);
    end_frame();
    EXPECT_EQ(smooth.captured_sprite_count, max_drawn_sprites);
    EXPECT_TRUE(smooth.frame_ready);
}

TEST_F(SmoothRecordingTest, OpaqueTilesHideWhatTheyCover) {
    solid_shape sprite(1);
    solid_shape tile(2);
    begin_frame();
    draw_masked(sprite.bytes, 10, 10, no_draw_tag);
    draw_masked(sprite.bytes, 30, 30, no_draw_tag);
    // A tile 4 bank rows lower and 2 bytes right covers bank rows 4-7, bytes 2-3 of the first sprite.
    draw_opaque(tile.bytes, 14, 12);
    ASSERT_EQ(smooth.drawn_sprite_count, 2);
    std::uint64_t expected = 0;
    for (int r = 4; r < 8; ++r)
        for (int k = 2; k < 4; ++k) expected |= std::uint64_t{1} << (8 * r + k) | std::uint64_t{1} << (8 * r + k + 4);
    EXPECT_EQ(smooth.drawn_sprites[0].hidden, expected);
    EXPECT_EQ(smooth.drawn_sprites[1].hidden, 0u);
    EXPECT_EQ(smooth.smooth_scene[14 * 80 + 12], 0xAA) << "the tile is part of the scene";

    // A tile over the whole of the second sprite removes it.
    draw_opaque(tile.bytes, 30, 30);
    ASSERT_EQ(smooth.drawn_sprite_count, 1);
    EXPECT_EQ(smooth.drawn_sprites[0].bank_row, 10);
    EXPECT_EQ(check_scene(), 0);
    end_frame();
}

TEST_F(SmoothRecordingTest, SceneCheckNoticesDrawingItDidNotSee) {
    for (int i = 0; i < page_modelled_bytes; ++i) backdrop_page[i] = static_cast<std::uint8_t>(i * 7);
    solid_shape sprite(3);
    step(sprite.bytes, {{1, 12, 12}, {2, 50, 40}});
    EXPECT_EQ(check_scene(), 0);
    // The captured screen shows the scene where the sprites were, and the real step on the reference copy.
    EXPECT_EQ(smooth.captured_scene_screen[320 + 12 * 80 + 12], backdrop_page[12 * 80 + 12]);
    EXPECT_EQ(smooth.captured_screen[320 + 12 * 80 + 12], 0xFF);

    frame_page[100] ^= 0xFF;  // drawn behind the hooks' back
    frame_page[8192 + 100] ^= 0x0F;
    EXPECT_EQ(check_scene(), 2);
}

}  // namespace

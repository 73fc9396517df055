// pixel_tests.h -- what lies at a pixel under the modern rules: the level's picture, the movers, the player
#pragma once

#include <cstdint>

// What pixel_at looks at. The level's own picture (backdrop_page) may leave out the pixels of pieces of some
// classes: those pixels then count as empty and the movers are looked at there.
constexpr int test_level = 1;
constexpr int test_lifts = 2;          // elevators and platforms
constexpr int test_boulders = 4;
constexpr int test_player = 8;
constexpr int exempt_pickups = 16;     // cards, shot boxes, treasures and letters are no obstacle
constexpr int exempt_most = 32;        // every piece but locks, levers, posts and boulders
constexpr int exempt_usable = 64;      // switches, levers and terminals: used, not bumped into
constexpr int test_creatures = 128;

// The flag sets the rules use.
constexpr int level_and_boulders = test_level | test_boulders;                                 // 5
constexpr int level_and_movers = test_level | test_lifts | test_boulders | test_player;        // 15
constexpr int solid_ground = test_level | test_lifts | test_boulders | exempt_pickups;         // 23
constexpr int solid_ground_but_most = solid_ground | exempt_most;                              // 55
constexpr int walkable = solid_ground | exempt_usable;                                         // 87
constexpr int walkable_but_most = solid_ground_but_most | exempt_usable;                       // 119
constexpr int level_movers_creatures = test_level | test_lifts | test_boulders | test_creatures;  // 135

// What lies at pixel (x, y) of the play area: 0 nothing; 1 the level (and anything off the area but above
// it); touches_elevator/platform/boulder + index; touches_player; touches_creature.
int pixel_at(int x, int y, int flags);

// The four pixels x...x+3 of row y against the level's picture and the boulders (but the one being tested):
// 1, touches_boulder + index, or 0.
int boulder_pixel_at(int x, int y);
// True when the four pixels x...x+3 of row y are all colour 3, as the white markers that turn elevators and
// platforms are, and no animated piece's phase shows another colour there.
bool all_white(int x, int y);
// Whether a picture placed at (x, y) overlaps the player's picture in some pixel.
bool sprite_touches_player(const std::uint8_t* shape, float x, float y);

// What the player standing at (x, y) finds under the feet (row y + 16): pixel_at's answer, or 1 for the top of a
// switch, lever or terminal.
int feet_test(int x, int y);
// The sideways shift that puts a player hanging between two floors onto the byte column they frame, or 0.
float settle_shift(float x, int y);
// What blocks the player's side at column x with the player's top at y.
int side_test(int x, float y);
// A shift of 1 to 3 pixels that clears the player's head at (x, y) past a ceiling's corner, or 0.
int corner_slide(int x, int y);

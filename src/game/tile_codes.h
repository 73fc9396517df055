// tile_codes.h -- the codes of a level map's cells, and the pictures the rules draw by number
#pragma once

#include "game/game_state.h"

// A map is 20 x 12 cells of one byte, a tile code; the volume's picture with the same number shows the tile.

// Scenery and walls: drawn into the level's picture, solid wherever their picture has pixels.
constexpr int tile_empty = 0;
constexpr int tile_wall = 1;
constexpr int tile_ledge = 2;
constexpr int tile_rock = 3;
constexpr int tile_pillar_block = 5;
constexpr int tile_carved_wall = 7;
constexpr int tile_rubble = 8;
constexpr int tile_walls_first = 102, tile_walls_last = 109;      // eight more walls
constexpr int tile_scenery_first = 120, tile_scenery_last = 128;  // scenery blocks
constexpr int tile_shot_proof_scenery_last = 126;                 // the shot flies on through 127 and 128
constexpr int tile_message_cell = 129;                            // shows the level's message when stood on

// Movers: each cell starts an entry of its list, which draws it every step.
constexpr int tile_elevator = 4;
constexpr int tile_platform = 6;
constexpr int tile_crawler = 73, tile_flyer = 74, tile_walker = 75;  // the creature kinds, in their order
constexpr int tile_boulder = 110;

// The turret fires at a player near its row; the shot destroys it at its core.
constexpr int tile_turret = 70;  // also the last animated piece: it kills at a touch
constexpr int tile_turret_core = 111;
// The ends of a span along which drops gather and fall.
constexpr int tile_drip_span_left = 24, tile_drip_span_right = 25;

// Pieces: codes 9-70 (and the letters, the boulder, the terminal and the foreground pieces) are things the
// player touches.
constexpr int tile_pieces_first = 9, tile_pieces_last = 70;
constexpr int tile_barrier_switch_on = 9, tile_barrier_switch_off = 10;  // the switch that lowers barriers 52
constexpr int tile_card = 12;
constexpr int tile_lock = 13;  // opens with the card
constexpr int tile_shot_box = 14;
// Levers: using one turns every 15 into 16 and 18 into 17 and lowers barriers 55; using a turned one turns
// them all back and raises the barriers.
constexpr int tile_lever_left_barriers_on = 15, tile_lever_right_barriers_off = 16;
constexpr int tile_lever_left_barriers_off = 17, tile_lever_right_barriers_on = 18;
constexpr int tile_urn = 19;
constexpr int tile_stone_post = 20, tile_iron_post = 21;  // solid pieces
constexpr int tile_elevator_switch_running = 22, tile_elevator_switch_stopped = 23;
// Animated pieces: three phases each, the map's code and the two codes after it as the other pictures.
constexpr int tile_animated_first = 52, tile_animated_last = 70;
constexpr int tile_switch_barrier = 52;  // deadly; the barrier switch lowers it
constexpr int tile_lever_barrier = 55;   // deadly; the levers lower it
constexpr int tile_treasure = 58;
constexpr int tile_fire = 61, tile_acid = 64, tile_spikes = 67;  // deadly pieces
constexpr int tile_figure = 85;  // a terminal's finale turns it into the player
constexpr int tile_letter_first = 86, tile_letter_last = 89;  // the four letters, to be taken in this order
constexpr int tile_terminal = 112;
constexpr int tile_foreground_first = 116, tile_foreground_last = 119;  // drawn over the player every step

// Hidden cells: nothing drawn (but the vanishing wall); they act when stood on, or a terminal changes them.
constexpr int tile_walls_appear_trigger = 91;  // turns every hidden wall into a wall
constexpr int tile_hidden_wall = 92;
constexpr int tile_walls_vanish_trigger = 93;  // removes every vanishing wall
constexpr int tile_vanishing_wall = 94;        // drawn as a wall until it vanishes
constexpr int tile_hidden_treasure = 95;       // a terminal turns it into a treasure
constexpr int tile_exit = 100;
constexpr int tile_start = 101;
constexpr int tile_hidden_message_cell = 130;  // as the message cell, unseen

// Pictures the rules draw by number that are no tile's own.
// The player's pictures each way, for both rule sets: just turned round (26, 32), walking (27-30, 33-36) and
// jumping (31, 37).
constexpr int player_right_turned = 26, player_right_walk_first = 27, player_right_jumping = 31;
constexpr int player_left_turned = 32, player_left_walk_first = 33, player_left_jumping = 37;
constexpr int shot_picture = 11;  // the player's shot in flight
constexpr int drop_picture = 38;  // a drop falling from a drip span
constexpr int wall_cracking_picture = 39, wall_breaking_picture = 40, wall_dust_picture = 41;
constexpr int explosion_picture_first = 42, explosion_picture_last = 46;  // also what a death leaves
constexpr int missile_picture = explosion_picture_first;  // the turret's missile flies as an explosion's first picture
constexpr int lock_opening_picture_first = 47, lock_opening_picture_last = 51;  // the lock opening with the card
// Each creature kind's four pictures in turn, in the order of the kinds: crawlers 73-76, flyers 77-80, walkers 81-84.
constexpr int creature_first_pictures[creature_kinds] = {73, 77, 81};
constexpr int lift_picture = tile_elevator;  // elevators and platforms look alike
constexpr int wrecked_turret_picture = 108;
constexpr int treasure_appearing_picture_first = 113, treasure_appearing_picture_last = 115;
constexpr int freed_player_picture = 127;

// Map cell index -> byte column and bank row of its top-left corner: where a map cell's picture is drawn.
constexpr int cell_x(int cell) { return cell % map_columns * 4; }
constexpr int cell_y(int cell) { return cell / map_columns * 8; }

// kit_level_text.h -- levels written as 20x12 character maps, one character a cell, for tests and content
#pragma once

#include <cstdint>
#include <string>

// The legend, one character per tile code. Scenery and walls (solid wherever their picture has pixels):
//   .  0 empty          #  1 wall            =  2 ledge           %  3 wall            &  5 wall
//   +  7 wall           *  8 wall            A-R 102-109 walls (A B D I J K Q R)
//   Y S a d e j l p r   120-128 scenery      i 129 message scenery
// Movers:
//   E  4 elevator       P  6 platform        O 110 boulder        C 73 crawler         F 74 flyer
//   G 75 walker         T 70 turret          o 111 turret core    < 24 drop span left  > 25 drop span right
// Pieces and switches:
//   w  9 switch (on)    W 10 switch (off)    n 11 piece           c 12 card            L 13 lock
//   s 14 shot box       / 15 lever           \ 16 lever (turned)  ) 17 lever (turned)  ( 18 lever
//   N 19 piece          u 20 solid piece     U 21 solid piece     v 22 elevator switch (running)
//   V 23 (stopped)      k 52 deadly barrier the switches lower   b 55 deadly barrier the levers lower
//   $ 58 treasure       ^ 61, ~ 64, _ 67 deadly pieces           f 85 figure          1-4 86-89 letters
//   M 112 terminal
//   m 116, q 117, y 118, z 119 foreground pieces (drawn over the player)
// Hidden cells:
//   h 91 trigger: walls appear               H 92 hidden wall     g 93 trigger: walls vanish
//   X 94 wall that vanishes                  t 95 hidden treasure x 100 exit          @ 101 start
//   ? 130 message cell
// Rows are separated by line feeds; one line feed before the first row is skipped; a row shorter than 20
// characters is filled with empty cells. Returns 0, or -1 with the reason (a character not in the legend,
// too many rows or columns) in `error`.
int kit_level_from_text(const char* text, std::uint8_t (&cells)[240], std::string& error);

// The tile code of one legend character, or -1.
int kit_legend_code(char c);

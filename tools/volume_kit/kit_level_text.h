// kit_level_text.h -- levels written as 20x12 character maps, one character a cell, for tests and content
#pragma once

#include <cstdint>
#include <string>

// The legend, one character per tile code:
//   .  0 empty          #  1 wall            =  2 scenery         E  4 elevator        P  6 platform
//   w  9 switch (on)    W 10 switch (off)    c 12 card            L 13 lock            s 14 shot box
//   / 15 lever          \ 16 lever           v 22 elevator switch (running)        V 23 (stopped)
//   < 24 drop span left > 25 drop span right k 52 deadly piece    b 55 barrier         $ 58 treasure
//   T 70 turret         C 73 crawler         F 74 flyer           G 75 walker          f 85 figure
//   1-4 86-89 letters   h 91 trigger: walls appear               H 92 hidden wall
//   g 93 trigger: walls vanish               X 94 wall that vanishes                  t 95 hidden treasure
//   x 100 exit          @ 101 start          O 110 boulder        o 111 turret core    M 112 terminal
//   m 116 foreground    i 129 message scenery                     ? 130 message cell
// Rows are separated by line feeds; one line feed before the first row is skipped; a row shorter than 20
// characters is filled with empty cells. Returns 0, or -1 with the reason (a character not in the legend,
// too many rows or columns) in `error`.
int kit_level_from_text(const char* text, std::uint8_t (&cells)[240], std::string& error);

// The tile code of one legend character, or -1.
int kit_legend_code(char c);

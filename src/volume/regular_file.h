// regular_file.h -- the former place of files/regular_file.h, which game/in_game_keys.cpp still includes
#pragma once

#include "files/regular_file.h"

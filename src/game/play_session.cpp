// play_session.cpp -- the play session: its start, level loop, classic schedule, level keys and finish
#include "game/play_session.h"

#include <cstdint>

// IN PROGRESS: bodies are being written; each returns what does least until then.
session_flags session;
int play_session(volume_image&, int, int) { return 0; }
void start_session(volume_image&, int, int) {}
void finish_session() {}
void level_keys() {}
void settings_reset() {}

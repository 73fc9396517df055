// scripted_run.cpp -- games played by a key script, and their summary line
#include "game/scripted_run.h"

#include <cstdint>

// IN PROGRESS: bodies are being written; each returns what does least until then.
void scripted_session(volume_image&, int, int, const char*) {}
const char* read_script_item(const char*, int&) { return nullptr; }

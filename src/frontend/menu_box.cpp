// menu_box.cpp -- framed menu lists, the Options screen and the pause menu
#include "frontend/menu_box.h"

// IN PROGRESS: bodies are being written; each does least until then.
void draw_menu_box(const char*, const char* const*, int, int, int) {}
bool options_screen(int (*)(), bool&) { return false; }
int pause_menu() { return 0; }

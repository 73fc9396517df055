// platform.h -- the little the start-up needs from the operating system and the desktop
#pragma once

// A program built as a windowed application on Windows has no console: when started from one, attach to it so that
// messages are seen. Does nothing elsewhere.
void attach_console();

// Prints "quil: <text>" on standard error and shows it in an error box titled "Catacombs of Quil".
void report_error(const char* text);

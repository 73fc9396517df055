// frame_trace.h -- a line for each picture the window presents: when it came back and which step it showed
#pragma once

#include <cstdint>

// Starts writing the trace to `path` (made anew). False when the file cannot be made.
bool start_frame_trace(const char* path);
// Ends the trace and closes its file; nothing happens without one.
void stop_frame_trace();

// The step the picture being drawn shows: the steps played so far and the part of the next one it glides
// into (0 for a step's own picture). The game says so as it draws; the trace takes it at the present.
void label_shown_step(std::uint64_t step, float part);

// A present made, coming back `seconds` after the clock started. The pump calls it.
void trace_present(double seconds);

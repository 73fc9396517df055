// frame_trace.cpp -- the frame trace file: one line a present, written through stdio's buffer
#include "host/frame_trace.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Each present writes the latest label beside its time, so a label stays in force, repeated line
// after line, until label_shown_step replaces it; labels are kept even with no file open.
struct trace_record {
    std::FILE* file = nullptr;
    std::uint64_t step = 0;
    float part = 0;
};

trace_record trace;

}  // namespace

bool start_frame_trace(const char* path) {
    stop_frame_trace();
    trace.file = std::fopen(path, "w");
    if (!trace.file) return false;
    std::fputs("# quil frame trace 1: seconds step part\n", trace.file);
    return true;
}

void stop_frame_trace() {
    if (trace.file) std::fclose(trace.file);
    // Drops the label too, so one set before start_frame_trace is lost.
    trace = {};
}

void label_shown_step(std::uint64_t step, float part) {
    trace.step = step;
    trace.part = part;
}

void trace_present(double seconds) {
    if (!trace.file) return;
    std::fprintf(trace.file, "%.6f %" PRIu64 " %.3f\n", seconds, trace.step, static_cast<double>(trace.part));
}
